#pragma once

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

/// The new-medal popup: the medal of a completed tier flies in, pulses, then spins away to the button
/// layer. It takes every touch while it shows and removes itself after kLifeSeconds.
class AchievementOpenView final : public BaseView {
public:
    static AchievementOpenView* create();

    void onRun() override;
    /// Shows tier `tier`'s medal, flying in from the window point (x, y) unless that is (0, 0).
    void setAchievementOpen(int tier, float x, float y);
    /// The glow turns, the popup's life starts and the cheer plays.
    void addGuang();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    static constexpr double kLifeSeconds = 5.0;
    static constexpr double kGlowHalfTurnSeconds = 1.0;
    static constexpr double kFlyInSeconds = 1.0;
    static constexpr double kPulseSeconds = 0.5;
    static constexpr float kPulseFactor = 1.5f;
    static constexpr int kPulseCount = 3;
    static constexpr double kSpinHalfSeconds = 0.5;
    static constexpr double kFlyAwaySeconds = 1.0;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    AchievementOpenView() = default;
    ~AchievementOpenView() override = default;

    void playMedal(engine::Node* medal, float x, float y);
};
