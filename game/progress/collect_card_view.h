#pragma once

#include "game/framework/base_view.h"

/// The new-card popup: the card just won pulses under a turning glow, then spins away into the button
/// layer's collect button; the popup lives kLifeSeconds and claims no touch.
class CollectCardView final : public BaseView {
public:
    static CollectCardView* create();

    /// Dims the window, loads the popup, cheers, turns the glow and starts the popup's timeline.
    void onRun() override;
    /// Puts card `id` into the holder "core", pulsing, with a trail beside it. Call right after create().
    void addCollectCard(int id);
    /// Leaving early stops the flight's looping sound.
    void onExit() override;

    static constexpr double kFlySeconds = 4.0;
    static constexpr double kLifeSeconds = 5.0;
    static constexpr double kFlightSeconds = 1.0;
    static constexpr double kGlowHalfTurnSeconds = 1.0;
    static constexpr double kSpinHalfSeconds = 0.25;
    static constexpr double kPulseSeconds = 0.5;
    static constexpr float kPulseBig = 1.1f, kPulseSmall = 0.9f;
    static constexpr float kFlightEndScale = 0.1f;
    static constexpr const char* kCoreName = "core";
    static constexpr const char* kTrailName = "particle";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    CollectCardView() = default;
    ~CollectCardView() override = default;

    void flyAway();
    void flyTo(engine::Node* node, const engine::Vec2& worldTarget);
};
