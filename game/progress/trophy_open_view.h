#pragma once

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The popup that announces the trophy just won: the trophy pops in with a burst and a glow, and after
/// 4 s the popup opens the trophy shelf and removes itself. It swallows every touch while it shows.
class TrophyOpenView final : public BaseView {
public:
    /// A built popup, autoreleased.
    static TrophyOpenView* create();

    /// Dims the screen, shows the new trophy, clears it as announced and starts the 4 s to the shelf.
    void onRun() override;
    /// Shows only the trophy just won, with its chime, burst, pop-in and then its pulse and the glow.
    void onJiangBei();
    /// Claims every touch, so nothing below the popup can be pressed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    /// Seconds from the popup's opening to the change to the shelf.
    static constexpr double kShowSeconds = 4.0;
    /// The trophy grows from nothing in kPopSeconds, then pulses between kPulseBigScale and kPulseSmallScale,
    /// kPulseHalfSeconds each way.
    static constexpr double kPopSeconds = 0.5;
    static constexpr float kPulseBigScale = 1.2f;
    static constexpr float kPulseSmallScale = 0.8f;
    static constexpr double kPulseHalfSeconds = 0.5;
    /// The glow turns to kGlowHalfTurnDegrees and on to kGlowFullTurnDegrees, kGlowHalfTurnSeconds each.
    static constexpr float kGlowHalfTurnDegrees = 180.0f;
    static constexpr float kGlowFullTurnDegrees = 360.0f;
    static constexpr double kGlowHalfTurnSeconds = 1.0;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    TrophyOpenView() = default;
    ~TrophyOpenView() override = default;

    void startGlow();
    /// Opens the shelf (behind the loading cover only from the customer dress-up) and leaves.
    void onShowShelf();

    engine::Node* glow = nullptr;  ///< the UI node's "guang", owned by the UI node
};
