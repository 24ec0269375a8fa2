/*
 * Lets the player trace one hair design by dragging a pen over a blank card. addTouFa sets the
 * design; a press on the pen starts both a drag and a brush stroke, and each move paints at the
 * pen's tip and hides the hit points under it. Their visibility is the record of progress, so it
 * carries over from one stroke to the next, while the bar only displays it. A release with every
 * point hidden reports to the owner and closes; the close button closes without reporting. The
 * painting goes through the shared DrawManager and is cleared on exit.
 */
#include "game/salon/classic/she_ji_tou_fa_hua_view.h"

#include <string>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/hide.h"
#include "engine/action/move_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/action/show.h"
#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "engine/scene/motion_streak.h"
#include "engine/scene/sprite.h"
#include "engine/ui/loading_bar.h"
#include "game/framework/draw_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"

namespace {

constexpr const char* kUIFile = "1_hua.csb";
constexpr const char* kCloseName = "close";
constexpr const char* kPenName = "bi";
constexpr const char* kCardName = "faxing";
constexpr const char* kBarHolderName = "jindu";
constexpr const char* kBarName = "pro";
constexpr const char* kHitPointsName = "hit";
constexpr const char* kBlankCard = "1/faxing0.png";
constexpr const char* kDesignPrefix = "1/faxing";
constexpr const char* kPictureSuffix = ".png";
constexpr const char* kCloseSound = "doudou.mp3";
constexpr const char* kPenEntrySound = "daojuchuxian.mp3";
constexpr const char* kPaintSound = "shua.mp3";

constexpr const char* kLogTag = "HAIRDESIGN";

// Design 3 gives "1/faxing3.png". Number 0 would give the blank card's own picture, one reason the
// valid numbers start at 1.
std::string designPicture(int design) {
    return kDesignPrefix + std::to_string(design) + kPictureSuffix;
}

}  // namespace

SheJiTouFaHuaView* SheJiTouFaHuaView::create(Owner* owner) {
    return engine::createAutoreleased<SheJiTouFaHuaView>(owner);
}

void SheJiTouFaHuaView::addTouFa(int design) {
    // Stored even when out of range; startPen and onTouchMoved test it again before they paint.
    designNumber = design;
    if (!hasValidDesign()) engine::Log::warning(kLogTag, "no design " + std::to_string(design) + " to trace");
}

bool SheJiTouFaHuaView::hasValidDesign() const {
    return designNumber >= 1 && designNumber <= kDesignCount;
}

void SheJiTouFaHuaView::onRun() {
    addGrayLayer();
    engine::Node* ui = ReaderManager::getActionNodeFromStudio(kUIFile, ALIGN_CENTER, SCALE_FIT, true);
    addUINode(ui);
    for (const char* name : {kCloseName, kPenName, kCardName, kBarHolderName, kHitPointsName}) {
        if (ui != nullptr && ui->getChildByName(name) == nullptr)
            engine::Log::warning(kLogTag, std::string(kUIFile) + " has no \"" + name + "\"");
    }
    // The bar is a child of the holder, so hiding the holder on the next line hides both.
    if (engine::LoadingBar* bar = getProgressBar()) bar->setPercent(0);
    if (engine::Node* holder = getJinDu()) holder->setVisible(false);
    addBi();
}

engine::Node* SheJiTouFaHuaView::getJinDu() const {
    return getUIChild(kBarHolderName);
}

engine::LoadingBar* SheJiTouFaHuaView::getProgressBar() const {
    engine::Node* holder = getJinDu();
    // Null when the holder or the bar is missing, or when the node is not a loading bar; callers
    // test for it.
    return holder != nullptr ? dynamic_cast<engine::LoadingBar*>(holder->getChildByName(kBarName)) : nullptr;
}

engine::Sprite* SheJiTouFaHuaView::getCard() const {
    return dynamic_cast<engine::Sprite*>(getUIChild(kCardName));
}

void SheJiTouFaHuaView::addBi() {
    SoundManager::getInstance()->onPlayEffect(kPenEntrySound);
    engine::Node* pen = getUIChild(kPenName);
    if (pen == nullptr) return;
    // Taken before the pen is shifted, as the slide has to end here.
    const engine::Vec2 home = pen->getPosition();
    pen->setVisible(false);
    // A home at x 100 starts the pen at 440. It stays hidden there for the 0.5 s delay, then
    // slides for 0.5 s, so it is home 1 s after the call.
    pen->setPosition(home.x + kPenEntryOffset, home.y);
    pen->runAction(engine::Sequence::create({
        engine::DelayTime::create(kPenEntryDelaySeconds),
        engine::Show::create(),
        engine::EaseBackOut::create(engine::MoveTo::create(kPenEntrySeconds, home)),
    }));
}

void SheJiTouFaHuaView::addJinDu() {
    engine::Node* holder = getJinDu();
    if (holder == nullptr) return;
    // Stops a shrink still under way from the last release; its closing Hide would otherwise make
    // the returning bar vanish.
    holder->stopAllActions();
    holder->setVisible(true);
    holder->setScale(0);
    holder->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kBarPopSeconds, 1)));
}

void SheJiTouFaHuaView::removeJinDu() {
    engine::Node* holder = getJinDu();
    if (holder == nullptr) return;
    holder->stopAllActions();
    // Hides only after the shrink has ended, so the bar is seen going away.
    holder->runAction(engine::Sequence::create({
        engine::EaseBackIn::create(engine::ScaleTo::create(kBarPopSeconds, 0)),
        engine::Hide::create(),
    }));
}

// For a copy of 200 by 300 at scale 0.5 and a finger at (400, 500), the tip is 0.3 * 200 * 0.5 =
// 30 to the left and 0.3 * 300 * 0.5 = 45 below: (370, 455). Without a copy the finger's own
// position is used.
engine::Vec2 SheJiTouFaHuaView::getPenTip(const engine::Vec2& location) const {
    const engine::Sprite* copy = getDropingView();
    if (copy == nullptr) return location;
    const engine::Size size = copy->getContentSize();
    return {location.x - kTipShare * size.width * copy->getScaleX(),
            location.y - kTipShare * size.height * copy->getScaleY()};
}

bool SheJiTouFaHuaView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    if (getIsClose()) return true;
    const engine::Vec2 location = touch->getLocation();
    // Tested before the pen, so the close button wins where the two overlap.
    if (engine::Node* close = getUIChild(kCloseName); getIsClickNode(close, location)) {
        setClickNode(close);
    } else if (getIsClickNode(getUIChild(kPenName), location)) {
        startPen(touch);
    }
    return true;
}

void SheJiTouFaHuaView::startPen(engine::Touch* touch) {
    // Without a design there is nothing to reveal: the pen stays where it is.
    if (!hasValidDesign()) {
        engine::Log::warning(kLogTag, "pen touched with no design " + std::to_string(designNumber));
        return;
    }
    addJinDu();
    // onDropBegin is given only the touch, so the node to drag must be set first.
    setDropNode(getUIChild(kPenName));
    onDropBegin(touch, "", false, 0, kPenDragScale, false);
    engine::Sprite* copy = getDropingView();
    if (copy == nullptr) return;
    // getPenTip measures from the finger as the copy's centre, which holds only with this anchor.
    copy->setAnchorPoint({0.5f, 0.5f});
    // The stroke starts under the tip, not under the finger, so that it reveals only what the tip covers.
    DrawManager::getInstance()->onDrawBegan(getPenTip(touch->getLocation()));
}

void SheJiTouFaHuaView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Node* dropped = getDropNode();
    // Moves of a touch that did not pick up the pen end here, so nothing is painted or passed.
    if (dropped == nullptr || dropped->getName() != kPenName || !hasValidDesign()) return;
    const engine::Vec2 tip = getPenTip(touch->getLocation());
    engine::Sprite* card = getCard();
    // kBlankCard is also the name onExit clears the painting by; the two calls must keep using the
    // same one.
    DrawManager::getInstance()->onDrawImage(card, tip, kBlankCard, designPicture(designNumber), DRAW_COPY,
                                            kBrushRadius, true);
    if (getIsClickNode(card, tip)) onPlayEffect(kPaintSound);
    passHitPoints(tip);
    onDropMove(touch);
}

void SheJiTouFaHuaView::passHitPoints(const engine::Vec2& tip) {
    engine::Node* hits = getUIChild(kHitPointsName);
    if (hits == nullptr) return;
    engine::LoadingBar* bar = getProgressBar();
    for (engine::Node* point : hits->getChildren()) {
        if (!getIsClickNode(point, tip)) continue;
        // Hiding is what marks a point as passed, so it happens even when there is no bar to fill.
        point->setVisible(false);
        if (bar == nullptr) continue;
        // A step is about 14.29 percent: three points show about 42.86, and seven fill the bar.
        // Further points are held at 100.
        const double percent = static_cast<double>(bar->getPercent()) + kHitStepPercent;
        bar->setPercent(static_cast<float>(percent >= kFullPercent ? kFullPercent : percent));
    }
}

bool SheJiTouFaHuaView::allHitPointsPassed() const {
    engine::Node* hits = getUIChild(kHitPointsName);
    // No holder, or one without children, counts as passed, so the first release of the pen then
    // finishes the design. The bar's percentage plays no part.
    if (hits == nullptr) return true;
    for (const engine::Node* point : hits->getChildren()) {
        if (point->isVisible()) return false;
    }
    return true;
}

void SheJiTouFaHuaView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Fetched once at the start, as the steps below need to know what was dragged even after the
    // design is finished.
    engine::Node* dropped = getDropNode();
    if (dropped != nullptr && dropped->getName() == kPenName) {
        DrawManager::getInstance()->onDrawEnd();
        removeJinDu();
        // With points left, the pop-up stays open and the pen can be picked up again to go on.
        if (allHitPointsPassed()) finishDesign();
    }
    if (dropped != nullptr) onDropEnd(touch);
    // Only the close button is ever stored as the click node.
    if (getClickNode() != nullptr) {
        SoundManager::getInstance()->onPlayEffect(kCloseSound);
        closeSelf();
    }
}

void SheJiTouFaHuaView::finishDesign() {
    // The owner hears of the design before the pop-up starts to close. It is a plain pointer that
    // this class doesn't own, so it must still be alive at this moment.
    if (owner_ != nullptr) {
        owner_->onTouFaTraced(designNumber);
    } else {
        engine::Log::warning(kLogTag, "tracing pop-up without a hair design screen to tell");
    }
    closeSelf();
}

void SheJiTouFaHuaView::closeSelf() {
    removeSUINode(this, ADD_UI_WHOLE, nullptr);
}

void SheJiTouFaHuaView::onExit() {
    // DrawManager is shared and outlasts this pop-up, so the painting has to be cleared here.
    DrawManager::getInstance()->onClearDrawImage(kBlankCard);
    DropView::onExit();
}
