/*
 * Checks the customer choice screen: a tap stores the customer's number in DataManager, moves the
 * tick to that customer and brings in the next button. The fixture stores an earlier choice before
 * entering, so a test can tell an untouched value from a new one. Ticks are gathered as a list of
 * tags, which shows in one comparison both who is ticked and that nobody else is.
 */
#include "game/salon/classic/xuan_ze_gu_ke_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/framework/data_manager.h"
#include "game/framework/reader_manager.h"
#include "tests/game/salon/opening_fixture.h"

namespace {

constexpr float kTolerance = 1e-3f;
/// Long enough for the swell and the squash to end.
constexpr double kEffectsSeconds = 0.5;

class XuanZeGuKeViewTest : public salon_testing::OpeningTest {
protected:
    void SetUp() override {
        OpeningTest::SetUp();
        // Must come before enter, so that the screen is built with a choice already stored.
        DataManager::getInstance()->setSelectGuKe(kEarlierChoice);
        enter(SCENE_CHOOSE_CUSTOMER);
        view_ = screenView<XuanZeGuKeView>();
        ASSERT_NE(view_, nullptr);
        ASSERT_NE(view_->getUINode(), nullptr);
        // tick and ticked use the customers unchecked, so all three must exist before a test runs.
        for (int tag = 1; tag <= 3; ++tag) ASSERT_NE(customer(tag), nullptr) << tag;
    }

    engine::Node* customer(int tag) const {
        for (engine::Node* child : view_->getUINode()->getChildren()) {
            // The customers share one name and differ only in their tag, so a lookup by name alone
            // could not tell them apart.
            if (child->getName() == "guke" && child->getTag() == tag) return child;
        }
        return nullptr;
    }
    engine::Node* tick(int tag) const { return customer(tag)->getChildByName("duigou"); }
    std::vector<int> ticked() const {
        std::vector<int> tags;
        for (int tag = 1; tag <= 3; ++tag) {
            if (tick(tag)->isVisible()) tags.push_back(tag);
        }
        return tags;
    }
    static int chosen() { return DataManager::getInstance()->getSelectGuKe(); }

    static constexpr int kEarlierChoice = 2;
    XuanZeGuKeView* view_ = nullptr;
};

TEST_F(XuanZeGuKeViewTest, StartsWithoutTicksOrNextButtonAndKeepsTheEarlierChoice) {
    EXPECT_TRUE(ticked().empty());
    EXPECT_FALSE(nextVisible());
    EXPECT_EQ(chosen(), kEarlierChoice);
    EXPECT_NE(view_->getUINode()->getActionByTag(ReaderManager::kTimelineTag), nullptr)
        << "the looping timeline";
}

TEST_F(XuanZeGuKeViewTest, ChoosingMarksTheCustomerAndShowsNext) {
    step(1.0);
    tapNode(customer(1));
    EXPECT_EQ(chosen(), 1);
    EXPECT_EQ(ticked(), std::vector<int>{1});
    EXPECT_TRUE(nextVisible());
    EXPECT_EQ(effectCount("doudou.mp3"), 1);
    EXPECT_EQ(effectCount("lingling.mp3"), 1) << "the next button's chime";
    // Looks at the middle of the swell; after the longer step that follows, the customer is back
    // at its normal size.
    step(0.2);
    EXPECT_GT(customer(1)->getScaleX(), 1.1f) << "the swell";
    step(kEffectsSeconds);
    EXPECT_NEAR(customer(1)->getScaleX(), 1, kTolerance);
    EXPECT_NEAR(tick(1)->getScaleX(), XuanZeGuKeView::kTickScale, kTolerance);
    EXPECT_NEAR(tick(1)->getScaleY(), XuanZeGuKeView::kTickScale, kTolerance);
}

TEST_F(XuanZeGuKeViewTest, ChangingTheChoiceMovesTheTick) {
    tapNode(customer(1));
    // Lets the first customer's effects end before the choice changes.
    step(kEffectsSeconds);
    tapNode(customer(3));
    EXPECT_EQ(chosen(), 3);
    EXPECT_EQ(ticked(), std::vector<int>{3});
    EXPECT_TRUE(nextVisible());
    EXPECT_EQ(effectCount("doudou.mp3"), 2);
    EXPECT_EQ(effectCount("lingling.mp3"), 1) << "no second chime while the button shows";
}

TEST_F(XuanZeGuKeViewTest, SameCustomerTwiceKeepsTheTickAndSwellsAgain) {
    // Customer 2 is also the stored earlier choice, so the tick must come from the tap itself and
    // not from a changed number.
    tapNode(customer(2));
    step(kEffectsSeconds);
    tapNode(customer(2));
    EXPECT_EQ(ticked(), std::vector<int>{2});
    // The first swell ended during the wait above, so a scale over 1.1 can only belong to the
    // second.
    step(0.2);
    EXPECT_GT(customer(2)->getScaleX(), 1.1f);
    EXPECT_EQ(chosen(), 2);
}

TEST_F(XuanZeGuKeViewTest, TapOnNothingChangesNothing) {
    // A point near the corner, away from the customers.
    tap({5, 5});
    EXPECT_TRUE(ticked().empty());
    EXPECT_FALSE(nextVisible());
    EXPECT_EQ(chosen(), kEarlierChoice);
    EXPECT_EQ(effectCount("doudou.mp3"), 0);
}

}  // namespace
