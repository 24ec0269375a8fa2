/*
 * Computes layout scales from the window size, which is read afresh on each call, so a changed
 * window needs no reset. The 680 x 1024 variants pass the design size to the general ones. The
 * node methods walk up the parent chain instead.
 */
#include "game/stage/screen_metrics.h"

#include "engine/app/director.h"
#include "engine/scene/node.h"

namespace {

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}

}  // namespace

// A 1360 x 1536 window against 680 x 1024 gives 2 and 1.5, so the answer is 2. Neither design size
// may be zero.
float ScreenMetrics::getScreenBigScale(float w, float h) {
    const engine::Size window = windowSize();
    const float byWidth = window.width / w;
    const float byHeight = window.height / h;
    return byWidth > byHeight ? byWidth : byHeight;
}

// The same window gives 1.5 here, so the whole design fits and space is left over at the sides.
float ScreenMetrics::getScreenSmallScale(float w, float h) {
    const engine::Size window = windowSize();
    const float byWidth = window.width / w;
    const float byHeight = window.height / h;
    return byWidth > byHeight ? byHeight : byWidth;
}

float ScreenMetrics::getScreenFullScaleX(float w) {
    return windowSize().width / w;
}

float ScreenMetrics::getScreenFullScaleY(float h) {
    return windowSize().height / h;
}

float ScreenMetrics::getScreenBigScale680_1024() {
    return getScreenBigScale(kDesignWidth, kDesignHeight);
}

float ScreenMetrics::getScreenSmallScale680_1024() {
    return getScreenSmallScale(kDesignWidth, kDesignHeight);
}

float ScreenMetrics::getScreenFullScaleX680_1024() {
    return getScreenFullScaleX(kDesignWidth);
}

float ScreenMetrics::getScreenFullScaleY680_1024() {
    return getScreenFullScaleY(kDesignHeight);
}

// The walk includes the node itself: a node at 0.5 under a parent at 2, with no other scaling,
// gives 1.
float ScreenMetrics::getScreenNodeScaleX(const engine::Node* node) {
    float scale = 1;
    for (; node != nullptr; node = node->getParent()) scale *= node->getScaleX();
    return scale;
}

float ScreenMetrics::getScreenNodeScaleY(const engine::Node* node) {
    float scale = 1;
    for (; node != nullptr; node = node->getParent()) scale *= node->getScaleY();
    return scale;
}

bool ScreenMetrics::getScreenNodeVisible(const engine::Node* node) {
    if (node == nullptr) return false;
    // The walk starts at the parent, so a hidden node under visible ancestors still gives true, as
    // does a node without a parent.
    for (const engine::Node* ancestor = node->getParent(); ancestor != nullptr;
         ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return false;
    }
    return true;
}

bool ScreenMetrics::getOffsetMoveUp() {
    const engine::Size window = windowSize();
    // The width test comes first to keep the division from a zero width. A 680 x 1024 window gives
    // about 1.506 and passes; 768 x 1024 gives about 1.33 and does not.
    return window.width > 0 && window.height / window.width >= kMoveUpAspect;
}
