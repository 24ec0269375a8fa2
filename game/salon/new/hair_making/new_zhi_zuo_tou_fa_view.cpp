/*
 * Runs the screen on which the chosen hairstyle is made. onRun loads the nodes, builds the one
 * style view that matches the choice and starts it at the comb step; that view reaches the
 * arriving and straightened hair through this screen as its Owner. The camera's visibility serves
 * as the state of the ending: while it is hidden, onNext clears the tools away and brings it in,
 * and once it is shown, onNext leaves the screen and a touch on it saves.
 */
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_view.h"

#include <array>
#include <string>

#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "game/framework/button_layer.h"
#include "game/framework/data_manager.h"
#include "game/framework/effect_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/screen_manager.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa1_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa2_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa3_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa4_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_tool_view.h"

namespace {

constexpr const char* kArrivingName = "chushi";
constexpr const char* kStraightName = "lazhi";
constexpr const char* kLogTag = "NEWHAIRMAKING";

using StyleMaker = NewZhiZuoTouFaParentView* (*)(NewZhiZuoTouFaView*);
// Indexed by style number minus one, so the order matters. Raising kStyleCount without adding a
// maker would leave a null entry at the end, which onRun would then call.
constexpr std::array<StyleMaker, NewZhiZuoTouFaView::kStyleCount> kStyleMakers{{
    [](NewZhiZuoTouFaView* s) -> NewZhiZuoTouFaParentView* { return NewZhiZuoTouFa1View::create(s); },
    [](NewZhiZuoTouFaView* s) -> NewZhiZuoTouFaParentView* { return NewZhiZuoTouFa2View::create(s); },
    [](NewZhiZuoTouFaView* s) -> NewZhiZuoTouFaParentView* { return NewZhiZuoTouFa3View::create(s); },
    [](NewZhiZuoTouFaView* s) -> NewZhiZuoTouFaParentView* { return NewZhiZuoTouFa4View::create(s); },
}};

bool isStyle(int style) {
    return style >= 1 && style <= NewZhiZuoTouFaView::kStyleCount;
}

// The chosen hairstyle; a number the choice screen cannot give is made style 1.
int chosenStyle() {
    const int style = DataManager::getInstance()->getSelectTouFa();
    return isStyle(style) ? style : 1;
}

// Logs a missing child and returns null, so the screen still builds; users of the stored pointers
// have to allow for null.
engine::Node* findChild(engine::Node* ui, const char* name) {
    engine::Node* found = ui != nullptr ? ui->getChildByName(name) : nullptr;
    if (found == nullptr)
        engine::Log::warning(kLogTag,
                             std::string(NewZhiZuoTouFaView::kUIFile) + ": no child named \"" + name + "\"");
    return found;
}

}  // namespace

NewZhiZuoTouFaView* NewZhiZuoTouFaView::create() {
    return engine::createAutoreleased<NewZhiZuoTouFaView>();
}

std::vector<std::string> NewZhiZuoTouFaView::getChosenNodeFiles() {
    // Uses the same fallback as onRun, so the files listed belong to the style that gets built,
    // even for an invalid choice.
    return {NewZhiZuoTouFaParentView::getStyleFile(chosenStyle())};
}

void NewZhiZuoTouFaView::onRun() {
    loadScreenNodes(kBackgroundFile, kUIFile, ALIGN_BOTTOM, ScreenUI::Still);
    // The hair nodes are looked up before the style view is made, because the getters it is given
    // through Owner return null until then.
    chuShi_ = findChild(getUINode(), kArrivingName);
    laZhi_ = findChild(getUINode(), kStraightName);
    camera_ = findChild(getUINode(), kCameraName);
    // The raw number is read again just for the warning, since chosenStyle() hides a bad one: a
    // choice of 7 is logged as 7 and built as style 1, from entry 0.
    const int chosen = DataManager::getInstance()->getSelectTouFa();
    if (!isStyle(chosen))
        engine::Log::warning(kLogTag, "no new hairstyle " + std::to_string(chosen) + "; making style 1");
    styleView_ = kStyleMakers[static_cast<std::size_t>(chosenStyle() - 1)](this);
    if (styleView_ != nullptr) addChild(styleView_);
    if (laZhi_ != nullptr) laZhi_->setVisible(false);
    if (camera_ != nullptr) camera_->setVisible(false);
    ButtonLayer::getInstance()->setNextVisible(false);
    // Comes last, when the style view is already a child and the straightened hair and camera are
    // hidden.
    if (styleView_ != nullptr) styleView_->changeStep(NEW_STEP_COMB);
}

bool NewZhiZuoTouFaView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    // Touches that miss the camera are not claimed by this screen.
    if (!getIsClickNode(camera_, touch->getLocation())) return false;
    setClickNode(camera_);
    return true;
}

void NewZhiZuoTouFaView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* clicked = getClickNode();
    // Cleared before the save, so the remembered click is used up by this one touch.
    setClickNode(nullptr);
    if (clicked == nullptr || clicked->getName() != kCameraName) return;
    // Hidden during the save, so that the camera never shows in what the save captures.
    clicked->setVisible(false);
    ButtonLayer::getInstance()->onSave(nullptr);
    clicked->setVisible(true);
}

void NewZhiZuoTouFaView::onNext() {
    // A visible camera means that the first press has already been handled.
    if (camera_ != nullptr && camera_->isVisible()) {
        ScreenManager::getInstance()->changeScene(SCENE_CHOOSE_CUSTOMER, true);
        return;
    }
    if (styleView_ != nullptr) {
        // The tool bar is hidden but stays in the style view, whereas the panels are removed
        // outright.
        if (styleView_->getToolView() != nullptr) styleView_->getToolView()->setVisible(false);
        for (const char* panel :
             {NewZhiZuoTouFaParentView::kDyePanelName, NewZhiZuoTouFaParentView::kClipPanelName})
            styleView_->removeChildByName(panel, true);
    }
    if (camera_ != nullptr) {
        EffectManager::getInstance()->addToolEffect(camera_);
    } else {
        // Without a camera the second press has nothing to wait for.
        ScreenManager::getInstance()->changeScene(SCENE_CHOOSE_CUSTOMER, true);
    }
}
