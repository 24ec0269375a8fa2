/*
 * Plays the home screen on a simulated clock and reads the outcome from the node tree, the effect
 * and particle counts and the current scene. The fixture enters the screen before each test, and
 * the step calls of a test add up, so a wait is measured from where the step before it ended. Taps
 * go to nodes found by name under the view's UI node. Several moments are checked twice, shortly
 * before and shortly after they fall due.
 */
#include "game/salon/classic/home_view.h"

#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "game/framework/reader_manager.h"
#include "game/stage/screen_metrics.h"
#include "tests/game/salon/opening_fixture.h"

namespace {

constexpr float kTolerance = 1e-3f;
/// A little less and a little more than a wait, so that frame rounding cannot decide a test.
constexpr double kEarly = 0.05;
constexpr double kLate = 0.05;

class HomeViewTest : public salon_testing::OpeningTest {
protected:
    void SetUp() override {
        OpeningTest::SetUp();
        enter(SCENE_HOME);
        view_ = screenView<HomeView>();
        // A failed ASSERT in SetUp keeps the test body from running, so the tests use view_
        // without a null check.
        ASSERT_NE(view_, nullptr);
        ASSERT_NE(view_->getUINode(), nullptr);
    }

    engine::Node* ui(const char* name) const { return view_->getUINode()->getChildByName(name); }

    HomeView* view_ = nullptr;
};

TEST_F(HomeViewTest, BuildsTitleWithHiddenCommonAndTheNoticeStripOnTheBottomEdge) {
    ASSERT_NE(ui("start"), nullptr);
    ASSERT_NE(ui("title"), nullptr);
    ASSERT_NE(ui("common"), nullptr);
    EXPECT_FALSE(ui("common")->isVisible());
    ASSERT_NE(view_->getUIBgNode(), nullptr);

    const engine::Sprite* strip = nullptr;
    // The strip is known only by its type: the loop keeps the last sprite among the view's direct
    // children.
    for (engine::Node* child : view_->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) strip = sprite;
    }
    ASSERT_NE(strip, nullptr);
    EXPECT_NEAR(strip->getScaleX(),
                ScreenMetrics::getScreenSmallScale680_1024() * HomeView::kNoticeScaleShare, kTolerance);
    EXPECT_EQ(strip->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(strip->getPosition(), engine::Vec2(kWindowWidthPixels / 2, 0));
}

TEST_F(HomeViewTest, OpeningTimelineAfterOneSecondThenPulseAndWobble) {
    step(HomeView::kTimelineDelaySeconds - kEarly);
    EXPECT_EQ(view_->getUINode()->getActionByTag(ReaderManager::kTimelineTag), nullptr);
    step(kEarly + kLate);
    EXPECT_NE(view_->getUINode()->getActionByTag(ReaderManager::kTimelineTag), nullptr);

    // The pulse starts 2 s after the build; half a pulse later "start" has shrunk to 0.9.
    step(HomeView::kAnimateDelaySeconds - kLate - kEarly);
    EXPECT_NEAR(ui("start")->getScaleX(), 1, kTolerance);
    step(kEarly + HomeView::kPulseHalfSeconds);
    EXPECT_NEAR(ui("start")->getScaleX(), HomeView::kPulseSmallScale, 0.01f);
    // The title rests 5 s, then turns to -20 degrees in 0.1 s.
    step(HomeView::kWobbleRestSeconds + HomeView::kWobbleOutSeconds - HomeView::kPulseHalfSeconds);
    EXPECT_NEAR(ui("title")->getRotation(), -HomeView::kWobbleDegrees, 0.5f);
}

// A tap on "start" at these times after the build, before and after the pulse began, leaves the same way.
class HomeViewStartTest : public HomeViewTest, public ::testing::WithParamInterface<double> {};

TEST_P(HomeViewStartTest, StartLeadsToTheStoryOneSecondLater) {
    step(GetParam());
    tapNode(ui("start"));
    EXPECT_EQ(effectCount("click_btn.mp3"), 1);
    EXPECT_EQ(particleCount(), 1);
    EXPECT_TRUE(view_->getIsClose());

    step(HomeView::kStartLeaveSeconds - kEarly);
    EXPECT_EQ(currentScene(), SCENE_HOME);
    step(kEarly + kLate);
    EXPECT_EQ(currentScene(), SCENE_STORY);
    EXPECT_NE(cover(), nullptr) << "the story comes behind the loading cover";
}

// With the pulse starting at 2 s, 0.5 taps a resting button and 2.5 one that is changing size.
INSTANTIATE_TEST_SUITE_P(BeforeAndAfterThePulse, HomeViewStartTest, ::testing::Values(0.5, 2.5));

TEST_F(HomeViewTest, SecondTapBeforeTheSwitchDoesNothing) {
    step(0.5);
    tapNode(ui("start"));
    step(0.5);
    tapNode(ui("start"));
    EXPECT_EQ(effectCount("click_btn.mp3"), 1);
    EXPECT_EQ(particleCount(), 1);

    // The 0.5 s between the two taps is taken off, so this ends kLate after the switch due from
    // the first tap.
    step(HomeView::kStartLeaveSeconds - 0.5 + kLate);
    ASSERT_EQ(currentScene(), SCENE_STORY);
    LoadingView* first = cover();
    ASSERT_NE(first, nullptr);
    // A switch caused by the second tap would come 0.5 s after the first one; this wait goes past
    // it, and a new cover would have another address.
    step(HomeView::kStartLeaveSeconds);
    EXPECT_EQ(cover(), first) << "no second change";
}

TEST_F(HomeViewTest, TapBesideStartIsNotClaimed) {
    const engine::Vec2 start = centreOf(ui("start"));
    // One whole height from the centre is half a height beyond the edge. The content size is in
    // the UI node's units, hence the scale to window pixels.
    tap({start.x, start.y + ui("start")->getContentSize().height * view_->getUINode()->getScaleY()});
    EXPECT_FALSE(view_->getIsClose());
    step(HomeView::kStartLeaveSeconds + kLate);
    EXPECT_EQ(currentScene(), SCENE_HOME);
    EXPECT_EQ(effectCount("click_btn.mp3"), 0);
}

}  // namespace
