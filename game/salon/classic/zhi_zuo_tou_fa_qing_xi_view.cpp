/*
 * Drives the wash from the customer's first appearance to the hand-over to the hairstyle.
 * onChangeStep is the centre: it records the step in washStep_, runs that step's enter method to
 * set up the hair layers, then passes the step to the tool bar. Touches handled here serve the
 * clips and the tied-up hair, while finishCut ends the cut. Progress lives in the nodes
 * themselves: opacity tells how far a part has come, and visibility tells which customer is
 * played. The UI node must therefore be loaded and a customer shown before her parts are looked
 * up.
 */
#include "game/salon/classic/zhi_zuo_tou_fa_qing_xi_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/fade_to.h"
#include "engine/action/hide.h"
#include "engine/action/jump_to.h"
#include "engine/action/remove_self.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "engine/scene/sprite.h"
#include "game/framework/data_manager.h"
#include "game/framework/head_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/shown_customer.h"
#include "game/framework/sound_manager.h"
#include "game/framework/tray_slide.h"
#include "game/salon/classic/hair_making_tools.h"
#include "game/salon/classic/zhi_zuo_tou_fa_qing_xi_tool_view.h"

namespace {

constexpr const char* kTrayName = "panzi";
constexpr const char* kCustomer1Name = "guke1";
constexpr const char* kCustomer2Name = "guke2";
constexpr const char* kTraySound = "daojuchuxian.mp3";
constexpr const char* kCutSound = "jiandao.mp3";

constexpr const char* kLogTag = "HAIRMAKING";

constexpr int kFirstCustomer = ShownCustomer::kFirst;
constexpr int kSecondCustomer = ShownCustomer::kSecond;

using Tools = HairMakingTools;

// The wash's own work per step; steps without a row have none.
struct StepWork {
    QINGXITOUFA_STEP step;
    void (ZhiZuoTouFaQingXiView::*enter)();
};

}  // namespace

ZhiZuoTouFaQingXiView* ZhiZuoTouFaQingXiView::create(Owner* owner) {
    return engine::createAutoreleased<ZhiZuoTouFaQingXiView>(owner);
}

ZhiZuoTouFaQingXiView::~ZhiZuoTouFaQingXiView() = default;

// A number in range returns early, so only one outside it reaches the log and the clamp: 0 becomes
// customer 1, 7 becomes customer 2. The selection held by DataManager is not corrected.
int ZhiZuoTouFaQingXiView::customerNumber() {
    const int customer = DataManager::getInstance()->getSelectGuKe();
    if (customer == kFirstCustomer || customer == kSecondCustomer) return customer;
    const int clamped = std::clamp(customer, kFirstCustomer, kSecondCustomer);
    engine::Log::warning(kLogTag, "customer " + std::to_string(customer) + " has no wash; washing customer " +
                                      std::to_string(clamped));
    return clamped;
}

// The order matters: the UI node goes in first because the later lookups search it, and
// showCustomer precedes prepareCustomer, which finds its customer by visibility.
void ZhiZuoTouFaQingXiView::onRun() {
    engine::Node* ui = ReaderManager::getActionNodeFromStudio(kUIFile, ALIGN_BOTTOM, SCALE_FIT, true);
    addUINode(ui);
    washToolView_ = ZhiZuoTouFaQingXiToolView::create(this);
    if (washToolView_ != nullptr) addChild(washToolView_);
    if (engine::Node* tray = Tools::findChild(ui, kTrayName, kUIFile)) {
        tray->setVisible(false);
        // Taken before any slide moves the tray, since both slides are worked out from this home
        // position.
        trayPosition_ = tray->getPosition();
    }
    const int customer = customerNumber();
    showCustomer(customer);
    prepareCustomer();
    // Customer 1 must lose her clips and have her hair let down first; customer 2 joins the course
    // at the shampoo.
    const QINGXITOUFA_STEP first = customer == kFirstCustomer ? QINGXI_CLIPS : QINGXI_SHAMPOO;
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kStartDelaySeconds),
        engine::CallFunc::create([this, first] { onChangeStep(first); }),
    }));
}

void ZhiZuoTouFaQingXiView::showCustomer(int customer) {
    engine::Node* ui = getUINode();
    engine::Node* first = Tools::findChild(ui, kCustomer1Name, kUIFile);
    engine::Node* second = Tools::findChild(ui, kCustomer2Name, kUIFile);
    ShownCustomer::show(first, second, customer);
}

// The chosen number is not stored; the visible node is the answer. Hiding "guke1" during the wash
// would turn the part lookups to the other customer.
engine::Node* ZhiZuoTouFaQingXiView::getGuKe() const {
    return ShownCustomer::shown(getUIChild(kCustomer1Name), getUIChild(kCustomer2Name));
}

bool ZhiZuoTouFaQingXiView::getIsFirstCustomer() const {
    engine::Node* first = getUIChild(kCustomer1Name);
    return first != nullptr && first->isVisible();
}

engine::Node* ZhiZuoTouFaQingXiView::getGuKePart(const char* name) const {
    engine::Node* customer = getGuKe();
    return customer != nullptr ? customer->getChildByName(name) : nullptr;
}

void ZhiZuoTouFaQingXiView::prepareCustomer() {
    engine::Node* customer = getGuKe();
    if (customer == nullptr) return;
    for (const char* name :
         {kBubblesName, kDropsName, kUnderlayName, kDryHairName, kWetHairName, kNeatHairName}) {
        Tools::findChild(customer, name, kUIFile);
    }
    for (engine::Node* part : customer->getChildren()) {
        const std::string& name = part->getName();
        // The dry hair is hidden here too, until letHairDown or enterShampoo shows it.
        part->setVisible(name == kBubblesName || name == kDropsName || name == kUnderlayName);
    }
    // The opacity goes on the single parts, not on their holder, because each bubble, drop and cut
    // point advances separately. The cut points' holder stays hidden until addTiShiAction.
    for (const char* group : {kBubblesName, kDropsName, kCutPointsName}) {
        engine::Node* holder = customer->getChildByName(group);
        if (holder == nullptr) continue;
        for (engine::Node* part : holder->getChildren()) part->setOpacity(Tools::kWaiting);
    }
}

// Looks under customer 1 by name, whoever is shown, unlike getGuKePart, which follows the visible
// customer.
engine::Node* ZhiZuoTouFaQingXiView::tiedHair() const {
    engine::Node* first = getUIChild(kCustomer1Name);
    return first != nullptr ? first->getChildByName(kTiedHairName) : nullptr;
}

// Step machine ---------------------------------------------------------------------------------------------

void ZhiZuoTouFaQingXiView::onChangeStep(QINGXITOUFA_STEP step) {
    static constexpr StepWork kStepWork[] = {
        {QINGXI_CLIPS, &ZhiZuoTouFaQingXiView::enterClips},
        {QINGXI_UNTIE, &ZhiZuoTouFaQingXiView::enterUntie},
        {QINGXI_SHAMPOO, &ZhiZuoTouFaQingXiView::enterShampoo},
        {QINGXI_SHOWER, &ZhiZuoTouFaQingXiView::enterShower},
        {QINGXI_COMB, &ZhiZuoTouFaQingXiView::enterComb},
        {QINGXI_DONE, &ZhiZuoTouFaQingXiView::enterDone},
    };
    // Several events may ask for the same step; without this return its enter method would run
    // again and reset layers already partly worked on.
    if (step == washStep_) return;
    // Stored before the enter method runs, so code called from there already sees the new step.
    // The order of steps is not checked: callers must ask for the right one.
    washStep_ = step;
    for (const StepWork& work : kStepWork) {
        if (work.step == step) (this->*work.enter)();
    }
    // The layers are ready by the time the tool is offered. Steps without a row, such as
    // QINGXI_DRY and QINGXI_CUT, consist of this call alone; QINGXI_DONE is left out because
    // enterDone has hidden the bar.
    if (step != QINGXI_DONE && washToolView_ != nullptr) washToolView_->onChangeStep(step);
}

void ZhiZuoTouFaQingXiView::enterClips() {
    if (engine::Node* tiedUp = getGuKePart(kTiedHairName)) tiedUp->setVisible(true);
    if (engine::Node* dry = getGuKePart(kDryHairName)) dry->setVisible(false);
    // The guide points at the first clip found by name and stays until pickClip removes it.
    if (engine::Node* firstClip = Tools::findChild(tiedHair(), kClipName, kUIFile))
        HeadManager::getInstance()->addGuideHead(firstClip);
}

void ZhiZuoTouFaQingXiView::enterUntie() {
    if (engine::Node* tiedUp = tiedHair()) HeadManager::getInstance()->addClickHead(tiedUp, HEAD_AT_POSITION);
}

void ZhiZuoTouFaQingXiView::enterShampoo() {
    if (engine::Node* dry = getGuKePart(kDryHairName)) dry->setVisible(true);
}

// The wet layer becomes visible at opacity kGone, so it can be blended in gradually instead of
// appearing at once. enterComb prepares the neat hair the same way.
void ZhiZuoTouFaQingXiView::enterShower() {
    if (engine::Node* wet = getGuKePart(kWetHairName)) {
        wet->setVisible(true);
        wet->setOpacity(Tools::kGone);
    }
}

void ZhiZuoTouFaQingXiView::enterComb() {
    if (engine::Node* neat = getGuKePart(kNeatHairName)) {
        neat->setVisible(true);
        neat->setOpacity(Tools::kGone);
    }
}

// The tool bar is hidden before the owner is called, because addZhiZuo may build the hairstyle
// within this very call.
void ZhiZuoTouFaQingXiView::enterDone() {
    if (washToolView_ != nullptr) washToolView_->setVisible(false);
    if (owner_ != nullptr) {
        owner_->addZhiZuo();
    } else {
        engine::Log::warning(kLogTag, "the wash is done outside a hair-making screen; no hairstyle follows");
    }
}

// Clips and the tied-up hair -------------------------------------------------------------------------------

bool ZhiZuoTouFaQingXiView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // onTouchEnded reads the click node to decide whether the hair comes down, so one left from an
    // earlier touch must not survive.
    setClickNode(nullptr);
    if (pickClip(touch)) return true;
    return washStep_ == QINGXI_UNTIE && takeUntieTap(touch->getLocation());
}

// The first child under the finger wins. The drop node set here is what onTouchMoved and
// onTouchEnded go by for the rest of the drag.
bool ZhiZuoTouFaQingXiView::pickClip(engine::Touch* touch) {
    engine::Node* tiedUp = tiedHair();
    if (tiedUp == nullptr) return false;
    for (engine::Node* clip : tiedUp->getChildren()) {
        if (!getIsClickNode(clip, touch->getLocation())) continue;
        HeadManager::getInstance()->removeGuideHead();
        addPanZi();
        setDropNode(clip);
        onDropBegin(touch, "", false, 0, kClipDragScale, false);
        return true;
    }
    return false;
}

// Opacity doubles as a lock: kDone accepts a tap, 254 marks it taken, and letHairDown sets 253. A
// second touch therefore fails the kDone test, though washStep_ stays QINGXI_UNTIE during the
// whole fade.
bool ZhiZuoTouFaQingXiView::takeUntieTap(const engine::Vec2& location) {
    engine::Node* tiedUp = tiedHair();
    if (!getIsClickNode(tiedUp, location) || tiedUp->getOpacity() != Tools::kDone) return false;
    tiedUp->setOpacity(kTiedHairTapTaken);
    HeadManager::getInstance()->removeClickHead();
    setClickNode(tiedUp);
    return true;
}

void ZhiZuoTouFaQingXiView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    engine::Node* clip = getDropNode();
    engine::Sprite* picture = getDropingView();
    // A hidden picture means the clip already lies in the tray, so further moves of the same drag
    // add no second copy.
    if (clip == nullptr || picture == nullptr || !picture->isVisible()) return;
    if (clip->getName() == kClipName && getIsClickNode(getUIChild(kTrayName), touch->getLocation())) {
        addPanZiWuPin(picture);
        picture->setVisible(false);
        // This opacity is the record that the clip is out; onTouchEnded counts on it.
        clip->setOpacity(Tools::kGone);
    }
    onDropMove(touch);
}

void ZhiZuoTouFaQingXiView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (engine::Node* clip = getDropNode()) {
        if (clip->getName() == kClipName) {
            removePanZi();
            // Checked at each clip's release: with two of three clips at kGone the step holds, and
            // the release that finds all three there moves on.
            const bool allOut = Tools::allChildren(
                tiedHair(), [](const engine::Node* part) { return part->getOpacity() == Tools::kGone; });
            if (allOut) onChangeStep(QINGXI_UNTIE);
        }
        onDropEnd(touch);
    }
    engine::Node* tapped = getClickNode();
    // The release is not tested for position: once the tap was taken on the hair, lifting the
    // finger anywhere lets it down.
    if (tapped != nullptr && tapped->getName() == kTiedHairName) letHairDown(tapped);
    setClickNode(nullptr);
}

// Two fades of kUntieSeconds run side by side, the tied hair to kGone and its loose sibling to
// kDone. The step changes at the end of the loose hair's sequence, so the shampoo is not offered
// before the hair is fully down.
void ZhiZuoTouFaQingXiView::letHairDown(engine::Node* tiedUp) {
    tiedUp->setOpacity(kTiedHairFading);
    tiedUp->runAction(engine::FadeTo::create(kUntieSeconds, Tools::kGone));
    engine::Node* loose = Tools::findChild(tiedUp->getParent(), kDryHairName, kUIFile);
    if (loose == nullptr) return;
    loose->setVisible(true);
    loose->setOpacity(Tools::kGone);
    loose->runAction(engine::Sequence::create({
        engine::FadeTo::create(kUntieSeconds, Tools::kDone),
        engine::CallFunc::create([this] { onChangeStep(QINGXI_SHAMPOO); }),
    }));
}

// The tray ------------------------------------------------------------------------------------------------

void ZhiZuoTouFaQingXiView::addPanZi() {
    SoundManager::getInstance()->onPlayEffect(kTraySound);
    engine::Node* tray = getUIChild(kTrayName);
    if (tray == nullptr) return;
    // Clip copies from the previous drag are still in the tray, as removePanZi leaves them there.
    tray->removeAllChildren();
    TraySlide::slideIn(tray, trayPosition_);
}

// The copy shares the picture's texture but is a node of its own, so it stays when the drag
// picture is hidden. Its place is in the tray's own coordinates: a 300 by 120 tray gives (150,
// 60).
void ZhiZuoTouFaQingXiView::addPanZiWuPin(engine::Sprite* picture) {
    engine::Node* tray = getUIChild(kTrayName);
    if (tray == nullptr || picture == nullptr) return;
    engine::Sprite* item = engine::Sprite::createWithTexture(picture->getTexture());
    if (item == nullptr) return;
    const engine::Size size = tray->getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    item->setPosition(centre);
    tray->addChild(item);
    // The jump ends where it starts, so the clip rises kClipHopHeight and falls back to the centre
    // once.
    item->runAction(engine::JumpTo::create(kClipHopSeconds, centre, kClipHopHeight, 1));
}

void ZhiZuoTouFaQingXiView::removePanZi() {
    TraySlide::slideOut(getUIChild(kTrayName), trayPosition_);
}

// The cut -------------------------------------------------------------------------------------------------

void ZhiZuoTouFaQingXiView::addJianDaoAction() {
    if (isCutting_) return;
    isCutting_ = true;
    SoundManager::getInstance()->onPlayLoopEffect(kCutSound);
    std::vector<engine::Action*> course{
        engine::DelayTime::create(kCutSeconds),
        engine::CallFunc::create([this] { finishCut(); }),
    };
    // The continuation runs on the animation, so that taking it away cancels it; without one, on the view.
    engine::Node* host = this;
    engine::Node* animation =
        ReaderManager::getActionNodeFromStudio(kCutAnimationFile, ALIGN_NONE, SCALE_NONE, false);
    if (animation != nullptr && getUINode() != nullptr) {
        getUINode()->addChild(animation);
        // Removal comes last in the sequence: placed before the callback, it would take the host
        // away and finishCut would not run.
        course.push_back(engine::RemoveSelf::create());
        host = animation;
    }
    host->runAction(engine::Sequence::create(course));
}

void ZhiZuoTouFaQingXiView::finishCut() {
    isCutting_ = false;
    SoundManager::getInstance()->onStopLoopEffect(kCutSound);
    if (engine::Node* dry = getGuKePart(kDryHairName)) dry->setVisible(false);
    if (engine::Node* cut = getGuKePart(kCutHairName)) cut->setVisible(true);
    onChangeStep(QINGXI_COMB);
}

void ZhiZuoTouFaQingXiView::onExit() {
    // The cut's own end stops its sound; a screen that goes first must stop it here.
    if (isCutting_) {
        // Cleared together with the stop, so the sound is stopped once for each start.
        isCutting_ = false;
        SoundManager::getInstance()->onStopLoopEffect(kCutSound);
    }
    DropView::onExit();
}

void ZhiZuoTouFaQingXiView::addTiShiAction() {
    engine::Node* points = getGuKePart(kCutPointsName);
    if (points == nullptr) return;
    // A shrink still running from removeTiShiAction ends in a Hide, which would otherwise make the
    // freshly shown points vanish.
    points->stopAllActions();
    points->setVisible(true);
    points->setScale(0);
    points->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kCutPointsPopSeconds, 1)));
}

// Hiding follows the shrink, since hiding first would make the animation invisible. A pop-in still
// under way is stopped so that the two do not fight over the scale.
void ZhiZuoTouFaQingXiView::removeTiShiAction() {
    engine::Node* points = getGuKePart(kCutPointsName);
    if (points == nullptr) return;
    points->stopAllActions();
    points->runAction(engine::Sequence::create({
        engine::EaseBackIn::create(engine::ScaleTo::create(kCutPointsPopSeconds, 0)),
        engine::Hide::create(),
    }));
}
