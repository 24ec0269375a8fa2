/*
 * Offers the comb or the flat iron for the current step and turns a drag of it into work on the
 * hair. changeStep records the step and brings in its tool; the touch handlers then use that step
 * to decide what may be picked up and which Owner call the tool's tip triggers. The bar does not
 * advance the step itself: it reports to the owner and waits for the next changeStep. A drag is
 * tracked by the drop node (the tool in the bar) and its visible copy under the finger.
 */
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_tool_view.h"

#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "engine/scene/sprite.h"
#include "game/framework/effect_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/screen_manager.h"
#include "game/stage/screen_metrics.h"

namespace {
constexpr const char* kPageName = "tool1";
constexpr const char* kLogTag = "NEWHAIRMAKING";
const engine::Vec2 kCombAnchor(0.5f, 0.5f);
}  // namespace

NewZhiZuoTouFaToolView* NewZhiZuoTouFaToolView::create(Owner* owner) {
    return engine::createAutoreleased<NewZhiZuoTouFaToolView>(owner);
}

// The hint steps are 4, 6, 8 and 9, with dye and clip steps between them, so a range check would
// not do.
bool NewZhiZuoTouFaToolView::isHintStep(NEW_ZHIZUO_STEP step) {
    return step == NEW_STEP_HINT_A || step == NEW_STEP_HINT_B || step == NEW_STEP_HINT_C ||
           step == NEW_STEP_HINT_D;
}

bool NewZhiZuoTouFaToolView::isCombStep(NEW_ZHIZUO_STEP step) {
    return step == NEW_STEP_COMB || isHintStep(step);
}

void NewZhiZuoTouFaToolView::onRun() {
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_BOTTOM_LEFT, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
    if (engine::Node* tools = page()) {
        // The page starts empty; a tool appears when changeStep offers it.
        for (engine::Node* each : tools->getChildren()) each->setVisible(false);
    }
    for (const char* name : {kCombName, kIronName}) {
        if (tool(name) == nullptr)
            engine::Log::warning(kLogTag, std::string(kUIFile) + ": no tool \"" + name + "\"");
    }
}

engine::Node* NewZhiZuoTouFaToolView::page() const {
    engine::Node* root = getToolRoot();
    return root != nullptr ? root->getChildByName(kPageName) : nullptr;
}

engine::Node* NewZhiZuoTouFaToolView::tool(const char* name) const {
    engine::Node* tools = page();
    return tools != nullptr ? tools->getChildByName(name) : nullptr;
}

void NewZhiZuoTouFaToolView::changeStep(NEW_ZHIZUO_STEP step) {
    if (engine::Node* tools = page()) {
        for (engine::Node* each : tools->getChildren()) {
            // A tool that comes back must not rock twice.
            each->stopAllActions();
            each->setVisible(false);
            each->setOpacity(0);
        }
    }
    toolStep_ = step;
    // Steps that are neither comb nor iron steps, such as the dye and clip steps, leave this null
    // and the bar empty.
    const char* offered = isCombStep(step) ? kCombName : step == NEW_STEP_IRON ? kIronName : nullptr;
    if (offered != nullptr) EffectManager::getInstance()->addToolEffect(tool(offered));
}

bool NewZhiZuoTouFaToolView::onToolDropBegan(engine::Touch* touch) {
    setClickNode(nullptr);
    if (owner_ == nullptr) return false;
    const engine::Vec2 at = touch->getLocation();
    engine::Node* comb = tool(kCombName);
    engine::Node* iron = tool(kIronName);
    // Both the step and the finger position must match, so a tool left over from another step
    // cannot be picked up.
    if (isCombStep(toolStep_) && getIsClickNode(comb, at)) {
        setDropNode(comb);
        onDropBegin(touch, kCombPicture, false, 0, kDragScale, false);
        if (getDropingView() != nullptr) getDropingView()->setAnchorPoint(kCombAnchor);
        // Within the comb steps, anything other than NEW_STEP_COMB is a hint step, so this is
        // where the path pops in.
        if (toolStep_ != NEW_STEP_COMB) owner_->addTiShiAction();
        return true;
    }
    if (toolStep_ == NEW_STEP_IRON && getIsClickNode(iron, at)) {
        setDropNode(iron);
        onDropBegin(touch, "", false, 0, kDragScale, false);
        return true;
    }
    return false;
}

// Needs a current copy: onToolDropMoved checks for one before calling this.
void NewZhiZuoTouFaToolView::putDown(engine::Node* dragged) {
    getDropingView()->setVisible(false);
    dragged->setOpacity(0);
}

void NewZhiZuoTouFaToolView::onToolDropMoved(engine::Touch* touch) {
    engine::Node* dragged = getDropNode();
    engine::Sprite* copy = getDropingView();
    // Once putDown has hidden the copy, further moves of the same drag stop here, so one drag does
    // not start the combing or straightening again.
    if (dragged == nullptr || copy == nullptr || !copy->isVisible()) return;
    const engine::Size size = copy->getContentSize();
    const float w = size.width * copy->getScaleX();
    const float h = size.height * copy->getScaleY();
    const engine::Vec2 finger = touch->getLocation();
    engine::Node* arriving = owner_ != nullptr ? owner_->getChuShi() : nullptr;
    if (dragged->getName() == kCombName) {
        // The tip is offset from the finger by a share of the copy's scaled size: for a copy 120
        // wide and 240 high, the comb's tip lies 33.6 left of the finger and 16.8 below it.
        const engine::Vec2 tip(finger.x + kCombTipX * w, finger.y + kCombTipY * h);
        if (isHintStep(toolStep_)) {
            owner_->onTiShiMove(tip);
        } else if (toolStep_ == NEW_STEP_COMB && getIsClickNode(arriving, tip)) {
            putDown(dragged);
            owner_->addShuZiAction();
        }
    } else if (dragged->getName() == kIronName) {
        const engine::Vec2 tip(finger.x + kIronTipX * w, finger.y + kIronTipY * h);
        if (getIsClickNode(arriving, tip)) {
            putDown(dragged);
            owner_->addZhiJiaBanAction();
        }
    }
    onDropMove(touch);
}

void NewZhiZuoTouFaToolView::onToolDropEnded(engine::Touch* touch) {
    engine::Node* dragged = getDropNode();
    if (dragged == nullptr) return;
    if (dragged->getName() == kCombName && toolStep_ != NEW_STEP_COMB) owner_->removeTiShiAction();
    onDropEnd(touch);
}
