#pragma once

#include "game/framework/ui_view.h"

class AchievementTitleView;

namespace engine {
class Event;
class Touch;
}  // namespace engine

/// The score popup: a title bar over the dimmed window that the points of addAchievementNum fly into; it
/// takes every touch and removes itself after kLifeSeconds.
class AchievementSocreView final : public UIView {
public:
    static AchievementSocreView* create();

    void onRun() override;
    /// After kAddDelaySeconds, adds the points from the middle of the window to the title bar; 2 s later
    /// the bar shrinks away and the dimming fades.
    void addAchievementNum(int points);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    static constexpr double kLifeSeconds = 3.0;
    static constexpr double kAddDelaySeconds = 0.2;
    static constexpr double kCloseDelaySeconds = 2.0;
    static constexpr double kCloseSeconds = 0.5;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    AchievementSocreView() = default;
    ~AchievementSocreView() override = default;

    AchievementTitleView* title = nullptr;  ///< the popup's title bar, owned as a child
};
