/*
 * Shows a notice over a grey layer and removes it when a touch that began on "ok" ends, wherever
 * the finger lifts.
 */
#include "game/progress/video_fail_view.h"

#include "engine/event/touch.h"
#include "game/framework/reader_manager.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kUIFile = "ministore/videofail.csb";
constexpr const char* kOkName = "ok";

}  // namespace

VideoFailView* VideoFailView::create() {
    return engine::createAutoreleased<VideoFailView>();
}

void VideoFailView::onRun() {
    addGrayLayer();
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_CENTER, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
}

bool VideoFailView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::Node* ok = getUIChild(kOkName);
    // Set on every touch-down, null included: a press beside "ok" leaves nothing for touch-up to
    // act on.
    setClickNode(getIsClickNode(ok, touch->getLocation()) ? ok : nullptr);
    return true;
}

void VideoFailView::onTouchEnded(engine::Touch*, engine::Event*) {
    // Removal may release the popup, so it comes last.
    if (getClickNode() != nullptr) removeFromParent();
}
