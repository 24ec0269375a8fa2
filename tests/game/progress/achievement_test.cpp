/*
 * Checks how a single total of points is turned into tiers, rewards, medals and progress displays.
 * The manager derives the current tier and the points already used up by completed tiers from that
 * total, and the views show the remainder against the tier's need. Some tests set the total
 * directly to reach a tier, while others add points the way the game does, which also saves them
 * and can bring up a medal popup. The views are timed, so the tests step the clock past a delay or
 * a lifetime before checking them.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/loading_bar.h"
#include "game/framework/list_icon_view.h"
#include "game/progress/achievement_manager.h"
#include "game/progress/achievement_open_view.h"
#include "game/progress/achievement_socre_view.h"
#include "game/progress/achievement_title_view.h"
#include "game/progress/achievement_view.h"
#include "game/stage/effect_layer.h"
#include "tests/game/progress/records_fixture.h"

namespace {

using testing_support::RecordsTest;

class AchievementTest : public RecordsTest {
protected:
    static AchievementManager* manager() { return AchievementManager::getInstance(); }
    // Replaces the total instead of adding to it, so cases can be run in any order, including
    // downwards.
    static void setPoints(int points) { manager()->setAchievementNum(points); }

    // Opens the panel through the button's own handler and gives it a second to come in. The
    // result is null if no panel is on the layer, so callers check it before use.
    AchievementView* openPanel() {
        ButtonLayer::getInstance()->onAchievement(nullptr);
        step(1);
        return onUiLayer<AchievementView>();
    }
    // Gives an empty string both when there is no child named "num" and when it is not a label, so
    // a broken layout shows up as a failed comparison instead of a crash.
    static std::string label(engine::Node* holder) {
        auto* text = dynamic_cast<engine::Label*>(holder->getChildByName("num"));
        return text != nullptr ? text->getString() : "";
    }
    // Accepts null, so the result of a failed lookup can be passed straight in.
    static std::string picture(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite != nullptr ? sprite->getPictureName() : "";
    }
};

TEST_F(AchievementTest, PointsClimbTheTiers) {
    struct Case {
        // The tier being worked on, the points that tier needs by itself, and the sum needed by
        // all tiers before it. With 95 points, tiers 1 and 2 have used 40 + 50 = 90, so tier 3 is
        // current with 5 of its 60.
        int points, id, need, passed;
    };
    // The twelve real tiers need 1170 points in all; the end row is never completed.
    for (const Case& c : {Case{0, 1, 40, 0}, Case{39, 1, 40, 0}, Case{40, 2, 50, 40}, Case{95, 3, 60, 90},
                          Case{489, 7, 100, 390}, Case{490, 8, 110, 490}, Case{1169, 12, 180, 990},
                          Case{1170, 13, 1000000000, 1170}, Case{INT_MAX, 13, 1000000000, 1170}}) {
        // The pairs 39 and 40, 489 and 490, and 1169 and 1170 sit on either side of a limit:
        // reaching the exact sum completes the tier. INT_MAX is more than 1170 + 1000000000, so it
        // shows that the search stops at the end row even when its need is met.
        setPoints(c.points);
        EXPECT_EQ(manager()->getNextAchievementID(), c.id) << c.points;
        EXPECT_EQ(manager()->getNextAchievementNum(), c.need) << c.points;
        EXPECT_EQ(manager()->getAchievementMaxNum(), c.passed) << c.points;
    }
}

TEST_F(AchievementTest, ARewardStaysLockedUntilItsTierIsCompleted) {
    // A reward is looked up by name and number together, and 0 means that no tier gives it: number
    // 4 of this chair belongs to tier 7, number 1 to none.
    EXPECT_EQ(manager()->getIsAchievenmentNode("icon_dressup_yizi", 4), 7);
    EXPECT_EQ(manager()->getIsAchievenmentNode("icon_dressup_yizi", 1), 0);
    engine::Node* chair = engine::Node::create();
    chair->setName("icon_dressup_yizi");
    chair->setTag(4);
    // Tiers 1 to 6 need 390 and tier 7 another 100, so 489 is one point short and 490 unlocks the
    // chair.
    setPoints(489);
    EXPECT_TRUE(manager()->getNodeIsLock(chair));
    setPoints(490);
    EXPECT_FALSE(manager()->getNodeIsLock(chair));
    chair->setName("icon_dressup_hat");
    // Even without points the item is free, because only items that some tier rewards can be
    // locked.
    setPoints(0);
    EXPECT_FALSE(manager()->getNodeIsLock(chair)) << "no tier rewards it";
}

TEST_F(AchievementTest, AddingPointsSavesThemWithoutOverflowAndIgnoresNegativeAmounts) {
    manager()->addAchievementNum(25, 0, 0, 0, 0);
    // Reads the store itself, not the manager. The default of -1 would show that nothing had been
    // saved.
    EXPECT_EQ(store().getIntegerForKey(LocalManager::kAchievementNumKey, -1), 25);
    manager()->addAchievementNum(-100, 0, 0, 0, 0);
    EXPECT_EQ(manager()->getAchievementNum(), 25);
    // Adding 100 here would pass the largest int by 95, so the total has to stop at INT_MAX
    // instead of wrapping to a negative number.
    setPoints(INT_MAX - 5);
    manager()->addAchievementNum(100, 0, 0, 0, 0);
    EXPECT_EQ(manager()->getAchievementNum(), INT_MAX);
}

TEST_F(AchievementTest, CompletingSeveralTiersAtOnceShowsOnlyTheLastMedalAfterAWhile) {
    // The first three tiers need 40 + 50 + 60 = 150. The 50 points left over do not complete the
    // fourth, so medal 3 is the last one earned.
    manager()->addAchievementNum(200, 0, 0, 0, 0);
    ASSERT_EQ(countOnUiLayer<AchievementOpenView>(), 1);
    AchievementOpenView* popup = onUiLayer<AchievementOpenView>();
    // The popup is already on the layer but stays hidden until the delay has passed, which is why
    // its presence and its visibility are checked separately.
    EXPECT_FALSE(popup->isVisible());
    step(AchievementManager::kMedalDelaySeconds + 0.05);
    EXPECT_TRUE(popup->isVisible());
    for (int tier = 1; tier <= 12; ++tier)
        EXPECT_EQ(child(popup->getUINode(), "chengjiu", tier)->isVisible(), tier == 3) << tier;
    EXPECT_EQ(timesPlayed("hecai.mp3"), 1);
    // The lifetime counts from the moment the popup shows, not from when it was created.
    step(AchievementOpenView::kLifeSeconds);
    EXPECT_EQ(onUiLayer<AchievementOpenView>(), nullptr) << "gone 5 s after it showed";
}

TEST_F(AchievementTest, ThePanelShowsTheCurrentTier) {
    struct Case {
        // The total, then the expected progress text, whether the "start" medal is visible (it is
        // hidden on the first tier), and the picture of the medal being worked towards.
        int points;
        const char* label;
        bool startShown;
        const char* end;
    };
    for (const Case& c : {Case{0, "0/40", false, "chengjiu/jiangzhang1.png"},
                          Case{40, "0/50", true, "chengjiu/jiangzhang2.png"},
                          Case{95, "5/60", true, "chengjiu/jiangzhang3.png"}}) {
        setPoints(c.points);
        AchievementView* panel = openPanel();
        ASSERT_NE(panel, nullptr);
        engine::Node* ui = panel->getUINode();
        EXPECT_EQ(label(ui), c.label) << c.points;
        EXPECT_EQ(ui->getChildByName("start")->isVisible(), c.startShown) << c.points;
        // Looks for the expected name inside the picture's name, so a folder in front of it does
        // not matter.
        EXPECT_NE(picture(ui->getChildByName("end")).find(c.end), std::string::npos) << c.points;
        // Grey medals cover the current tier and those after it. At 95 points the current tier is
        // 3, so the grey ones of tiers 1 and 2 are hidden.
        const int current = manager()->getNextAchievementID();
        for (engine::Node* grey : ui->getChildByName("chengjiu_hui")->getChildren())
            EXPECT_EQ(grey->isVisible(), grey->getTag() >= current) << c.points << " tier " << grey->getTag();
        // Takes the panel away so that the next round's lookup finds the newly opened one.
        UiLayer::getInstance()->removeChild(panel);
    }
}

TEST_F(AchievementTest, AMedalTapShowsItsRewardAndCloseTakesThePanelAway) {
    AchievementView* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    engine::Node* ui = panel->getUINode();
    EXPECT_TRUE(child(ui->getChildByName("reward"), "reward", 1)->isVisible()) << "tier 1 is chosen first";
    // Choosing another medal has to hide the reward shown before as well as show the new one, so
    // the loop below checks every reward.
    tapNode(child(ui->getChildByName("chengjiu"), "chengjiu", 5));
    for (engine::Node* reward : ui->getChildByName("reward")->getChildren())
        EXPECT_EQ(reward->isVisible(), reward->getTag() == 5);
    ASSERT_NE(ui->getChildByName(AchievementView::kSelectParticleName), nullptr);
    // The particle effect marks the chosen medal, so it has to sit exactly where that medal is.
    EXPECT_EQ(ui->getChildByName(AchievementView::kSelectParticleName)->getPosition(),
              child(ui->getChildByName("chengjiu"), "chengjiu", 5)->getPosition());
    EXPECT_EQ(timesPlayed("doudou.mp3"), 1);

    tap(engine::Vec2(5, 5));
    EXPECT_NE(onUiLayer<AchievementView>(), nullptr) << "a tap beside the buttons is swallowed, nothing else";
    tapNode(ui->getChildByName("close"));
    // Gives the panel time to leave; it is not expected to be gone at the moment of the tap.
    step(1);
    EXPECT_EQ(onUiLayer<AchievementView>(), nullptr);
}

TEST_F(AchievementTest, TheTitleBarEndsExactlyOnTheProgressAfterWrappingIntoANewTier) {
    // 80 % of tier 1, then 20 % of tier 2: the bar runs past 100 once and must end on 20, not short of it.
    setPoints(32);
    AchievementTitleView* title = AchievementTitleView::create();
    UiLayer::getInstance()->addChild(title);
    auto* bar = dynamic_cast<engine::LoadingBar*>(
        title->getUINode()->getChildByName(AchievementTitleView::kTitleName)->getChildByName("progress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 80);
    // The total becomes 32 + 18 = 50. Tier 1 takes 40 of it, leaving 10 of the 50 that tier 2
    // needs, which is 20 %.
    manager()->addAchievementNum(18, 100, 100, 0, 0);
    // Long enough for all the steps of the bar, with a little extra so that rounding in the clock
    // cannot leave the last one out.
    step(AchievementTitleView::kBarSteps * AchievementTitleView::kBarStepSeconds + 0.1);
    EXPECT_FLOAT_EQ(bar->getPercent(), 20);
    EXPECT_EQ(label(title->getUINode()->getChildByName(AchievementTitleView::kTitleName)), "10/50");
    EXPECT_EQ(timesPlayed("guzhang.mp3"), 1);
    step(3);
    EXPECT_GE(timesPlayed("doudou.mp3"), 1) << "the flying points landed";
}

// Each title bar registers itself with the manager when created, and the newest one wins. A bar
// that leaves may clear the registration only if it is still its own; otherwise the manager would
// lose the bar that is still on screen. The last one must clear it, or the manager would keep a
// pointer to a removed view.
TEST_F(AchievementTest, ANewerTitleBarKeepsItsRegistrationWhenAnOlderOneLeaves) {
    AchievementTitleView* first = AchievementTitleView::create();
    AchievementTitleView* second = AchievementTitleView::create();
    UiLayer::getInstance()->addChild(first);
    UiLayer::getInstance()->addChild(second);
    EXPECT_EQ(manager()->getAchievementTitleView(), second);
    UiLayer::getInstance()->removeChild(first);
    EXPECT_EQ(manager()->getAchievementTitleView(), second);
    UiLayer::getInstance()->removeChild(second);
    EXPECT_EQ(manager()->getAchievementTitleView(), nullptr);
}

TEST_F(AchievementTest, TheScorePopupAddsItsPointsAndLeavesAfterThreeSeconds) {
    AchievementSocreView* popup = AchievementSocreView::create();
    UiLayer::getInstance()->addChild(popup);
    // Only starts the delay; the points reach the manager when it has passed. The 45 points then
    // complete tier 1, which needs 40.
    popup->addAchievementNum(45);
    step(AchievementSocreView::kAddDelaySeconds + 0.05);
    EXPECT_EQ(manager()->getAchievementNum(), 45);
    EXPECT_EQ(manager()->getNextAchievementID(), 2);
    step(AchievementSocreView::kLifeSeconds);
    EXPECT_EQ(onUiLayer<AchievementSocreView>(), nullptr);
    EXPECT_EQ(manager()->getAchievementTitleView(), nullptr) << "its title bar left with it";
}

}  // namespace
