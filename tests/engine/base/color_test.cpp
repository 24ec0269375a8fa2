/*
 * Checks that multiplying two colour channels gives a * b / 255 rounded to the nearest whole
 * number, so that 255 acts as one, 0 as zero, and results near a half go the right way.
 */
#include "engine/base/color.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorTest, AChannelThroughAnotherRoundsToTheNearest) {
    EXPECT_EQ(engine::multiplyChannel(255, 255), 255);
    EXPECT_EQ(engine::multiplyChannel(200, 255), 200) << "255 leaves the other value as it is";
    EXPECT_EQ(engine::multiplyChannel(0, 200), 0);
    EXPECT_EQ(engine::multiplyChannel(128, 128), 64);  // 16384 / 255 = 64.25
    EXPECT_EQ(engine::multiplyChannel(255, 128), 128);
    EXPECT_EQ(engine::multiplyChannel(1, 128), 1);  // 128 / 255 = 0.502, rounded up
    EXPECT_EQ(engine::multiplyChannel(1, 127), 0);  // 127 / 255 = 0.498, rounded down
}

}  // namespace
