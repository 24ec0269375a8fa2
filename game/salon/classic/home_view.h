#pragma once

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The title screen: the title artwork with its opening animation, a pulsing start button that leads to
/// the story, a wobbling title, the notice strip at the bottom and the corner widgets: customer service,
/// more games, the privacy policy and rate us.
class HomeView final : public BaseView {
public:
    /// A built title screen, autoreleased.
    static HomeView* create();

    /// Loads the background and the UI, schedules the opening animation and adds the notice strip.
    void onRun() override;
    /// Starts the endless start-button pulse and title wobble.
    void addAnimate();
    /// The start button's sound, particles and squash, then the change to the story 1 s later.
    void onStart();
    /// Claims a touch on the start button, unless the view is already leaving.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// A release after a touch on the start button leaves the title screen.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The opening timeline starts this long after the build, and the idle animation as long again after.
    static constexpr double kTimelineDelaySeconds = 1.0;
    static constexpr double kAnimateDelaySeconds = 1.0;
    /// The start button pulses between these scales, each half of a pulse taking kPulseHalfSeconds.
    static constexpr float kPulseSmallScale = 0.9f;
    static constexpr float kPulseBigScale = 1.1f;
    static constexpr double kPulseHalfSeconds = 0.5;
    /// The title rests kWobbleRestSeconds, then turns to -kWobbleDegrees, to +kWobbleDegrees and back.
    static constexpr double kWobbleRestSeconds = 5.0;
    static constexpr float kWobbleDegrees = 20.0f;
    static constexpr double kWobbleOutSeconds = 0.1;
    static constexpr double kWobbleAcrossSeconds = 0.2;
    static constexpr double kWobbleBackSeconds = 0.1;
    /// Time from the start press to the change to the story, seconds.
    static constexpr double kStartLeaveSeconds = 1.0;
    /// The notice strip's scale, as a share of the small screen scale.
    static constexpr float kNoticeScaleShare = 0.32f;
    /// The bottom widgets (more games, privacy policy, rate us) stand this far above where they place
    /// themselves, window pixels.
    static constexpr float kCornerLiftPixels = 25;

    /// The node files its build reads.
    static constexpr const char* kBackgroundFile = "kaichang_bj.csb";
    static constexpr const char* kUIFile = "kaichang.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    HomeView() = default;
    ~HomeView() override = default;

    void addNoticeStrip();
    void addCornerWidgets();
};
