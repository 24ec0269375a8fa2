/*
 * Holds the table of locked items and opens one at a time in return for an advertisement. A tap
 * reaches onClickLock, which checks that an advertisement is ready, notes the item in openLock and
 * shows it; onRewardVideoClose matches the closing advertisement against that note and schedules
 * onUnlock, which erases the table entry and removes the badge. The note is dropped when the
 * advertisement fails, when the item's badge leaves, or when the unlock takes it. The table is
 * built afresh for each instance.
 */
#include "game/progress/lock_manager.h"

#include <algorithm>
#include <memory>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "game/framework/button_layer.h"
#include "game/framework/data_manager.h"
#include "game/framework/list_icon_view.h"
#include "game/framework/sdk_manager.h"
#include "game/framework/sound_manager.h"
#include "game/framework/ui_layer.h"
#include "game/progress/lock_view.h"
#include "game/stage/effect_layer.h"

namespace {

constexpr const char* kLogTag = "LOCK";

/// One run of the table: items `name` numbered `nums`, opened by a video for the numbers in `videoNums`.
struct LockGroup {
    const char* name;
    std::vector<int> nums;
    // A number counts here only if it is in nums as well, since onInitLock walks nums and merely
    // looks it up in this list.
    std::vector<int> videoNums;
};

const std::vector<LockGroup>& lockGroups() {
    static const std::vector<LockGroup> groups = {
        {"icon_lifashi_dressup_xianglian", {3, 4, 5, 6}, {6}},
        {"icon_lifashi_dressup_erhuan", {3, 4, 5, 6}, {6}},
        {"icon_lifashi_dressup_toufa", {3, 4, 5, 6}, {6}},
        {"icon_lifashi_dressup_shouchi", {3, 4, 5, 6}, {6}},
        {"icon_lifashi_dressup_lianyiqun", {3, 4, 5, 6}, {6}},
        {"icon_guke_dressup_erhuan", {1, 3, 5, 7, 9}, {9}},
        {"icon_guke_dressup_xianglian", {1, 3, 5, 7, 9}, {9}},
        {"icon_guke_dressup_tietu", {1, 3, 5, 7, 9}, {9}},
        {"icon_zhizuotoufa_yanse", {3, 4, 5, 6, 7, 8}, {7, 8}},
        {"icon_newzhizuotoufa_yanse", {3, 4, 5, 6, 7, 8}, {7, 8}},
        {"icon_newzhizuotoufa_faka", {3, 4, 5, 6, 7, 8}, {7, 8}},
    };
    return groups;
}

// Keeps the instance in a function's static so that reset can destroy it and a later getInstance
// can build a new one.
std::unique_ptr<LockManager>& holder() {
    static std::unique_ptr<LockManager> instance;
    return instance;
}

/// The name and number the table knows an item by: a cell's icon name and number, a node's name and tag.
LOCK_TYPE identityOf(engine::Node* item) {
    // Read at the moment of the call, because a cell can come to show another item. The video flag
    // is a filler here: onUnlock compares only name and number.
    if (auto* icon = dynamic_cast<ListIconView*>(item))
        return {icon->getIconName(), icon->getIconNum(), false};
    return {item->getName(), item->getTag(), false};
}

}  // namespace

LockManager* LockManager::getInstance() {
    std::unique_ptr<LockManager>& instance = holder();
    if (!instance) {
        instance.reset(new LockManager());
        instance->onInitLock();
        // The lock service and the advertisement listener are set up with the instance, so neither
        // leads here before the first getInstance.
        ItemLockService::setInstance(instance.get());
        SDKManager::setAdvertListener(instance.get());
    }
    return instance.get();
}

void LockManager::reset() {
    if (!holder()) return;
    // The service is cleared only if it still points to this manager. Both registrations have to
    // go before the object does, or they would be left pointing at freed memory.
    if (ItemLockService::getInstance() == holder().get()) ItemLockService::setInstance(nullptr);
    SDKManager::setAdvertListener(nullptr);
    holder().reset();
}

void LockManager::onInitLock() {
    for (const LockGroup& group : lockGroups()) {
        // Each number becomes one entry: the group "icon_guke_dressup_erhuan" gives five, with 1,
        // 3, 5 and 7 opened by an interstitial and 9 by a video.
        for (const int num : group.nums) {
            const bool video = std::count(group.videoNums.begin(), group.videoNums.end(), num) != 0;
            locks.push_back({group.name, num, video});
        }
    }
}

// The pointer leads into the vector and holds only until locks changes; null means the item is not
// locked.
const LOCK_TYPE* LockManager::findLock(const std::string& name, int num) const {
    const auto found = std::find_if(locks.begin(), locks.end(), [&](const LOCK_TYPE& entry) {
        return entry.name == name && entry.num == num;
    });
    return found != locks.end() ? &*found : nullptr;
}

void LockManager::eraseLock(const std::string& name, int num) {
    const auto found = std::find_if(locks.begin(), locks.end(), [&](const LOCK_TYPE& entry) {
        return entry.name == name && entry.num == num;
    });
    if (found != locks.end()) locks.erase(found);
}

// Badges ----------------------------------------------------------------------------------------------------

void LockManager::addBadge(engine::Node* item, float x, float y, bool naturalSize) {
    // A cell given a second picture, or a tray entered again, keeps its one badge.
    if (item->getChildByName(LockView::kBadgeName) != nullptr) return;
    LockView* badge = LockView::create();
    if (badge == nullptr) return;
    badge->addLockPng();
    if (naturalSize && item->getScaleX() != 0 && item->getScaleY() != 0) {
        // Undoes the item's own scale: on an item at 0.5 the badge gets 2, so it shows as if the
        // item were unscaled.
        badge->setScale(1 / item->getScaleX(), 1 / item->getScaleY());
    }
    const engine::Size size = item->getContentSize();
    // x and y are fractions of the item's content size: 0.5 on a width of 200 gives 100.
    badge->setPosition(x * size.width, y * size.height);
    item->addChild(badge);
}

void LockManager::addLockView(LockView* badge) {
    lockViews.push_back(badge);
}

void LockManager::removeLockView(LockView* badge) {
    const auto found = std::find(lockViews.begin(), lockViews.end(), badge);
    if (found != lockViews.end()) lockViews.erase(found);
    // The badge stands in for its item: when it leaves, the item is taken to be leaving too.
    // Dropping the request here keeps openLock from holding a pointer to an item that may be gone.
    if (openLock.item != nullptr && badge->getParent() == openLock.item) {
        engine::Log::info(kLogTag, "\"" + openLock.entry.name + "\" " + std::to_string(openLock.entry.num) +
                                       " left the scene before its advertisement closed; it stays locked");
        openLock = {};
    }
}

bool LockManager::getIconIsLock(ListIconView* icon) {
    return icon != nullptr && findLock(icon->getIconName(), icon->getIconNum()) != nullptr;
}

void LockManager::addIconLock(ListIconView* icon) {
    if (getIconIsLock(icon)) addBadge(icon, kIconBadgeX, kIconBadgeY, false);
}

void LockManager::removeIconLock(ListIconView* icon) {
    if (icon == nullptr) return;
    // The table entry goes along with the badge; if it stayed, the next addIconLock would put the
    // badge back.
    eraseLock(icon->getIconName(), icon->getIconNum());
    icon->removeChildByName(LockView::kBadgeName, true);
}

bool LockManager::getNodeIsLock(engine::Node* node) {
    return node != nullptr && findLock(node->getName(), node->getTag()) != nullptr;
}

void LockManager::addNodeLock(engine::Node* node) {
    if (getNodeIsLock(node)) addBadge(node, kNodeBadgeX, kNodeBadgeY, true);
}

void LockManager::removeNodeLock(engine::Node* node) {
    if (node == nullptr) return;
    eraseLock(node->getName(), node->getTag());
    node->removeChildByName(LockView::kBadgeName, true);
}

// Asking for the advertisement ------------------------------------------------------------------------------

void LockManager::onClickIconLock(ListIconView* icon) {
    if (icon != nullptr) onClickLock(icon, icon->getIconName(), icon->getIconNum());
}

void LockManager::onClickNodeLock(engine::Node* node, bool) {
    if (node != nullptr) onClickLock(node, node->getName(), node->getTag());
}

void LockManager::onClickLock(engine::Node* item, const std::string& name, int num) {
    const LOCK_TYPE* found = findLock(name, num);
    if (found == nullptr) return;
    // A copy, because the pointer leads into locks and an erase there would invalidate it.
    const LOCK_TYPE entry = *found;
    if (entry.video) {
        // With no video loaded the tap has no effect: nothing is noted and the item stays locked.
        if (!SDKManager::isRewardVideoLoader()) return;
        // Noted before the video is shown, since the close is judged by openLock and would be
        // ignored without it.
        setPending(item, entry);
        SDKManager::showRewardVideo();
        return;
    }
    if (!DataManager::getInstance()->getInterstitialSuccess()) return;
    // The item's own interstitial is not held back by the pause between interstitials.
    ButtonLayer::getInstance()->setCanShowFull(true);
    setPending(item, entry);
    SDKManager::showInterstial();
}

// Makes sure the item has a badge before it is noted, because removeLockView recognises a leaving
// item by its badge. An item that already has one keeps it.
void LockManager::setPending(engine::Node* item, const LOCK_TYPE& entry) {
    if (dynamic_cast<ListIconView*>(item) != nullptr) {
        addBadge(item, kIconBadgeX, kIconBadgeY, false);
    } else {
        addBadge(item, kNodeBadgeX, kNodeBadgeY, true);
    }
    // There is room for one request, so a new one replaces whatever was still waiting.
    openLock = {item, entry};
}

// The close and the unlock ----------------------------------------------------------------------------------

void LockManager::onRewardVideoClose(bool success, AdvertKind kind) {
    // Comes before the checks, so the loading cover goes for either kind of advertisement and even
    // when no item is waiting.
    UiLayer::getInstance()->removeChildByName(kVideoLoadingName, true);
    if (openLock.item == nullptr) return;
    // Another kind of advertisement (an interstitial on a screen change) is not this item's reward.
    const AdvertKind asked = openLock.entry.video ? AdvertKind::RewardVideo : AdvertKind::Interstitial;
    // The request stays noted, still waiting for the close of its own kind of advertisement.
    if (kind != asked) return;
    if (!success) {
        // The lock stays in the table, so the item can be tapped again.
        openLock = {};
        return;
    }
    // openLock stays set during the delay, which lets onUnlock see whether the request still
    // stands when the time is up.
    engine::Node* item = openLock.item;
    // As an action of the item, the unlock goes with it if the item leaves first.
    item->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kUnlockDelaySeconds),
         engine::CallFunc::create([item] { LockManager::getInstance()->onUnlock(item); })}));
}

void LockManager::onUnlock(engine::Node* item) {
    // During the delay the request may have been dropped or replaced by one for another item; the
    // unlock then does nothing.
    if (openLock.item == nullptr || openLock.item != item) return;
    // Taken first: removing the badge below reports the item's leaving.
    const LOCK_TYPE asked = openLock.entry;
    openLock = {};
    const LOCK_TYPE shown = identityOf(item);
    if (shown.name != asked.name || shown.num != asked.num) {
        // A cell that shows another item by now keeps that item's badge; the item asked for opens.
        eraseLock(asked.name, asked.num);
    } else {
        if (auto* icon = dynamic_cast<ListIconView*>(item)) {
            removeIconLock(icon);
        } else {
            removeNodeLock(item);
        }
        // Plays only when the item still shows what was asked for; the sound below comes in both
        // cases.
        EffectLayer::getInstance()->addParticle(kUnlockParticle, item);
    }
    SoundManager::getInstance()->onPlayEffect(kUnlockSound);
}
