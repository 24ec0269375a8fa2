/*
 * Checks the arithmetic that fits a 720 by 1280 picture into an output of another shape, and that
 * chooses a first window size for a screen. Both keep the proportions by using one scale, the
 * smaller of the width and height ratios.
 */
#include "engine/render/letterbox.h"

#include <gtest/gtest.h>

namespace {

using engine::Letterbox;
using engine::Size;

TEST(LetterboxTest, ThePictureFitsAtOneScaleCentredBetweenBars) {
    // For 1920 by 1080 the height decides: 1080 / 1280 is 0.84375, the width becomes 607.5, and
    // half of the remaining 1312.5 is the 656.25 on each side. An output of zero size gives scale
    // 1 and the picture's own box.
    const struct {
        const char* what;
        Size output;
        float scale;
        engine::Rect box;
    } cases[] = {
        {"its own size", {720, 1280}, 1, {0, 0, 720, 1280}},
        {"a maximised laptop window: bars left and right",
         {1920, 1080},
         0.84375f,
         {656.25f, 0, 607.5f, 1080}},
        {"a tall window: bars above and below", {1080, 2400}, 1.5f, {0, 240, 1080, 1920}},
        {"twice the pixels of a high-density display", {1440, 2560}, 2, {0, 0, 1440, 2560}},
        {"no output yet", {0, 0}, 1, {0, 0, 720, 1280}},
    };
    for (const auto& c : cases) {
        const Letterbox box(Size(720, 1280), c.output);
        EXPECT_FLOAT_EQ(box.getScale(), c.scale) << c.what;
        EXPECT_FLOAT_EQ(box.getBox().origin.x, c.box.origin.x) << c.what;
        EXPECT_FLOAT_EQ(box.getBox().origin.y, c.box.origin.y) << c.what;
        EXPECT_FLOAT_EQ(box.getBox().size.width, c.box.size.width) << c.what;
        EXPECT_FLOAT_EQ(box.getBox().size.height, c.box.size.height) << c.what;
    }
}

TEST(LetterboxTest, ANewWindowKeepsTheGamesShapeAndFitsTheUsableArea) {
    const struct {
        const char* what;
        Size area;
        Size window;
    } cases[] = {
        {"a common laptop screen less its panel", {1920, 1040}, {549, 976}},
        {"a tall monitor with room to spare", {1440, 2520}, {720, 1280}},
        {"a narrow area", {400, 2000}, {384, 682}},
    };
    for (const auto& c : cases) {
        // The 16 by 64 margin comes off the area first. From 1920 by 1040 that leaves a height of
        // 976, and 720 * 976 / 1280 is 549. The narrow area leaves 384, whose height of 682.67 is
        // rounded down. A roomy screen does not enlarge the window.
        const Size window = engine::fitWindowToArea(Size(720, 1280), c.area, Size(16, 64));
        EXPECT_EQ(window, c.window) << c.what;
        EXPECT_LE(window.width + 16, c.area.width) << c.what;
        EXPECT_LE(window.height + 64, c.area.height) << c.what;
    }
}

}  // namespace
