/*
 * Runs a dialog from slide-in to slide-out and fills its app slots one after another. onRun puts a
 * spinner over each hidden slot, then calls getHttp at once or polls it until the manager's
 * isTuiChu flag is set. getHttp makes the bag of indices and starts addIcon; from there showEntry
 * waits for the icon, fillSlot shows the entry and the next addIcon follows. Filled slots are
 * recorded in shown_, where onTouchEnded finds the app behind a tap.
 */
#include "game/services/tui_chu_view.h"

#include "engine/action/action_ease.h"
#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/move_to.h"
#include "engine/action/remove_self.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/event/touch.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/services/app_icon_helper.h"
#include "game/services/app_view.h"
#include "game/web/app_manager.h"

namespace {

const char* const kButtons[] = {"close", "tuichu", "more_apps"};

// The indices kept in indexBag and shown_ point into this list, so they mean the same entry only
// while its order stands.
const std::vector<APP_TYPE>& exitList() {
    return AppManager::getInstance()->tuichuApps;
}

}  // namespace

TuiChuView* TuiChuView::create() {
    return engine::createAutoreleased<TuiChuView>();
}

void TuiChuView::onEnter() {
    enterAbove(kTouchPriority);
}

void TuiChuView::onExit() {
    exitBelow();
}

void TuiChuView::onRun() {
    addGrayLayer();
    engine::Node* ui = ReaderManager::getNodeFromStudio680_1024(kDialogFile, ALIGN_CENTER, SCALE_FIT);
    addUINode(ui);
    gengduo_ = AppIconHelper::childOf(ui, "gengduo", kDialogFile);
    if (gengduo_ != nullptr) {
        loadingNode_ = engine::Node::create();
        loadingNode_->setName(kLoadingNodeName);
        loadingNode_->setPosition(gengduo_->getPosition());
        loadingNode_->setScale(gengduo_->getScaleX());
        ui->addChild(loadingNode_);
        for (engine::Node* slot : gengduo_->getChildren()) {
            slot->setVisible(false);
            engine::Node* spinner =
                AppIconHelper::addSpinner(loadingNode_, AppIconHelper::positionIn(loadingNode_, slot));
            // The tag ties a spinner to its slot: removeSpinner matches on it, so the slots need
            // distinct tags.
            if (spinner != nullptr) spinner->setTag(slot->getTag());
        }
    }

    if (AppManager::getInstance()->isTuiChu) {
        getHttp();
    } else {
        AppIconHelper::startPoll(this, kPollTag, kPollSeconds, [this] { getHttp(); });
    }

    AppIconHelper::slideInFromLeft(this, kSlideSeconds);
}

void TuiChuView::getHttp() {
    if (!AppManager::getInstance()->isTuiChu) return;
    // Without this the poll would come back here, refill the bag and let an entry be drawn twice.
    stopActionByTag(kPollTag);
    indexBag = AppIconHelper::fullBag(exitList().size());
    addIcon();
}

void TuiChuView::addIcon() {
    if (gengduo_ == nullptr) return;
    const int i = slotIndex;
    const auto& slots = gengduo_->getChildren();
    // Ends the chain when slots or entries run out: with three slots and two entries, the call
    // that finds slotIndex at 2 returns here.
    if (i >= static_cast<int>(slots.size()) || static_cast<int>(exitList().size()) <= i) return;
    // Advanced before the entry is shown, because showEntry calls addIcon again within this same
    // call when the icon is already there.
    slotIndex = i + 1;
    currentIndex = getSuiJiShu();
    if (currentIndex == -1) return;
    addIcon(slots[static_cast<std::size_t>(i)], currentIndex);
}

void TuiChuView::addIcon(engine::Node* slot, int entry) {
    showEntry(slot, entry, engine::Director::getInstance()->getTotalTime());
}

// Each retry passes on the first askedAtSeconds, so the limit runs from the first request: the
// icon is asked for every 0.1 s, and after 5 s the slot is filled without it.
void TuiChuView::showEntry(engine::Node* slot, int entry, double askedAtSeconds) {
    const APP_TYPE& app = exitList()[static_cast<std::size_t>(entry)];
    if (app.image || engine::Director::getInstance()->getTotalTime() - askedAtSeconds >= kIconGiveUpSeconds) {
        fillSlot(slot, entry);
        // slotIndex already counts this slot, so it is 3 after the third and the chain stops, even
        // if the layout holds more slots.
        if (slotIndex < kMaxSlots) addIcon();
        return;
    }
    AppManager::getInstance()->addPngHttp2(entry);
    runAction(engine::Sequence::create({engine::DelayTime::create(kIconRetrySeconds),
                                        engine::CallFunc::create([this, slot, entry, askedAtSeconds] {
                                            showEntry(slot, entry, askedAtSeconds);
                                        })}));
}

void TuiChuView::fillSlot(engine::Node* slot, int entry) {
    const APP_TYPE& app = exitList()[static_cast<std::size_t>(entry)];
    slot->setVisible(true);
    slot->setColor(engine::Color3B::white());
    AppIconHelper::showName(dynamic_cast<engine::Label*>(slot->getChildByName("name")), app.app_name,
                            AppIconHelper::nameWidthOf(slot));
    slot->setName(app.app_name);
    if (app.image) AppIconHelper::addIcon(slot, *app.image);
    removeSpinner(slot);
    shown_.emplace_back(slot, entry);
}

void TuiChuView::removeSpinner(const engine::Node* slot) {
    if (loadingNode_ == nullptr) return;
    for (engine::Node* spinner : loadingNode_->getChildren()) {
        if (spinner->getTag() == slot->getTag()) {
            spinner->removeFromParent();
            // Leaves at once, since the removal changes the child list this loop is walking.
            return;
        }
    }
}

int TuiChuView::getSuiJiShu() {
    return AppIconHelper::drawFromBag(indexBag);
}

engine::Node* TuiChuView::hitSlot(const engine::Vec2& point) const {
    if (gengduo_ == nullptr) return nullptr;
    for (engine::Node* slot : gengduo_->getChildren()) {
        if (getIsClickNode(slot, point) || getIsClickNode(slot->getChildByName("wan"), point)) return slot;
    }
    return nullptr;
}

bool TuiChuView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touchEnabled) return false;
    setClickNode(nullptr);
    const engine::Vec2 point = touch->getLocation();
    engine::Node* hit = hitSlot(point);
    for (const char* button : kButtons) {
        if (hit != nullptr) break;
        engine::Node* node = getUINode() != nullptr ? getUINode()->getChildByName(button) : nullptr;
        if (getIsClickNode(node, point)) hit = node;
    }
    setClickNode(hit);
    return true;
}

void TuiChuView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* click = getClickNode();
    if (click == nullptr) return;
    // Slots are matched by pointer before any name is read: fillSlot names a slot after its app,
    // so an app called "close" would otherwise close the dialog.
    for (const auto& [slot, entry] : shown_) {
        if (slot != click) continue;
        const APP_TYPE& app = exitList()[static_cast<std::size_t>(entry)];
        SDKManager::onApp(app.app_link, app.is_recommend);
        return;
    }
    // A slot not yet in shown_ has no entry to open, so the tap ends here.
    if (click->getParent() == gengduo_) return;
    const std::string& name = click->getName();
    if (name == "close") {
        onClose();
    } else if (name == "tuichu") {
        SDKManager::onExit();
    } else if (name == "more_apps") {
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
            scene->addChild(AppView::create());
        }
    }
}

void TuiChuView::onClose() {
    // From here onTouchBegan refuses touches, so a new tap during the slide-out cannot start a
    // second one.
    touchEnabled = false;
    const float width = engine::Director::getInstance()->getWinSize().width;
    runAction(engine::Sequence::create({
        engine::EaseBackIn::create(engine::MoveTo::create(kSlideSeconds, engine::Vec2(width, 0))),
        engine::RemoveSelf::create(),
    }));
}
