#pragma once

#include <string>

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The story: five characters slide in and out one after another, then the customer choice follows. A tap
/// shows a pulsing skip button for a while; tapping it goes to the customer choice at once.
class JuQingView final : public BaseView {
public:
    /// A built story screen, autoreleased.
    static JuQingView* create();

    /// Loads the background and the UI, hides the characters and the skip button, and schedules the story.
    void onRun() override;
    /// One character's turn each (4 s); each ends by starting the next, the fifth by leaving the screen.
    void addRen1() { addRen(1); }
    void addRen2() { addRen(2); }
    void addRen3() { addRen(3); }
    void addRen4() { addRen(4); }
    void addRen5() { addRen(5); }
    /// Claims every touch, noting whether it began on the skip button.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Leaves after a touch on the skip button; any other release shows it for kSkipShowSeconds.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The number of characters, and the wait before the first comes in, seconds.
    static constexpr int kCharacterCount = 5;
    static constexpr double kStoryStartSeconds = 1.5;
    /// A character enters from kSideDistance design points beside its place in kEnterSeconds, stays
    /// kStaySeconds, and leaves the same distance towards the side it came from in kLeaveSeconds.
    static constexpr float kSideDistance = 680.0f;
    static constexpr double kEnterSeconds = 1.0;
    static constexpr double kStaySeconds = 2.0;
    static constexpr double kLeaveSeconds = 1.0;
    /// The skip button pulses between these scales, each half taking kSkipPulseHalfSeconds, and hides again
    /// kSkipShowSeconds after the last tap that showed it.
    static constexpr float kSkipBigScale = 1.1f;
    static constexpr float kSkipSmallScale = 0.9f;
    static constexpr double kSkipPulseHalfSeconds = 1.0;
    static constexpr double kSkipShowSeconds = 3.0;
    /// Tag of the skip button's hide timer, which runs on the view.
    static constexpr int kSkipHideTag = 3021;

    /// The node files its build reads.
    static constexpr const char* kBackgroundFile = "juqing_bj.csb";
    static constexpr const char* kUIFile = "juqing.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    JuQingView() = default;
    ~JuQingView() override = default;

    /// Character k's turn (1 to kCharacterCount).
    void addRen(int k);
    /// The change to the customer choice, made once.
    void leaveStory();
    void showSkip();
};
