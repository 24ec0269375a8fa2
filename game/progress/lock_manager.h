#pragma once

#include <string>
#include <vector>

#include "game/framework/advert_listener.h"
#include "game/framework/item_lock_service.h"

class LockView;

/// One locked item: a list cell's icon name and number, or a node's name and tag, and whether a rewarded
/// video (true) or an interstitial (false) opens it.
struct LOCK_TYPE {
    std::string name;
    int num = 0;
    bool video = false;
};

/// The item locks: the table of items that start locked, their badges, the advertisement a tap on one asks
/// for and the unlock when that advertisement closes successfully. Unlocks last for the run; nothing of the
/// table is stored.
class LockManager final : public ItemLockService, public AdvertListener {
public:
    /// The one manager, created with the full table on first use and installed for the lists, the trays
    /// and the host's advertisement callbacks.
    static LockManager* getInstance();
    /// Uninstalls and drops the manager, so the next getInstance() starts afresh; for test fixtures only.
    static void reset();

    /// Appends the whole lock table, in its order.
    void onInitLock();

    bool getIconIsLock(ListIconView* icon) override;
    /// Adds the badge at (50 %, 40 %) of the cell's size when its item is locked and it has no badge yet.
    void addIconLock(ListIconView* icon) override;
    /// Erases the cell's entry and removes its badge.
    void removeIconLock(ListIconView* icon);
    void onClickIconLock(ListIconView* icon) override;
    bool getNodeIsLock(engine::Node* node) override;
    /// Adds the badge, counter-scaled to its natural size, at (50 %, 20 %) of the node's size when the node
    /// is locked and has no badge yet.
    void addNodeLock(engine::Node* node) override;
    /// Erases the node's entry and removes its badge.
    void removeNodeLock(engine::Node* node);
    void onClickNodeLock(engine::Node* node, bool unused) override;

    /// An advertisement closed: removes the video-loading popup, and a successful close of the kind the
    /// pending item asked for opens that item 0.2 s later; a failed one forgets it.
    void onRewardVideoClose(bool success, AdvertKind kind) override;
    bool getRewardVideoSuccess() const override { return rewardVideoSuccess; }
    void setRewardVideoSuccess(bool ready) override { rewardVideoSuccess = ready; }

    /// The item whose advertisement is awaited; null when none.
    engine::Node* getOpenLock() const { return openLock.item; }
    /// The lock table as it stands.
    const std::vector<LOCK_TYPE>& getLocks() const { return locks; }
    /// The badges in the scene now.
    const std::vector<LockView*>& getLockViews() const { return lockViews; }
    /// A badge entered the scene.
    void addLockView(LockView* badge);
    /// A badge left the scene; when it is the pending item's, the item has gone and is forgotten.
    void removeLockView(LockView* badge);

    /// Seconds between a successful close and the unlock.
    static constexpr double kUnlockDelaySeconds = 0.2;
    /// Where the badge sits, as fractions of the item's content size.
    static constexpr float kIconBadgeX = 0.5f, kIconBadgeY = 0.4f;
    static constexpr float kNodeBadgeX = 0.5f, kNodeBadgeY = 0.2f;
    static constexpr const char* kUnlockParticle = "xiaoxing.plist";
    static constexpr const char* kUnlockSound = "lingling.mp3";
    /// The popup shown while a rewarded video loads, removed on every close.
    static constexpr const char* kVideoLoadingName = "video_loading";

private:
    /// The item awaiting its advertisement, with the entry it asked for. The pointer is cleared by the
    /// item's badge as it leaves the scene, so it never outlives the item in the scene.
    struct PendingLock {
        engine::Node* item = nullptr;
        LOCK_TYPE entry;
    };

    LockManager() = default;

    const LOCK_TYPE* findLock(const std::string& name, int num) const;
    void eraseLock(const std::string& name, int num);
    void addBadge(engine::Node* item, float x, float y, bool naturalSize);
    void onClickLock(engine::Node* item, const std::string& name, int num);
    /// Makes the item pending; it carries a badge so that its leaving is noticed.
    void setPending(engine::Node* item, const LOCK_TYPE& entry);
    /// The delayed step of a successful close: opens the pending item when it is still `item`.
    void onUnlock(engine::Node* item);

    std::vector<LOCK_TYPE> locks;
    std::vector<LockView*> lockViews;
    PendingLock openLock;
    bool rewardVideoSuccess = false;
};
