/*
 * Checks how MouseFinger turns a mouse pointer in a window of some size into one touch on a 720 x
 * 1280 game picture. A press inside the picture begins the touch, moves carry it on and the
 * release ends it; without a begun touch, move and release give an empty optional. The window size
 * goes in with every call.
 */
#include "desktop/mouse_finger.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using desktop::MouseFinger;
using engine::Size;
using engine::Vec2;
using Phase = engine::Event::TouchPhase;

const Size kGame{720, 1280};

// One pointer position and the game point it must give. At half size the scale is 360 / 720 = 0.5,
// so (36, 64) becomes x = 72 and, with y turned over, 1280 - 128 = 1152.
struct PointCase {
    const char* what;
    Size window;     // window points
    Vec2 pointer;    // window points, origin top-left, y down
    Vec2 gamePoint;  // game window pixels, origin bottom-left, y up
};

// Each window point is where the letterboxed picture shows that game point.
const PointCase kPointCases[] = {
    {"the game's own size, top-left corner", {720, 1280}, {0, 0}, {0, 1280}},
    {"the game's own size, centre", {720, 1280}, {360, 640}, {360, 640}},
    {"the game's own size, bottom-right corner", {720, 1280}, {720, 1280}, {720, 0}},
    {"half size", {360, 640}, {36, 64}, {72, 1152}},
    {"a landscape laptop screen, bars left and right: centre", {1920, 1080}, {960, 540}, {360, 640}},
    {"a landscape laptop screen: the picture's bottom-left corner", {1920, 1080}, {656.25f, 1080}, {0, 0}},
    {"a landscape laptop screen: the picture's top-right corner", {1920, 1080}, {1263.75f, 0}, {720, 1280}},
    {"a tall window, bars above and below: centre", {1080, 2400}, {540, 1200}, {360, 640}},
    {"a tall window: the picture's top edge", {1080, 2400}, {540, 240}, {360, 1280}},
    {"a tall window: a quarter in from the bottom-left", {1080, 2400}, {270, 1680}, {180, 320}},
};

TEST(MouseFingerTest, WindowPointsMapThroughTheLetterboxToTheGamePointsDrawnThere) {
    for (const PointCase& c : kPointCases) {
        MouseFinger finger(kGame);
        const std::optional<MouseFinger::Touch> down = finger.press(c.pointer, c.window);
        ASSERT_TRUE(down) << c.what;
        EXPECT_EQ(down->phase, Phase::Began) << c.what;
        EXPECT_NEAR(down->location.x, c.gamePoint.x, 1e-3) << c.what;
        EXPECT_NEAR(down->location.y, c.gamePoint.y, 1e-3) << c.what;
        const std::optional<MouseFinger::Touch> up = finger.release(c.pointer, c.window);
        ASSERT_TRUE(up) << c.what;
        EXPECT_EQ(up->phase, Phase::Ended) << c.what;
        EXPECT_NEAR(up->location.x, c.gamePoint.x, 1e-3) << c.what;
        EXPECT_NEAR(up->location.y, c.gamePoint.y, 1e-3) << c.what;
    }
}

TEST(MouseFingerTest, APressOnTheBarsStartsNoTouchAndItsDragAndReleaseGoNowhere) {
    // At 1920 x 1080 the scale is 1080 / 1280 = 0.84375 and the picture 607.5 wide, which leaves a
    // bar of 656.25 on each side; at 1080 x 2400 the scale is 1.5 and the bars are 240 high.
    const struct {
        const char* what;
        Size window;
        Vec2 pointer;
    } bars[] = {{"left bar", {1920, 1080}, {100, 540}},
                {"right bar", {1920, 1080}, {1800, 540}},
                {"top bar", {1080, 2400}, {540, 100}},
                {"bottom bar", {1080, 2400}, {540, 2300}}};
    for (const auto& c : bars) {
        MouseFinger finger(kGame);
        EXPECT_FALSE(finger.press(c.pointer, c.window)) << c.what;
        // The window's centre lies inside the picture, so an empty answer here comes from the
        // refused press and not from the pointer's place.
        EXPECT_FALSE(finger.move(Vec2(c.window.width / 2, c.window.height / 2), c.window)) << c.what;
        EXPECT_FALSE(finger.release(Vec2(c.window.width / 2, c.window.height / 2), c.window)) << c.what;
    }
}

TEST(MouseFingerTest, ATouchDraggedOntoTheBarsFollowsAtThePicturesEdge) {
    const Size window{1920, 1080};
    MouseFinger finger(kGame);
    ASSERT_TRUE(finger.press(Vec2(960, 540), window));
    const std::optional<MouseFinger::Touch> moved = finger.move(Vec2(10, 540), window);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->phase, Phase::Moved);
    // The pointer at x = 10 is in the left bar, so x is held at 0 while y still follows.
    EXPECT_FLOAT_EQ(moved->location.x, 0);
    EXPECT_NEAR(moved->location.y, 640, 1e-3);
    const std::optional<MouseFinger::Touch> up = finger.release(Vec2(1900, 1070), window);
    ASSERT_TRUE(up);
    // 1900 is past the picture's right edge, so x stops at 720; y is still inside and maps to
    // about 11.85.
    EXPECT_FLOAT_EQ(up->location.x, 720);
    EXPECT_NEAR(up->location.y, 1280 - 1070 / 0.84375f, 1e-2);
    EXPECT_FALSE(finger.move(Vec2(960, 540), window)) << "no touch after the release";
}

}  // namespace
