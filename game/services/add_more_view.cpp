/*
 * Fills a small bubble with promoted apps, one slot after another. onRun prepares the hidden slots
 * and polls until both lists are in; getHttp then starts a chain in which addIcon picks an entry
 * and showEntry waits for its icon, records it in shown_ and calls addIcon for the next slot.
 * After the last slot the wobble starts. Touches are matched to slots, and shown_ leads from a
 * slot back to its app. Entries are kept as list indices, so the app lists must not be reordered
 * while the bubble lives.
 */
#include "game/services/add_more_view.h"

#include <cmath>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_to.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/base/random.h"
#include "engine/event/touch.h"
#include "engine/nodefile/action_timeline.h"
#include "engine/scene/label.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/services/app_icon_helper.h"
#include "game/stage/screen_metrics.h"
#include "game/web/app_manager.h"

namespace {

engine::Node* childByName(engine::Node* parent, const char* name) {
    return parent != nullptr ? parent->getChildByName(name) : nullptr;
}

bool bothListsIn() {
    const AppManager* apps = AppManager::getInstance();
    return apps->isXin && apps->isHuoBao;
}

const std::vector<APP_TYPE>& listOf(bool hot) {
    AppManager* apps = AppManager::getInstance();
    return hot ? apps->huobaoApps : apps->xinApps;
}

}  // namespace

AddMoreView* AddMoreView::create() {
    return engine::createAutoreleased<AddMoreView>();
}

engine::Node* AddMoreView::slots() const {
    return childByName(getUINode(), "root");
}

// Slot, label and button lie under three different holders and are matched by equal tags, not by
// their order among the children.
engine::Node* AddMoreView::labelFor(const engine::Node* slot) const {
    engine::Node* names = childByName(getUINode(), "name_root");
    return names != nullptr ? names->getChildByTag(slot->getTag()) : nullptr;
}

engine::Node* AddMoreView::getButtonFor(const engine::Node* slot) const {
    engine::Node* buttons = childByName(getUINode(), "anzhuang_root");
    return buttons != nullptr ? buttons->getChildByTag(slot->getTag()) : nullptr;
}

void AddMoreView::onRun() {
    engine::Node* ui = ReaderManager::getNodeFromStudio680_1024(kBubbleFile, ALIGN_NONE, SCALE_NONE);
    addUINode(ui);
    setVisible(false);
    AppIconHelper::childOf(ui, "root", kBubbleFile);
    AppIconHelper::childOf(ui, "name_root", kBubbleFile);
    AppIconHelper::childOf(ui, "anzhuang_root", kBubbleFile);
    if (engine::Node* holder = slots()) {
        for (engine::Node* slot : holder->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(labelFor(slot))) label->setString("");
            const engine::Size size = slot->getContentSize();
            AppIconHelper::addSpinner(slot, engine::Vec2(size.width / 2, size.height / 2));
            slot->setVisible(false);
            // A slot's "get" button shows only once the slot holds an app.
            if (engine::Node* get = getButtonFor(slot)) get->setVisible(false);
        }
    }
    // With both lists already there, the slots start to fill at once and no poll is needed.
    if (bothListsIn()) {
        getHttp();
        return;
    }
    AppIconHelper::startPoll(this, kPollTag, kPollSeconds, [this] { getHttp(); });
}

void AddMoreView::getHttp() {
    if (!bothListsIn()) return;
    // Stopped before filling, so that a later poll tick cannot refill the bag and start a second
    // chain.
    stopActionByTag(kPollTag);
    indexBag = AppIconHelper::fullBag(listOf(true).size());
    addIcon();
}

void AddMoreView::addIcon() {
    engine::Node* holder = slots();
    const int i = slotIndex;
    // Ends the chain when the holder is missing or has no further child, and in any case after
    // kSlotCount slots.
    if (holder == nullptr || i >= static_cast<int>(holder->getChildrenCount()) || i >= kSlotCount) return;
    // Advanced before the entry is chosen, so while the third slot is being shown slotIndex is
    // already 3, which showEntry tests to see that it was the last.
    slotIndex = i + 1;
    if (i == 0) {
        const std::size_t size = listOf(false).size();
        // An empty new list ends the chain here, before the modulo below could divide by zero; the
        // hot slots then stay hidden too.
        if (size == 0) return;
        // The cast to an unsigned type comes before the modulo, so a negative draw still gives an
        // index from 0 to size - 1. A draw of 31 with 12 apps gives 7.
        currentIndex =
            static_cast<int>(static_cast<std::size_t>(engine::Random::getInstance().nextInt()) % size);
    } else {
        currentIndex = getSuiJiShu();
        // The bag has run out, so this slot stays hidden. With a single hot app the second slot
        // takes index 0 and the third ends here.
        if (currentIndex == -1) return;
    }
    addIcon(holder->getChildren()[static_cast<std::size_t>(i)], currentIndex);
}

void AddMoreView::addIcon(engine::Node* slot, int entry) {
    showEntry(slot, entry, engine::Director::getInstance()->getTotalTime());
}

void AddMoreView::showEntry(engine::Node* slot, int entry, double askedAtSeconds) {
    // The first child draws from the new list and the others from the hot list, so the slot's
    // place decides which list the index belongs to.
    const bool hot = slot != slots()->getChildren().front();
    const APP_TYPE& app = listOf(hot)[static_cast<std::size_t>(entry)];
    // Made visible before the icon is in, so that the spinner shows during the wait.
    slot->setVisible(true);
    slot->setColor(engine::Color3B::white());
    const bool waiting =
        engine::Director::getInstance()->getTotalTime() - askedAtSeconds < kIconGiveUpSeconds;
    if (!app.image && waiting) {
        AppManager* apps = AppManager::getInstance();
        if (hot) {
            apps->addPngHttp3(entry);
        } else {
            apps->addPngHttp(entry);
        }
        runAction(engine::Sequence::create({engine::DelayTime::create(kIconRetrySeconds),
                                            engine::CallFunc::create([this, slot, entry, askedAtSeconds] {
                                                showEntry(slot, entry, askedAtSeconds);
                                            })}));
        return;
    }
    if (app.image) AppIconHelper::addIcon(slot, *app.image, true);
    slot->removeChildByName(AppIconHelper::kSpinnerName);
    // The labels stand beside the slots, in the same space.
    AppIconHelper::showName(dynamic_cast<engine::Label*>(labelFor(slot)),
                            AppIconHelper::cutName(app.app_name, kNameBytes),
                            slot->getContentSize().width * std::abs(slot->getScaleX()));
    slot->setName(app.app_name);
    if (engine::Node* get = getButtonFor(slot)) get->setVisible(true);
    // Recorded only once the wait is over, so a tap on a slot that is still spinning finds no
    // entry and opens nothing.
    shown_.push_back({slot, hot, entry});
    if (slotIndex == kSlotCount) {
        startWobble();
    } else {
        addIcon();
    }
}

void AddMoreView::startWobble() {
    engine::Node* holder = slots();
    const auto& all = holder->getChildren();
    const double rest = static_cast<double>(all.size());
    for (std::size_t k = 0; k < all.size(); ++k) {
        all[k]->runAction(engine::Sequence::create({
            engine::DelayTime::create(static_cast<double>(k)),
            engine::RepeatForever::create(engine::Sequence::create({
                engine::RotateTo::create(kWobbleOutSeconds, kWobbleDegrees),
                engine::RotateTo::create(kWobbleAcrossSeconds, -kWobbleDegrees),
                engine::RotateTo::create(kWobbleBackSeconds, 0),
                engine::DelayTime::create(rest),
            })),
        }));
    }
}

int AddMoreView::getSuiJiShu() {
    return AppIconHelper::drawFromBag(indexBag);
}

bool AddMoreView::getIsClickNodeCircle(engine::Node* node, const engine::Vec2& worldPoint, float diameter) {
    if (node == nullptr || !node->isVisible() || node->getOpacity() == 0 ||
        !ScreenMetrics::getScreenNodeVisible(node))
        return false;
    // The node's position is given in its parent's space, so the point is taken there too; the
    // node's own scale therefore does not change the hit circle.
    const engine::Node* parent = node->getParent();
    const engine::Vec2 local = parent != nullptr ? parent->convertToNodeSpace(worldPoint) : worldPoint;
    const engine::Vec2 offset = local - node->getPosition();
    // Compares squares, which needs no root. For diameter 150 the limit is 5625: an offset of (60,
    // 40) gives 5200 and hits, while (60, 45) gives exactly 5625 and misses.
    return offset.x * offset.x + offset.y * offset.y < diameter * diameter / 4;
}

void AddMoreView::play_anim() {
    setVisible(true);
    engine::ActionTimeline* timeline = ReaderManager::getActionFromStudio(kBubbleFile, false);
    if (timeline != nullptr && getUINode() != nullptr) getUINode()->runAction(timeline);
}

bool AddMoreView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touchEnabled) return false;
    setClickNode(nullptr);
    const engine::Vec2 point = touch->getLocation();
    engine::Node* holder = slots();
    if (holder == nullptr) return false;
    for (engine::Node* slot : holder->getChildren()) {
        // The circle test rejects invisible nodes, so a slot not yet reached by the chain cannot
        // be claimed here.
        if (!getIsClickNodeCircle(slot, point, kHitDiameter)) continue;
        setClickNode(slot);
        return true;
    }
    if (engine::Node* areas = childByName(getUINode(), "anzhuang_root")) {
        for (engine::Node* area : areas->getChildren()) {
            if (!getIsClickNode(area, point)) continue;
            // A touch on an area counts as one on the slot with the same tag, so onTouchEnded has
            // to deal with slots only; an area without such a slot is passed over.
            engine::Node* slot = holder->getChildByTag(area->getTag());
            if (slot == nullptr) continue;
            setClickNode(slot);
            return true;
        }
    }
    return false;
}

void AddMoreView::onTouchEnded(engine::Touch*, engine::Event*) {
    for (const Shown& shown : shown_) {
        if (shown.slot != getClickNode()) continue;
        const APP_TYPE& app = listOf(shown.hot)[static_cast<std::size_t>(shown.entry)];
        SDKManager::onApp(app.app_link, app.is_recommend);
        return;
    }
}
