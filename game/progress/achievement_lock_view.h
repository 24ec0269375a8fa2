#pragma once

#include "game/framework/base_view.h"

/// The badge on an achievement reward not yet freed: a padlock picture at the view's origin. It claims no
/// touch, so the cell under it still gets the tap.
class AchievementLockView final : public BaseView {
public:
    static AchievementLockView* create();
    void onRun() override;

    static constexpr const char* kPicture = "lock_achievement.png";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    AchievementLockView() = default;
    ~AchievementLockView() override = default;
};
