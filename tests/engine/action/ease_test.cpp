/*
 * Checks that an ease bends the progress of the action it wraps and still finishes on that
 * action's target. The main test goes through a table that pairs the factory of each ease with the
 * plain curve function it should follow, and compares node positions with the curve's value. Two
 * further tests cover a curve that passes its target on the way and the fallbacks for bad
 * arguments.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/ease_curve.h"
#include "engine/action/ease_rate_curve.h"
#include "engine/action/easing.h"
#include "engine/action/move_to.h"
#include "engine/action/scale_to.h"
#include "tests/engine/action/action_fixture.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using action_testing::ActionFixture;

class Eases : public ActionFixture {};

// Binds the exponent, so that the two-argument rate function fits the plain float-to-float pointer
// in the case table.
float rateInSquare(float t) {
    return easing::rateIn(t, 2);
}
float rateOutCube(float t) {
    return easing::rateOut(t, 3);
}

TEST_F(Eases, EachEaseShowsItsInnerActionAtTheEasedProgressAndEndsOnTheTarget) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        float (*curve)(float);
    };
    const std::vector<Case> cases = {
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, easing::backIn},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, easing::backOut},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); },
         easing::exponentialOut},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, easing::sineIn},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, easing::sineOut},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, easing::sineInOut},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, easing::elasticOut},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, easing::bounceOut},
        {"EaseIn 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, rateInSquare},
        {"EaseOut 3", [](ActionInterval* a) { return EaseOut::create(a, 3); }, rateOutCube},
    };
    const float distance = 100;
    for (const Case& c : cases) {
        // A new scene for each case keeps nodes and actions of the previous one from running on.
        startScene();
        Node* node = addNode();
        Node* copy = addNode();
        ActionInterval* ease = c.wrap(MoveTo::create(1, {distance, 0}));
        ASSERT_NE(ease, nullptr) << c.name;
        EXPECT_DOUBLE_EQ(ease->getDuration(), 1) << c.name;
        node->runAction(ease);
        // The clone is taken before any time passes, so both nodes run the whole second side by
        // side.
        copy->runAction(ease->clone());
        step(0.25);
        EXPECT_NEAR(node->getPositionX(), distance * c.curve(0.25f), 1e-3f) << c.name;
        EXPECT_NEAR(copy->getPositionX(), distance * c.curve(0.25f), 1e-3f) << c.name << " clone";
        step(0.75);
        // Compared without tolerance: the last step must put the node on the target itself, not on
        // a rounded curve value near it.
        EXPECT_EQ(node->getPositionX(), distance) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(Eases, BackOutOvershootsTheTargetBeforeSettling) {
    Node* node = addNode();
    node->runAction(EaseBackOut::create(ScaleTo::create(0.5, 1.2f)));
    float largest = 0;
    // Sampling after each of the 30 frames catches the peak, which one 0.5 s step would hide. At
    // frame 15 the curve is at about 1.088, so a scale going from 1 to 1.2 reads about 1.2175.
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        largest = std::max(largest, node->getScale());
    }
    EXPECT_GT(largest, 1.2f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.2f);
}

TEST_F(Eases, BadInputIsLoggedWithASafeFallback) {
    testing_support::LogCapture log;
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
    EXPECT_TRUE(log.containsAll({"ACTION", "no action to ease"}));

    Node* node = addNode();
    // A rate of -1 is replaced by 1, which leaves progress unchanged: a quarter of the way to 100
    // is 25.
    auto* ease = EaseIn::create(MoveTo::create(1, {100, 0}), -1);
    EXPECT_TRUE(log.containsAll({"ACTION", "rate", "linear"}));
    EXPECT_FLOAT_EQ(ease->getRate(), 1);
    node->runAction(ease);
    step(0.25);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
}

}  // namespace
}  // namespace engine
