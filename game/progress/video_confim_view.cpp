/*
 * Asks a yes/no question over a grey layer: touch-down remembers the button hit, and touch-up acts
 * on it wherever the finger lifts, removing the popup and, for "yes" alone, running the stored
 * callback.
 */
#include "game/progress/video_confim_view.h"

#include "engine/event/touch.h"
#include "game/framework/reader_manager.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kUIFile = "ministore/videoconfim.csb";
constexpr const char* kYesName = "yes";
constexpr const char* kNoName = "no";

}  // namespace

VideoConfimView* VideoConfimView::create() {
    return engine::createAutoreleased<VideoConfimView>();
}

void VideoConfimView::onRun() {
    addGrayLayer();
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_CENTER, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
}

bool VideoConfimView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    engine::Node* ui = getUINode();
    // Without a UI node no button can be picked, but the touch is still claimed; the click node is
    // already null, so touch-up does nothing.
    if (ui == nullptr) return true;
    for (const char* name : {kYesName, kNoName}) {
        engine::Node* button = ui->getChildByName(name);
        if (getIsClickNode(button, touch->getLocation())) {
            setClickNode(button);
            break;
        }
    }
    return true;
}

void VideoConfimView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* button = getClickNode();
    if (button == nullptr) return;
    // The popup goes first, so a callback that opens another one finds the way clear.
    const bool confirmed = button->getName() == kYesName;
    std::function<void()> callback = confirmed ? confirmCallback : nullptr;
    // Removal may drop the last other reference, so this one keeps the popup alive until the
    // callback has returned.
    engine::RefPtr<engine::Node> self(this);
    removeFromParent();
    if (callback) callback();
}
