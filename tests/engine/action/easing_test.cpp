/*
 * Checks the easing curves as plain functions from progress to eased progress, with no node or
 * director involved. One table lists the curves whose two ends must be exact, another gives values
 * worked out by hand for points in between. The rate functions take a second argument, so small
 * wrappers fix it and give them the same signature as the rest.
 */
#include "engine/action/easing.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Curve {
    const char* name;
    float (*ease)(float);
};

float rateInSquare(float t) {
    return easing::rateIn(t, 2);
}
float rateInCube(float t) {
    return easing::rateIn(t, 3);
}
float rateOutSquare(float t) {
    return easing::rateOut(t, 2);
}

const Curve kCurves[] = {
    {"linear", easing::linear},       {"backIn", easing::backIn},
    {"backOut", easing::backOut},     {"exponentialOut", easing::exponentialOut},
    {"sineIn", easing::sineIn},       {"sineOut", easing::sineOut},
    {"sineInOut", easing::sineInOut}, {"elasticOut", easing::elasticOut},
    {"bounceOut", easing::bounceOut}, {"rateIn 2", rateInSquare},
    {"rateIn 3", rateInCube},         {"rateOut 2", rateOutSquare},
};

// Exact equality matters because a plain formula can miss the end: 1 - 2^(-10 t) gives 1 - 1/1024
// at t = 1, which would leave an eased action just short of its target.
TEST(Easing, EveryCurveStartsExactlyOnZeroAndEndsExactlyOnOne) {
    for (const Curve& curve : kCurves) {
        EXPECT_EQ(curve.ease(0.0f), 0.0f) << curve.name;
        EXPECT_EQ(curve.ease(1.0f), 1.0f) << curve.name;
    }
}

TEST(Easing, KnownValuesInside) {
    struct Case {
        const char* name;
        float (*ease)(float);
        float t;
        float expected;
    };
    // The expected values follow from the formulas: exponentialOut at 0.1 is 1 - 2^-1 = 0.5,
    // sineIn at 0.5 is 1 - cos(45 degrees), and rateOut 2 at 0.25 is the square root, 0.5. backOut
    // mirrors backIn, so their values at 0.5 add up to 1.
    const Case cases[] = {
        {"linear", easing::linear, 0.25f, 0.25f},
        // t^2 ((s + 1) t - s) with s = 1.70158: a wind-up below zero first.
        {"backIn", easing::backIn, 0.5f, -0.0876975f},
        {"backIn", easing::backIn, 0.9f, 0.5911720f},
        {"backOut", easing::backOut, 0.5f, 1.0876975f},
        {"exponentialOut", easing::exponentialOut, 0.1f, 0.5f},
        {"exponentialOut", easing::exponentialOut, 0.5f, 0.96875f},
        {"sineIn", easing::sineIn, 0.5f, 0.2928932f},
        {"sineOut", easing::sineOut, 0.5f, 0.7071068f},
        {"sineInOut", easing::sineInOut, 0.25f, 0.1464466f},
        {"sineInOut", easing::sineInOut, 0.5f, 0.5f},
        // 2^(-10 t) sin((t - 0.075) 2 pi / 0.3) + 1: on 1 at a quarter period, 1 + 1/64 at the half.
        {"elasticOut", easing::elasticOut, 0.075f, 1.0f},
        {"elasticOut", easing::elasticOut, 0.5f, 1.015625f},
        {"bounceOut", easing::bounceOut, 0.2f, 0.3025f},
        {"bounceOut", easing::bounceOut, 1 / 2.75f, 1.0f},
        {"bounceOut", easing::bounceOut, 0.5f, 0.765625f},
        {"bounceOut", easing::bounceOut, 0.8f, 0.94f},
        {"rateIn 2", rateInSquare, 0.5f, 0.25f},
        {"rateIn 3", rateInCube, 0.5f, 0.125f},
        {"rateOut 2", rateOutSquare, 0.25f, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.ease(c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
}

TEST(Easing, RateThatIsNotPositiveGivesNoEasing) {
    // As a plain power, a rate of 0 would turn 0.3 into 1; instead the progress comes back
    // unchanged.
    EXPECT_EQ(easing::rateIn(0.3f, 0), 0.3f);
    EXPECT_EQ(easing::rateOut(0.3f, -2), 0.3f);
}

}  // namespace
}  // namespace engine
