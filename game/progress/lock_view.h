#pragma once

#include "game/framework/base_view.h"

/// The lock badge on a locked item. It takes no touches (they pass through to the item) and tells the lock
/// manager when it enters and leaves the scene, so the manager knows when a pending item has gone.
class LockView final : public BaseView {
public:
    /// An empty badge, autoreleased.
    static LockView* create();

    /// Reports the badge to the lock manager, then enters as a plain node.
    void onEnter() override;
    /// Reports the badge's leaving to the lock manager, then exits as a plain node.
    void onExit() override;

    /// Names the badge "lock_ad_buy" and adds the lock picture "lock" centred on the badge's position.
    void addLockPng();

    static constexpr const char* kBadgeName = "lock_ad_buy";
    static constexpr const char* kPictureName = "lock";
    static constexpr const char* kPicture = "lock_ad.png";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    LockView() = default;
    ~LockView() override = default;
};
