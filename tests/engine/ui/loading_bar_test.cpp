/*
 * Checks how a loading bar clamps its percentage, which part of its picture it draws, and what it
 * falls back to when the picture is missing. The drawing test reads pixels back from a rendered
 * frame.
 */
#include "engine/ui/loading_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/ui/widget_scene.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Color4B;
using engine::LoadingBar;
using engine::Vec2;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

class LoadingBarTest : public widget_testing::WidgetScene {};

TEST_F(LoadingBarTest, PercentIsClampedToZeroToHundred) {
    struct Case {
        float given;
        float kept;
    };
    // NaN comes last on purpose of order: the bar still holds 100 from the case before, so a NaN
    // that was merely ignored would show up as 100 instead of 0.
    const Case cases[] = {{-10, 0},   {0, 0},     {100.0f / 7, 100.0f / 7},
                          {100, 100}, {150, 100}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    LoadingBar* bar = LoadingBar::create("bar.png");
    for (const Case& c : cases) {
        bar->setPercent(c.given);
        EXPECT_EQ(bar->getPercent(), c.kept) << "given " << c.given;
    }
}

TEST_F(LoadingBarTest, ShowsThatFractionOfThePictureFromItsEdge) {
    // The picture is 10 x 2: a red left half and a green right half. Scaled 10 times: 100 x 20 on the window.
    struct Case {
        LoadingBar::Direction direction;
        float percent;
        Color4B left, right;  // at the left and right quarter of the bar
    };
    // At 50 percent from the left the red half remains and the right half shows the black
    // background; from the right it is the green half that remains.
    const Case cases[] = {
        {LoadingBar::Direction::Left, 50, kRed, kBlack},
        {LoadingBar::Direction::Right, 50, kBlack, kGreen},
        {LoadingBar::Direction::Left, 100, kRed, kGreen},
        {LoadingBar::Direction::Right, 0, kBlack, kBlack},
    };
    for (const Case& c : cases) {
        LoadingBar* bar = LoadingBar::create("bar.png", c.percent);
        bar->setDirection(c.direction);
        bar->setScale(10);
        bar->setPosition(Vec2(100, 100));
        scene()->addChild(bar);
        // The bar is centred on x 100 and 100 wide, so it spans 50 to 150, and 75 and 125 are the
        // middles of its halves.
        auto frame = drawFrame();
        EXPECT_EQ(pixelAt(*frame, 75, 100), c.left) << static_cast<int>(c.direction) << " " << c.percent;
        EXPECT_EQ(pixelAt(*frame, 125, 100), c.right) << static_cast<int>(c.direction) << " " << c.percent;
        // Without this the bar would still be drawn in the next case's frame.
        bar->removeFromParent();
    }
}

TEST_F(LoadingBarTest, AMissingPictureShowsThePlaceholderAndSaysSo) {
    testing_support::LogCapture log;
    LoadingBar* bar = LoadingBar::create("no_such_bar.png", 50);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize().width, engine::TextureCache::kPlaceholderSidePixels);
    EXPECT_TRUE(log.containsAll({"LOADINGBAR [no_such_bar.png]", "placeholder"}));
}

}  // namespace
