/*
 * Moves a MotionStreak node frame by frame and checks the trail it leaves, first by counting
 * points and then by reading pixels. Points are added as the node moves during steps, and they
 * fade with time, so the results depend on both distance and seconds. A missing picture must fall
 * back to the placeholder texture and be logged.
 */
#include "engine/scene/motion_streak.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/widget_scene.h"
#include "tests/support/log_capture.h"

namespace {

using engine::MotionStreak;
using engine::Vec2;

constexpr double kFrameSeconds = 1.0 / 60;

class MotionStreakTest : public widget_testing::WidgetScene {};

TEST_F(MotionStreakTest, LeavesPointsAMinimumSegmentApartThatFadeAway) {
    MotionStreak* streak = MotionStreak::create(1, 10, 8, engine::Color3B::white(), "spark.png");
    scene()->addChild(streak);
    step(kFrameSeconds);
    EXPECT_EQ(streak->getPointCount(), 1u);
    for (int frame = 1; frame <= 20; ++frame) {
        streak->setPosition(
            Vec2(5.0f * static_cast<float>(frame), 0));  // 5 a frame: a point every other frame
        step(kFrameSeconds);
    }
    // The node travelled 20 * 5 = 100 units with a point every 10, which makes 10 points plus the
    // first one. The 20 frames last a third of a second, too short for any to fade.
    EXPECT_EQ(streak->getPointCount(), 11u);
    step(1);
    EXPECT_EQ(streak->getPointCount(), 1u);  // the old points faded; the still node's place remains
}

TEST_F(MotionStreakTest, TheRibbonStaysWhereItWasDrawn) {
    MotionStreak* streak = MotionStreak::create(2, 1, 10, engine::Color3B::white(), "spark.png");
    streak->setPosition(Vec2(50, 100));
    scene()->addChild(streak);
    for (int frame = 0; frame <= 10; ++frame) {
        streak->setPosition(Vec2(50 + 10.0f * static_cast<float>(frame), 100));
        step(kFrameSeconds);
    }
    auto frame = drawFrame();
    // The node went from x = 50 to 150 at y = 100. The ribbon is 10 wide, so it covers y 95 to
    // 105: the midpoint is lit, while y 110 and x 200 lie outside.
    EXPECT_GT(pixelAt(*frame, 100, 100).r, 200);
    EXPECT_EQ(pixelAt(*frame, 100, 110).r, 0);
    EXPECT_EQ(pixelAt(*frame, 200, 100).r, 0);
}

TEST_F(MotionStreakTest, AMissingPictureShowsThePlaceholder) {
    testing_support::LogCapture log;
    MotionStreak* streak = MotionStreak::create(1, 1, 10, engine::Color3B::white(), "streak_missing.png");
    EXPECT_EQ(streak->getTexture(), engine::TextureCache::getInstance().getPlaceholderTexture());
    EXPECT_TRUE(log.contains("STREAK [streak_missing.png]"));
}

}  // namespace
