/*
 * Turns an editor node file into a node scaled and positioned for the current window. The public
 * loaders differ in design size, in whether the anchor may move and in whether a timeline is
 * started; those that return a node all pass through prepare, which picks the room, scales the
 * node and then aligns it. Nothing is kept between calls, and a failed load comes back as null.
 */
#include "game/framework/reader_manager.h"

#include <algorithm>
#include <array>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/nodefile/action_timeline.h"
#include "engine/nodefile/node_file_reader.h"
#include "engine/scene/node.h"
#include "game/stage/main_layer.h"
#include "game/stage/screen_metrics.h"

namespace {

// Where an alignment puts the node: the share of the free room (window minus scaled design) to its left
// and below it.
struct AlignShare {
    int align;
    float ofFreeWidth;
    float ofFreeHeight;
};

constexpr std::array<AlignShare, 9> kAlignShares{{
    {ALIGN_CENTER, 0.5f, 0.5f},
    {ALIGN_BOTTOM_LEFT, 0, 0},
    {ALIGN_TOP_LEFT, 0, 1},
    {ALIGN_LEFT, 0, 0.5f},
    {ALIGN_TOP, 0.5f, 1},
    {ALIGN_BOTTOM_RIGHT, 1, 0},
    {ALIGN_TOP_RIGHT, 1, 1},
    {ALIGN_RIGHT, 1, 0.5f},
    {ALIGN_BOTTOM, 0.5f, 0},
}};

constexpr float kDesignWidth = ScreenMetrics::kDesignWidth;
constexpr float kDesignHeight = ScreenMetrics::kDesignHeight;

// The room a node is scaled and placed in: the window, or for a fitted node whose fit the height above the
// banner's strip limits more than the width, the window above that strip (the main layer is lifted over it).
engine::Size placingRoom(int scale, float w, float h) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    if (scale != SCALE_FIT || w <= 0 || h <= 0) return window;
    const float aboveBanner = window.height - MainLayer::getInstance()->getBannerReserve();
    // Compares the two fit scales. For a 680 x 1000 design in a 1360 x 2000 window with a reserve
    // of 100, width allows 2 and the height above the strip 1.9, so the room becomes 1360 x 1900.
    // In a window 1020 wide the width allows only 1.5, and the full window is used.
    if (window.width / w <= aboveBanner / h) return window;
    return engine::Size(window.width, aboveBanner);
}

void applyScale(engine::Node* node, int scale, float w, float h, const engine::Size& room,
                const std::string& file) {
    // Returns before the divisions below. The node keeps its own scale but is still aligned
    // afterwards by prepare.
    if (w <= 0 || h <= 0) {
        engine::Log::warning("READER [" + file + "]", "design size must be positive; left unscaled");
        return;
    }
    const float byWidth = room.width / w;
    const float byHeight = room.height / h;
    switch (scale) {
        case SCALE_COVER:
            // The larger ratio leaves no gap but lets the design run past the room on one axis;
            // the smaller one, used for SCALE_FIT, keeps all of it inside and may leave free room.
            node->setScale(std::max(byWidth, byHeight));
            break;
        case SCALE_FIT:
            node->setScale(std::min(byWidth, byHeight));
            break;
        case SCALE_STRETCH:
            node->setScaleX(byWidth);
            node->setScaleY(byHeight);
            break;
        case SCALE_WIDTH:
            node->setScale(byWidth);
            break;
        case SCALE_HEIGHT:
            node->setScale(byHeight);
            break;
        default:
            break;
    }
}

// Centre and bottom alignments either move the anchor onto the room's centre or bottom middle, or keep
// the anchor and place the scaled design box there.
void applyAlign(engine::Node* node, int align, float w, float h, const engine::Size& room, bool moveAnchor) {
    // An alignment that matches no case below, such as ALIGN_NONE, leaves the node here.
    node->setPosition(0, 0);
    if (moveAnchor && align == ALIGN_CENTER) {
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(room.width / 2, room.height / 2);
        return;
    }
    if (moveAnchor && align == ALIGN_BOTTOM) {
        node->setAnchorPoint({0.5f, 0});
        node->setPosition(room.width / 2, 0);
        return;
    }
    // Uses the scales applyScale has just set, so scaling must come before aligning. Both axes are
    // read because SCALE_STRETCH sets them separately. In a room 1000 wide, a 680 design at scale
    // 1 leaves 320 free: ALIGN_RIGHT puts x at 320, ALIGN_CENTER at 160. When the design
    // overflows, as with SCALE_COVER, the free room is negative and the same shares move the node
    // past the left or bottom edge.
    const float scaledWidth = node->getScaleX() * w;
    const float scaledHeight = node->getScaleY() * h;
    for (const AlignShare& share : kAlignShares) {
        if (share.align != align) continue;
        node->setPosition(share.ofFreeWidth * (room.width - scaledWidth),
                          share.ofFreeHeight * (room.height - scaledHeight));
        return;
    }
}

engine::Node* prepare(engine::Node* node, const std::string& file, int align, int scale, float w, float h,
                      bool moveAnchor) {
    if (node == nullptr) return nullptr;
    const engine::Size room = placingRoom(scale, w, h);
    applyScale(node, scale, w, h, room, file);
    applyAlign(node, align, w, h, room, moveAnchor);
    return node;
}

void startTimeline(engine::ActionTimeline* timeline, bool loop) {
    timeline->setTag(ReaderManager::kTimelineTag);
    timeline->gotoFrameAndPlay(0, loop);
}

engine::Node* loadWithTimeline(const std::string& file, int align, int scale, bool loop, bool moveAnchor) {
    engine::ActionTimeline* timeline = nullptr;
    // The loader fills `timeline` while the arguments are evaluated, so it can be tested once
    // prepare returns.
    engine::Node* node = prepare(engine::NodeFileReader::createNodeWithTimeline(file, &timeline), file, align,
                                 scale, kDesignWidth, kDesignHeight, moveAnchor);
    // A node that comes without a timeline is still returned, placed but not animated.
    if (node != nullptr && timeline != nullptr) {
        startTimeline(timeline, loop);
        node->runAction(timeline);
    }
    return node;
}

}  // namespace

engine::Node* ReaderManager::getNodeFromStudio(const std::string& file, int align, int scale, float w,
                                               float h) {
    return prepare(engine::NodeFileReader::createNode(file), file, align, scale, w, h, true);
}

engine::Node* ReaderManager::getNodeFromStudio680_1024(const std::string& file, int align, int scale) {
    return prepare(engine::NodeFileReader::createNode(file), file, align, scale, kDesignWidth, kDesignHeight,
                   false);
}

engine::Node* ReaderManager::getActionNodeFromStudio(const std::string& file, int align, int scale,
                                                     bool loop) {
    return loadWithTimeline(file, align, scale, loop, true);
}

engine::Node* ReaderManager::getActionNodeFromStudio680_1024(const std::string& file, int align, int scale,
                                                             bool loop) {
    return loadWithTimeline(file, align, scale, loop, false);
}

engine::ActionTimeline* ReaderManager::getActionFromStudio(const std::string& file, bool loop) {
    engine::ActionTimeline* timeline = engine::NodeFileReader::createTimeline(file);
    // No node is involved here, so the timeline is only tagged and set to frame 0;
    // loadWithTimeline does the same before running it on its node.
    if (timeline != nullptr) startTimeline(timeline, loop);
    return timeline;
}
