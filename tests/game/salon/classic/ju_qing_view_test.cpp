/*
 * Follows the story screen from its opening wait through the characters' turns to the customer
 * choice, and checks how taps show and use the skip button. The fixture notes each character's
 * resting place, against which the tests measure entrances and exits. Time runs only through step,
 * so each test's waits add up to a position in the story. Where two causes could change the
 * screen, the cover's address tells whether it happened once.
 */
#include "game/salon/classic/ju_qing_view.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/salon/opening_fixture.h"

namespace {

constexpr double kEarly = 0.05;
constexpr double kLate = 0.05;
constexpr float kPlaceTolerance = 0.5f;
/// When the story ends without a tap: the wait, then five turns of 4 s.
constexpr double kStorySeconds = 21.5;
// Five turns take 20 s, which leaves 1.5 s of kStorySeconds for the wait before the first one.
constexpr double kTurnSeconds = 4.0;

class JuQingViewTest : public salon_testing::OpeningTest {
protected:
    void SetUp() override {
        OpeningTest::SetUp();
        enter(SCENE_STORY);
        view_ = screenView<JuQingView>();
        ASSERT_NE(view_, nullptr);
        ASSERT_NE(view_->getUINode(), nullptr);
        for (int k = 1; k <= JuQingView::kCharacterCount; ++k) {
            ASSERT_NE(ren(k), nullptr) << k;
            // Read before a test steps the clock, because the entrances and exits move the
            // characters away from these places. Character k is stored at index k - 1.
            places_[k - 1] = ren(k)->getPosition();
        }
        ASSERT_NE(skip(), nullptr);
    }

    engine::Node* ren(int k) const { return view_->getUINode()->getChildByName("ren" + std::to_string(k)); }
    engine::Node* skip() const { return view_->getUINode()->getChildByName("skip"); }
    int visibleCharacters() const {
        int count = 0;
        for (int k = 1; k <= JuQingView::kCharacterCount; ++k) count += ren(k)->isVisible() ? 1 : 0;
        return count;
    }

    JuQingView* view_ = nullptr;
    engine::Vec2 places_[JuQingView::kCharacterCount];
};

TEST_F(JuQingViewTest, BuildsWithEveryoneHiddenAndEndsInTheChoiceAfterTwentyOneAndAHalfSeconds) {
    EXPECT_EQ(visibleCharacters(), 0);
    EXPECT_FALSE(skip()->isVisible());
    step(kStorySeconds - kEarly);
    EXPECT_EQ(currentScene(), SCENE_STORY);
    step(kEarly + kLate);
    EXPECT_EQ(currentScene(), SCENE_CHOOSE_CUSTOMER);
    EXPECT_NE(cover(), nullptr);
}

// Each character in turn: coming from its side early in its turn, in place after its entrance, back on the
// same side and hidden once the next one plays.
TEST_F(JuQingViewTest, CharactersTakeTurnsFromTheirSides) {
    // The sign of the side each character comes from: 1 for greater x, -1 for smaller. Multiplying
    // an offset by it makes the distance positive for both sides, so one comparison serves all
    // five.
    const float sides[] = {1, -1, -1, -1, 1};
    constexpr double kIntoTurn = 0.1;
    constexpr double kInPlace = 1.5;
    step(JuQingView::kStoryStartSeconds - kEarly);
    EXPECT_EQ(visibleCharacters(), 0);
    step(kEarly + kIntoTurn);
    // Each pass begins 0.1 s into the turn of character k.
    for (int k = 1; k <= JuQingView::kCharacterCount; ++k) {
        SCOPED_TRACE("ren" + std::to_string(k));
        const engine::Vec2 place = places_[k - 1];
        ASSERT_TRUE(ren(k)->isVisible());
        EXPECT_EQ(visibleCharacters(), 1);
        EXPECT_GT((ren(k)->getPosition().x - place.x) * sides[k - 1], JuQingView::kSideDistance / 2);
        step(kInPlace - kIntoTurn);
        EXPECT_NEAR(ren(k)->getPosition().x, place.x, kPlaceTolerance);
        EXPECT_NEAR(ren(k)->getPosition().y, place.y, kPlaceTolerance);
        // From 1.5 s into this turn, 4 - 1.5 + 0.1 = 2.6 s lead to 0.1 s into the next one, which
        // restores the loop's starting point.
        step(kTurnSeconds - kInPlace + kIntoTurn);
        // After the fifth turn the clock is past the story's end, so there is no next character
        // and the exit is not checked.
        if (k < JuQingView::kCharacterCount) {
            EXPECT_FALSE(ren(k)->isVisible());
            EXPECT_NEAR(ren(k)->getPosition().x, place.x + sides[k - 1] * JuQingView::kSideDistance,
                        kPlaceTolerance);
        }
    }
}

TEST_F(JuQingViewTest, TapDuringTheWaitShowsSkipAndTheStoryStillStartsOnTime) {
    step(0.5);
    tap({10, 10});
    EXPECT_TRUE(skip()->isVisible());
    EXPECT_EQ(currentScene(), SCENE_STORY);
    // The half second before the tap counts towards the wait; a tap that restarted or cut short
    // the story would break one of the next two checks.
    step(JuQingView::kStoryStartSeconds - 0.5 - kEarly);
    EXPECT_EQ(visibleCharacters(), 0);
    step(kEarly + kLate);
    EXPECT_TRUE(ren(1)->isVisible());
}

TEST_F(JuQingViewTest, EachTapRestartsTheSkipTimer) {
    tap({10, 10});
    step(2.0);
    tap({10, 10});
    step(2.0);
    tap({10, 10});
    // The taps fall at 0, 2 and 4 s, so the button is due to go at 7 s. A timer left over from the
    // first or second tap would hide it at 3 or 5 s, before this check at 6.95 s.
    step(JuQingView::kSkipShowSeconds - kEarly);
    EXPECT_TRUE(skip()->isVisible()) << "3 s after the last tap, not the first";
    step(kEarly + kLate);
    EXPECT_FALSE(skip()->isVisible());
    EXPECT_EQ(currentScene(), SCENE_STORY);
}

TEST_F(JuQingViewTest, TapOnHiddenSkipOnlyShowsItAndASecondTapLeaves) {
    // The place is taken while the button is still hidden, so both taps hit the same spot and only
    // its visibility differs.
    const engine::Vec2 where = centreOf(skip());
    tap(where);
    EXPECT_TRUE(skip()->isVisible());
    EXPECT_EQ(currentScene(), SCENE_STORY);
    step(0.5);
    tap(where);
    EXPECT_EQ(currentScene(), SCENE_CHOOSE_CUSTOMER);
    EXPECT_NE(cover(), nullptr);
}

TEST_F(JuQingViewTest, SkipJustBeforeTheEndChangesScreenOnce) {
    // Pressed 0.2 s before the end, while the old screen is still up behind the cover.
    step(kStorySeconds - 0.3);
    // At 21.2 s this tap only shows the button; the one 0.1 s later presses it.
    tap(centreOf(skip()));
    step(0.1);
    tap(centreOf(skip()));
    ASSERT_EQ(currentScene(), SCENE_CHOOSE_CUSTOMER);
    LoadingView* first = cover();
    ASSERT_NE(first, nullptr);
    // Goes from 21.3 s to 21.55 s, just past the moment when the story would have ended by itself.
    step(0.25);
    EXPECT_EQ(cover(), first) << "the story's own end made no second change";
}

}  // namespace
