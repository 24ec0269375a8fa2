/*
 * Checks the actions that change a node over time, by running them on real nodes and reading back
 * the property they drive. Table tests cover the middle and end of each kind, and the case of zero
 * duration, for single and composite actions. The later tests go deeper into opacity, which is
 * stored in whole steps and must be rounded and limited, and into rotation, where the direction of
 * the turn is chosen.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/ease_rate_curve.h"
#include "engine/action/fade_in.h"
#include "engine/action/fade_out.h"
#include "engine/action/fade_to.h"
#include "engine/action/jump_by.h"
#include "engine/action/jump_to.h"
#include "engine/action/move_by.h"
#include "engine/action/move_to.h"
#include "engine/action/repeat.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_by.h"
#include "engine/action/rotate_to.h"
#include "engine/action/scale_by.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/action/spawn.h"
#include "engine/action/tint_by.h"
#include "engine/action/tint_to.h"
#include "engine/base/ref_ptr.h"
#include "tests/engine/action/action_fixture.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using action_testing::ActionFixture;

enum class Reads { Position, Scale, Rotation, Opacity, Color };

// Turns the chosen property into a list of floats, so one table and one comparison serve
// properties with one, two or three components.
std::vector<float> read(const Node* node, Reads what) {
    switch (what) {
        case Reads::Position:
            return {node->getPositionX(), node->getPositionY()};
        case Reads::Scale:
            return {node->getScaleX(), node->getScaleY()};
        case Reads::Rotation:
            return {node->getRotation()};
        case Reads::Opacity:
            return {static_cast<float>(node->getOpacity())};
        case Reads::Color:
            return {static_cast<float>(node->getColor().r), static_cast<float>(node->getColor().g),
                    static_cast<float>(node->getColor().b)};
    }
    // Reached only for a value outside the enum; the empty list then fails the size check in
    // expectNear().
    return {};
}

void expectNear(const std::vector<float>& actual, const std::vector<float>& expected,
                const std::string& what) {
    // A failed ASSERT leaves this helper but not the calling test. It must come first, since the
    // loop indexes both lists by the size of one.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " [" << i << "]";
}

class IntervalActions : public ActionFixture {};

TEST_F(IntervalActions, HalfWayAndEndOfEachKindFromTheNodesStartingState) {
    // Expected values start from what prepare() sets. In the JumpTo case, half of three hops is
    // the top of the second: x = 20 and y = 10 + 30 = 40. ScaleBy multiplies, so (-1, 0.5) by 2
    // ends on (-2, 1) and passes (-1.5, 0.75). RotateBy adds without wrapping: 10 + 360 stays 370.
    // TintBy would take 200 to 300 and 260 in two channels, which are held at 255.
    struct Case {
        const char* name;
        std::function<void(Node*)> prepare;
        std::function<Action*()> make;  // one second long
        Reads reads;
        std::vector<float> half, end;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"MoveTo", [](Node* n) { n->setPosition(20, 0); },
         [] { return MoveTo::create(1, {100, 40}); }, Reads::Position, {60, 20}, {100, 40}},
        {"MoveBy", [](Node* n) { n->setPosition(5, 5); },
         [] { return MoveBy::create(1, {10, -20}); }, Reads::Position, {10, -5}, {15, -15}},
        {"JumpBy peaks at the middle of its one hop", [](Node*) {},
         [] { return JumpBy::create(1, {100, 0}, 50, 1); }, Reads::Position, {50, 50}, {100, 0}},
        {"JumpTo, middle of the second of three hops", [](Node* n) { n->setPosition(0, 10); },
         [] { return JumpTo::create(1, {40, 10}, 30, 3); }, Reads::Position, {20, 40}, {40, 10}},
        {"ScaleTo uniform", [](Node* n) { n->setScale(1, -1); },
         [] { return ScaleTo::create(1, 2); }, Reads::Scale, {1.5f, 0.5f}, {2, 2}},
        {"ScaleTo per axis, mirrored", [](Node*) {},
         [] { return ScaleTo::create(1, -1, 0.5f); }, Reads::Scale, {0, 0.75f}, {-1, 0.5f}},
        {"ScaleBy uniform keeps the mirror", [](Node* n) { n->setScale(-1, 0.5f); },
         [] { return ScaleBy::create(1, 2); }, Reads::Scale, {-1.5f, 0.75f}, {-2, 1}},
        {"ScaleBy per axis", [](Node* n) { n->setScale(2); },
         [] { return ScaleBy::create(1, 3, 0.5f); }, Reads::Scale, {4, 1.5f}, {6, 1}},
        {"RotateBy a full turn", [](Node* n) { n->setRotation(10); },
         [] { return RotateBy::create(1, 360); }, Reads::Rotation, {190}, {370}},
        {"RotateTo anticlockwise", [](Node*) {},
         [] { return RotateTo::create(1, -90); }, Reads::Rotation, {-45}, {-90}},
        {"FadeTo", [](Node* n) { n->setOpacity(0); },
         [] { return FadeTo::create(1, 100); }, Reads::Opacity, {50}, {100}},
        {"FadeIn", [](Node* n) { n->setOpacity(55); },
         [] { return FadeIn::create(1); }, Reads::Opacity, {155}, {255}},
        {"FadeOut", [](Node* n) { n->setOpacity(200); },
         [] { return FadeOut::create(1); }, Reads::Opacity, {100}, {0}},
        {"TintTo", [](Node* n) { n->setColor({200, 100, 0}); },
         [] { return TintTo::create(1, {100, 200, 50}); }, Reads::Color, {150, 150, 25}, {100, 200, 50}},
        {"TintBy stays within 0-255", [](Node* n) { n->setColor({200, 200, 200}); },
         [] { return TintBy::create(1, -100, 100, 60); }, Reads::Color, {150, 250, 230}, {100, 255, 255}},
    };
    // clang-format on
    for (const Case& c : cases) {
        startScene();
        Node* node = addNode();
        Node* copy = addNode();
        // Both nodes need the same starting state before their actions run, because the relative
        // kinds build their result on it.
        c.prepare(node);
        c.prepare(copy);
        Action* action = c.make();
        node->runAction(action);
        // Cloning an action already handed to a node must give one that plays from its own
        // beginning.
        copy->runAction(action->clone());
        step(0.5);
        expectNear(read(node, c.reads), c.half, std::string(c.name) + " half way");
        step(0.5);
        expectNear(read(node, c.reads), c.end, std::string(c.name) + " at the end");
        expectNear(read(copy, c.reads), c.end, std::string(c.name) + " clone at the end");
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(IntervalActions, ZeroDurationJumpsToTheEndInTheFirstFrame) {
    // There is no prepare step here, so the results build on a new node's defaults: position 0,
    // scale 1, rotation 0, opacity 255 and white. TintBy with (-55, 0, -255) therefore ends on
    // (200, 255, 0), and four repeats of a move by 1 end on x = 4.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        Reads reads;
        std::vector<float> end;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"MoveTo", [] { return MoveTo::create(0, {7, 8}); }, Reads::Position, {7, 8}},
        {"MoveBy", [] { return MoveBy::create(0, {-3, 4}); }, Reads::Position, {-3, 4}},
        {"JumpBy", [] { return JumpBy::create(0, {5, 0}, 10, 2); }, Reads::Position, {5, 0}},
        {"JumpTo", [] { return JumpTo::create(0, {0, 9}, 10, 1); }, Reads::Position, {0, 9}},
        {"ScaleTo", [] { return ScaleTo::create(0, 3, -2); }, Reads::Scale, {3, -2}},
        {"ScaleBy", [] { return ScaleBy::create(0, 0.5f); }, Reads::Scale, {0.5f, 0.5f}},
        {"RotateTo", [] { return RotateTo::create(0, 90); }, Reads::Rotation, {90}},
        {"RotateBy", [] { return RotateBy::create(0, -30); }, Reads::Rotation, {-30}},
        {"FadeTo", [] { return FadeTo::create(0, 1); }, Reads::Opacity, {1}},
        {"FadeOut", [] { return FadeOut::create(0); }, Reads::Opacity, {0}},
        {"TintTo", [] { return TintTo::create(0, Color3B::black()); }, Reads::Color, {0, 0, 0}},
        {"TintBy", [] { return TintBy::create(0, -55, 0, -255); }, Reads::Color, {200, 255, 0}},
        {"eased", [] { return EaseBackOut::create(MoveTo::create(0, {6, 0})); }, Reads::Position, {6, 0}},
        {"rate-eased", [] { return EaseIn::create(MoveTo::create(0, {0, 6}), 2); }, Reads::Position, {0, 6}},
        {"Sequence", [] { return Sequence::create({DelayTime::create(0), MoveBy::create(0, {1, 0}),
                                                   MoveBy::create(0, {1, 0})}); }, Reads::Position, {2, 0}},
        {"Spawn", [] { return Spawn::create({MoveTo::create(0, {3, 0}), DelayTime::create(0)}); },
         Reads::Position, {3, 0}},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0, {1, 0}), 4); }, Reads::Position, {4, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        startScene();
        Node* node = addNode();
        Action* action = node->runAction(c.make());
        ASSERT_NE(action, nullptr) << c.name;
        // Eased and composite actions must report zero as well, which they derive from the actions
        // inside them.
        EXPECT_EQ(action->getDuration(), 0) << c.name;
        // A single frame has to be enough, even for the composites, whose parts all start and end
        // within it.
        frames(1);
        expectNear(read(node, c.reads), c.end, c.name);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(IntervalActions, FadeToEndsExactlyOnItsTarget) {
    struct Case {
        // Plain ints rather than bytes, because a std::uint8_t sent to a stream prints as a
        // character and would garble the failure messages.
        int from, to;
    };
    const Case cases[] = {{255, 0},   {253, 0}, {0, 1},    {100, 1}, {0, 100},
                          {255, 100}, {0, 255}, {37, 255}, {2, 1}};
    // At 1/60 s a frame these take 30, 21 and 20 frames, and the last is shorter than one frame.
    // Progress summed from such steps need not land exactly on 1, yet the final opacity must.
    const double durations[] = {0.5, 0.35, 1.0 / 3, 0.01};
    for (const Case& c : cases) {
        for (double seconds : durations) {
            startScene();
            Node* node = addNode();
            Node* eased = addNode();
            node->setOpacity(static_cast<std::uint8_t>(c.from));
            eased->setOpacity(static_cast<std::uint8_t>(c.from));
            node->runAction(FadeTo::create(seconds, static_cast<std::uint8_t>(c.to)));
            // EaseBackIn first runs backwards: at half time its progress is about -0.088, so a
            // fade from 255 to 0 would ask for about 277. Passing through such values must not
            // disturb the end.
            eased->runAction(EaseBackIn::create(FadeTo::create(seconds, static_cast<std::uint8_t>(c.to))));
            step(seconds);
            EXPECT_EQ(node->getOpacity(), c.to) << c.from << " -> " << c.to << " in " << seconds << " s";
            EXPECT_EQ(eased->getOpacity(), c.to) << "eased " << c.from << " -> " << c.to << " in " << seconds;
        }
    }
}

// Rounded, never truncated; eased progress past the ends is kept within 0-255 only.
TEST_F(IntervalActions, FadeRoundsToTheNearestOpacity) {
    Node* node = addNode();
    node->setOpacity(0);
    // The test drives this action by hand instead of giving it to the node, so the RefPtr is what
    // holds it.
    RefPtr<FadeTo> fade = FadeTo::create(1, 3);
    // Must come before update(), which needs the target and the opacity it starts from.
    fade->startWithTarget(node);
    // With a fade from 0 to 3 the exact value is 3t: 0.49 gives 1.47 and rounds to 1, 0.5 gives
    // 1.5 and rounds up to 2. Outside the normal range, 1.5 gives 4.5 and so 5, past the target,
    // while -0.6 and 300 are held at 0 and 255.
    const struct {
        float t;
        int opacity;
    } cases[] = {{0.17f, 1}, {0.49f, 1}, {0.5f, 2}, {0.83f, 2},
                 {0.84f, 3}, {-0.2f, 0}, {1.5f, 5}, {100.0f, 255}};
    for (const auto& c : cases) {
        fade->update(c.t);
        EXPECT_EQ(node->getOpacity(), c.opacity) << "t = " << c.t;
    }
    fade->stop();
}

TEST_F(IntervalActions, RotateToTurnsTheShortWayAndAHalfTurnClockwise) {
    // The turn is the difference with whole turns taken out, kept above -180 and up to 180. From
    // 720 to 30 the difference is -690, and two full turns more make it 30. From 0 to -180 both
    // ways are equally long, and the clockwise one, +180, is chosen.
    const struct {
        float from, to, turn;
    } cases[] = {
        {0, 180, 180},  {180, 360, 180}, {0, -180, 180}, {90, -90, 180}, {-90, 90, 180}, {350, 10, 20},
        {10, 350, -20}, {0, 270, -90},   {720, 30, 30},  {45, 45, 0},    {0, 540, 180},  {30, -330, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(RotateTo::shortestTurn(c.from, c.to), c.turn) << c.from << " -> " << c.to;
        startScene();
        Node* node = addNode();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(0.25, c.to));
        step(0.25);
        // The node ends on its start plus the turn, not on the number asked for: 350 to 10
        // finishes at 370, and 0 to 270 at -90.
        EXPECT_FLOAT_EQ(node->getRotation(), c.from + c.turn) << c.from << " -> " << c.to;
    }
}

TEST_F(IntervalActions, RotatingTo180Then360AndBackTo0SpinsOnClockwise) {
    Node* node = addNode();
    // One lap takes 2 s. The callback that sets the rotation back to 0 takes no time, so it falls
    // in the same frame in which the second turn reaches 360.
    node->runAction(
        RepeatForever::create(Sequence::create({RotateTo::create(1, 180), RotateTo::create(1, 360),
                                                CallFunc::create([node] { node->setRotation(0); })})));
    // Each frame the spin must move on clockwise by one frame's share (180 degrees a second), never back.
    const float perFrame = 180.0f / 60;
    float previous = node->getRotation();
    float total = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        frames(1);
        float turned = node->getRotation() - previous;
        // In the frame that resets the angle the reading drops from 357 to 0, a difference of
        // -357; adding 360 gives the true share of 3 degrees. A real step backwards would come out
        // near 360 and fail the check.
        if (turned < 0) turned += 360;
        EXPECT_NEAR(turned, perFrame, 1e-3f) << "frame " << frame;
        total += turned;
        previous = node->getRotation();
    }
    // 240 frames are 4 s, or two full laps.
    EXPECT_NEAR(total, 720, 1e-2f);
}

}  // namespace
}  // namespace engine
