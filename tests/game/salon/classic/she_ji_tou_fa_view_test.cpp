/*
 * Checks the hairstyle design screen, where an untraced bubble opens a tracing pop-up and a traced
 * one chooses its hairstyle and leads on to hair making. Tests enter the screen themselves, so
 * that they can first set the traced flags and trophies it should meet. The tracing helpers build
 * on each other: open a bubble's pop-up, press the pen, move its tip over hit points, lift it.
 * Results are read from the bubbles, the flags in DataManager and the pixels of the card that
 * DrawManager holds, which outlives a single pop-up.
 */
#include "game/salon/classic/she_ji_tou_fa_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/loading_bar.h"
#include "game/framework/data_manager.h"
#include "game/framework/draw_manager.h"
#include "game/salon/classic/she_ji_tou_fa_hua_view.h"
#include "tests/game/salon/classic/design_ornament_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// The number of hit points in a design; the progress bar gains 100/7 percent for each.
constexpr int kHitPoints = 7;
/// Long enough for every bubble to have popped in (the last starts at 3 s).
constexpr double kBubblesInSeconds = 3.6;
/// Long enough for the pop-up to pop in and its pen to arrive.
constexpr double kPopupInSeconds = 1.1;
/// Long enough for a pop-up to pop out and leave.
constexpr double kPopupOutSeconds = 0.6;
/// The loading cover's whole timeline up to building the new screen.
constexpr double kCoverBuildSeconds = 1.35;

class SheJiTouFaViewTest : public salon_testing::DesignOrnamentTest {
protected:
    void SetUp() override {
        DesignOrnamentTest::SetUp();
        // A known earlier hairstyle, so that choosing design 3 shows up as a change.
        DataManager::getInstance()->setSelectTouFa(kEarlierHairstyle);
    }

    // Kept out of SetUp because the flags must be set before the screen is built. An ASSERT that
    // fails in here leaves only this helper, not the test that called it.
    void enterScreen() {
        enter(SCENE_HAIR_DESIGN);
        view_ = screenView<SheJiTouFaView>();
        ASSERT_NE(view_, nullptr);
        ASSERT_NE(view_->getUINode(), nullptr);
        step(kBubblesInSeconds);
    }

    engine::Node* bubble(int tag) const {
        return findByPath(view_->getUINode(), "paopao/#" + std::to_string(tag));
    }
    // Answers null once a closed pop-up has left the tree. popupChild and the helpers built on it
    // use the result unchecked, so they need an open pop-up.
    SheJiTouFaHuaView* popup() const {
        for (engine::Node* child : view_->getChildren()) {
            if (auto* found = dynamic_cast<SheJiTouFaHuaView*>(child)) return found;
        }
        return nullptr;
    }
    engine::Node* popupChild(const std::string& path) const { return findByPath(popup()->getUINode(), path); }
    engine::Node* pen() const { return popupChild("bi"); }
    engine::LoadingBar* bar() const { return dynamic_cast<engine::LoadingBar*>(popupChild("jindu/pro")); }
    std::vector<engine::Node*> hitPoints() const { return popupChild("hit")->getChildren(); }
    // Passed hit points are hidden but stay children, so the hidden ones count the progress and
    // the indexes of the others do not shift.
    int hiddenHitPoints() const {
        int hidden = 0;
        for (engine::Node* point : hitPoints()) hidden += point->isVisible() ? 0 : 1;
        return hidden;
    }

    /// Opens the tracing pop-up of a bubble and waits for it to settle.
    void openTracing(int tag) {
        tapNode(bubble(tag));
        ASSERT_NE(popup(), nullptr);
        step(kPopupInSeconds);
    }
    /// Puts the finger on the pen; answers how far the pen's tip lies from the finger.
    engine::Vec2 pressPen() {
        const engine::Vec2 finger = centreOf(pen());
        touchDown(finger);
        // The tip is set apart from the finger. Adding this difference to a wanted tip position
        // gives the place where the finger must go.
        return finger - popup()->getPenTip(finger);
    }
    /// With the pen held, moves its tip over the first `count` hit points, one move each.
    void passHitPoints(const engine::Vec2& tipOffset, int count) {
        const std::vector<engine::Node*> points = hitPoints();
        // count must not exceed the number of hit points, since the index is not checked.
        for (int i = 0; i < count; ++i) touchMove(centreOf(points[static_cast<std::size_t>(i)]) + tipOffset);
    }
    /// Traces a design: the pen over `count` hit points, then lifted.
    void trace(int count) {
        const engine::Vec2 offset = pressPen();
        passHitPoints(offset, count);
        // The lift happens over the last hit point but does not pass it: after trace(3) exactly
        // three are hidden. back() needs at least one point, so tests that remove them all lift
        // the finger themselves.
        touchUp(centreOf(hitPoints().back()) + offset);
    }
    static std::vector<unsigned char> cardPixels() {
        const engine::Image* card = DrawManager::getInstance()->getInitImageIcon("1/faxing0.png");
        // Copies the bytes, so that an earlier reading stays as it was while the pen changes the
        // card.
        return {card->getData(), card->getData() + card->getDataLen()};
    }

    static constexpr int kEarlierHairstyle = 1;
    SheJiTouFaView* view_ = nullptr;
};

TEST_F(SheJiTouFaViewTest, BuildsWithUntracedBubblesPoppingInAndTheNextButtonHidden) {
    // enterScreen is not used here, because its 3.6 s would run past the pop-in that this test
    // looks at first.
    enter(SCENE_HAIR_DESIGN);
    view_ = screenView<SheJiTouFaView>();
    ASSERT_NE(view_, nullptr);
    EXPECT_FALSE(nextVisible());
    for (int tag = 1; tag <= SheJiTouFaView::kDesignCount; ++tag) {
        ASSERT_NE(bubble(tag), nullptr) << tag;
        EXPECT_EQ(bubble(tag)->getOpacity(), SheJiTouFaView::kBubbleUntraced);
        EXPECT_EQ(bubble(tag)->getScaleX(), 0) << "waits for its pop-in";
    }
    engine::Node* character = findByPath(view_->getUINode(), "ren");
    ASSERT_NE(character, nullptr);
    EXPECT_LT(character->getPositionX(), 0) << "comes in from the mirror of her place";
    step(kBubblesInSeconds);
    EXPECT_GT(character->getPositionX(), 0);
    for (int tag = 1; tag <= SheJiTouFaView::kDesignCount; ++tag)
        EXPECT_FLOAT_EQ(bubble(tag)->getScaleX(), 1);
}

TEST_F(SheJiTouFaViewTest, ATracedDesignShowsOnItsBubbleOnALaterVisit) {
    // Set before entering, as if the design had been traced on an earlier visit.
    SheJiTouFaView::setIsDrawTouFa(4, true);
    enterScreen();
    auto* traced = dynamic_cast<engine::Sprite*>(bubble(4));
    ASSERT_NE(traced, nullptr);
    EXPECT_EQ(traced->getOpacity(), SheJiTouFaView::kBubbleTraced);
    EXPECT_EQ(traced->getPictureName(), "1/faxing_ui4.png");
    EXPECT_EQ(bubble(3)->getOpacity(), SheJiTouFaView::kBubbleUntraced);
}

TEST_F(SheJiTouFaViewTest, ADesignTracedToTheEndMarksItsBubbleAndItsFlag) {
    enterScreen();
    openTracing(2);
    EXPECT_EQ(popup()->getDesignNumber(), 2);
    EXPECT_FALSE(popupChild("jindu")->isVisible());
    // Taken before the pen goes down, as the reference for both the painted card and the one wiped
    // at the end.
    const std::vector<unsigned char> blank = cardPixels();

    const engine::Vec2 offset = pressPen();
    EXPECT_TRUE(popupChild("jindu")->isVisible()) << "the bar comes with the pen";
    passHitPoints(offset, kHitPoints);
    EXPECT_EQ(hiddenHitPoints(), kHitPoints);
    EXPECT_EQ(bar()->getPercent(), 100.0f) << "seven steps of 100/7 end at exactly 100";
    EXPECT_NE(cardPixels(), blank) << "the design shows under the pen";
    // All seven points are passed, yet the flag waits for the lift; moving alone never finishes a
    // design.
    EXPECT_FALSE(SheJiTouFaView::getIsDrawTouFa(2)) << "finished only when the pen is lifted";

    touchUp(centreOf(hitPoints().back()) + offset);
    EXPECT_TRUE(DataManager::getInstance()->getIsDrawTouFa2());
    auto* traced = dynamic_cast<engine::Sprite*>(bubble(2));
    EXPECT_EQ(traced->getOpacity(), SheJiTouFaView::kBubbleTraced);
    EXPECT_EQ(traced->getPictureName(), "1/faxing_ui2.png");
    // The pop-up is marked closed at once but stays in the tree while it pops out, so popup()
    // still finds it here and answers null only after the step.
    EXPECT_TRUE(popup()->getIsClose());
    step(kPopupOutSeconds);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(cardPixels(), blank) << "the card is blank again for the next pop-up";
    for (int tag : {1, 3, 4, 5, 6}) EXPECT_FALSE(SheJiTouFaView::getIsDrawTouFa(tag)) << tag;
}

TEST_F(SheJiTouFaViewTest, AnAbandonedTracingLeavesTheDesignUntracedAndStartsAfreshWhenReopened) {
    enterScreen();
    openTracing(5);
    const std::vector<unsigned char> blank = cardPixels();
    // Three of seven points leave four open, so the lift finishes nothing and the bar stands at 3
    // * 100/7, about 42.86 percent.
    trace(3);
    EXPECT_EQ(hiddenHitPoints(), 3);
    EXPECT_FALSE(SheJiTouFaView::getIsDrawTouFa(5)) << "released with hit points left";
    EXPECT_NEAR(bar()->getPercent(), 3 * SheJiTouFaHuaView::kHitStepPercent, 1e-4);
    step(0.6);
    EXPECT_FALSE(popupChild("jindu")->isVisible()) << "the bar leaves with the pen";

    // Effect counts run on from the start of the test, and earlier taps may have played the same
    // sound, so only the difference is checked.
    const int taps = effectCount("doudou.mp3");
    tapNode(popupChild("close"));
    EXPECT_EQ(effectCount("doudou.mp3"), taps + 1);
    step(kPopupOutSeconds);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(SheJiTouFaView::getIsDrawTouFa(5));
    EXPECT_EQ(bubble(5)->getOpacity(), SheJiTouFaView::kBubbleUntraced);

    // Hit points, bar and card must all be back at their start; anything kept from the first
    // attempt would let the design finish with fewer strokes.
    openTracing(5);
    EXPECT_EQ(hiddenHitPoints(), 0);
    EXPECT_EQ(bar()->getPercent(), 0.0f);
    EXPECT_FALSE(popupChild("jindu")->isVisible());
    EXPECT_EQ(cardPixels(), blank);
}

TEST_F(SheJiTouFaViewTest, APassedHitPointAddsNothingTheSecondTime) {
    enterScreen();
    openTracing(1);
    const engine::Vec2 offset = pressPen();
    passHitPoints(offset, 1);
    // The second move reaches a point that is already hidden, so the bar stays at one step, about
    // 14.29 percent.
    passHitPoints(offset, 1);
    EXPECT_EQ(hiddenHitPoints(), 1);
    EXPECT_NEAR(bar()->getPercent(), SheJiTouFaHuaView::kHitStepPercent, 1e-4);
}

TEST_F(SheJiTouFaViewTest, TheStrokeStartsUnderThePenTipNotUnderTheFinger) {
    enterScreen();
    openTracing(3);
    const engine::Vec2 finger = centreOf(pen());
    touchDown(finger);
    const engine::Vec2 tip = popup()->getPenTip(finger);
    // Shows that tip and finger lie clearly apart; otherwise the next check would also pass for a
    // stroke starting under the finger.
    EXPECT_GT(finger.x - tip.x, 1.0f);
    EXPECT_EQ(DrawManager::getInstance()->getLastPoint(), tip);
}

TEST_F(SheJiTouFaViewTest, APopupWithoutHitPointsFinishesAtTheFirstRelease) {
    enterScreen();
    openTracing(6);
    // With no points to pass, none is left open, so the condition for finishing holds from the
    // start and is met at the first lift.
    popupChild("hit")->removeAllChildren();
    const engine::Vec2 finger = centreOf(pen());
    touchDown(finger);
    touchUp(finger);
    EXPECT_TRUE(SheJiTouFaView::getIsDrawTouFa(6));
}

TEST_F(SheJiTouFaViewTest, APopupWithoutADesignNeverPaintsNorFinishes) {
    enterScreen();
    testing_support::LogCapture log;
    // Created directly instead of through a bubble, so it has no design number. The log capture
    // must exist before this, or an early message would be missed.
    SheJiTouFaHuaView* orphan = SheJiTouFaHuaView::create(view_);
    view_->addSUINode(orphan, ADD_UI_WHOLE);
    step(kPopupInSeconds);
    ASSERT_EQ(popup(), orphan);
    // Takes away the other reason for not finishing: without hit points a pop-up that has a design
    // ends at the first lift, so only the lacking design can hold this one back.
    popupChild("hit")->removeAllChildren();
    const std::vector<unsigned char> blank = cardPixels();
    const engine::Vec2 finger = centreOf(pen());
    touchDown(finger);
    touchMove(centreOf(popupChild("faxing")));
    touchUp(centreOf(popupChild("faxing")));
    // No drag copy means that the pen was never picked up, which is why the moves leave no paint.
    EXPECT_EQ(dragCopy(), nullptr);
    EXPECT_EQ(cardPixels(), blank);
    EXPECT_FALSE(orphan->getIsClose());
    for (int tag = 1; tag <= SheJiTouFaView::kDesignCount; ++tag)
        EXPECT_FALSE(SheJiTouFaView::getIsDrawTouFa(tag));
    EXPECT_TRUE(log.contains("no design 0"));
}

TEST_F(SheJiTouFaViewTest, TheOpenPopupTakesEveryTouchSoNoSecondBubbleOpens) {
    enterScreen();
    openTracing(1);
    // Bubble 4 is untraced, so a tap that got through to it would add a second pop-up.
    tapNode(bubble(4));
    int popups = 0;
    for (engine::Node* child : view_->getChildren())
        popups += dynamic_cast<SheJiTouFaHuaView*>(child) != nullptr;
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(popup()->getDesignNumber(), 1);
}

TEST_F(SheJiTouFaViewTest, ATracedBubbleChoosesItsHairstyleWinsTrophyOneAndAsksForHairMaking) {
    // Only a traced bubble chooses a hairstyle; an untraced one would open its pop-up instead.
    SheJiTouFaView::setIsDrawTouFa(3, true);
    enterScreen();
    tapNode(bubble(3));
    EXPECT_EQ(DataManager::getInstance()->getSelectTouFa(), 3);
    EXPECT_TRUE(trophyOpen(TrophyManager::kTrophyHairDesign));
    // The trophy just won is announced before the change goes through.
    EXPECT_TRUE(trophyPopupShown());
    // The wanted scene is noted while the current one stays, because the trophy's pop-up comes
    // first.
    EXPECT_EQ(ScreenManager::getInstance()->targetScene, SCENE_HAIR_MAKING);
    EXPECT_EQ(currentScene(), SCENE_HAIR_DESIGN);

    // Counted after the choosing tap, so that a further sound could only come from the second one.
    const int taps = effectCount("doudou.mp3");
    tapNode(bubble(3));
    EXPECT_EQ(effectCount("doudou.mp3"), taps) << "the screen is on its way out";
}

TEST_F(SheJiTouFaViewTest, ATracedBubbleLeadsToHairMakingOnceItsTrophyIsWon) {
    TrophyManager::getInstance()->onOpenTrophy(TrophyManager::kTrophyHairDesign);
    // Opening the trophy also leaves it marked as new. Clearing the mark makes it an old one, so
    // no announcement holds up the change.
    TrophyManager::getInstance()->setNewOpenTrophy(TrophyManager::kNoNewTrophy);
    SheJiTouFaView::setIsDrawTouFa(1, true);
    enterScreen();
    tapNode(bubble(1));
    EXPECT_EQ(DataManager::getInstance()->getSelectTouFa(), 1);
    EXPECT_FALSE(trophyPopupShown());
    EXPECT_EQ(currentScene(), SCENE_HAIR_MAKING);
    EXPECT_NE(cover(), nullptr) << "behind the loading cover";
    // currentScene already names the new scene, but the old view stays behind the cover until the
    // new screen is built.
    step(kCoverBuildSeconds);
    EXPECT_EQ(screenView<SheJiTouFaView>(), nullptr);
}

TEST_F(SheJiTouFaViewTest, BubblesWobbleRoundTheirHomesWithoutDrifting) {
    enter(SCENE_HAIR_DESIGN);
    view_ = screenView<SheJiTouFaView>();
    ASSERT_NE(view_, nullptr);
    std::vector<engine::Vec2> homes;
    // Homes are read before the first step, while no bubble has wobbled yet.
    for (int tag = 1; tag <= SheJiTouFaView::kDesignCount; ++tag) homes.push_back(bubble(tag)->getPosition());
    // A wobble may go kWobbleHalf along each axis, so the farthest allowed point is the corner of
    // that square.
    const float reach = std::hypot(float(SheJiTouFaView::kWobbleHalf), float(SheJiTouFaView::kWobbleHalf));
    float farthest = 0;
    // 1200 steps of 0.5 s make 600 s. A small error left by each wobble would add up over that
    // time and carry a bubble out of reach.
    for (int half = 0; half < 1200; ++half) {
        step(0.5);
        for (int tag = 1; tag <= SheJiTouFaView::kDesignCount; ++tag) {
            const engine::Vec2 away = bubble(tag)->getPosition() - homes[static_cast<std::size_t>(tag - 1)];
            farthest = std::max(farthest, std::hypot(away.x, away.y));
        }
    }
    // Without this, bubbles that never moved would pass the test as well.
    EXPECT_GT(farthest, 1.0f) << "they do wobble";
    EXPECT_LE(farthest, reach + 1e-3f);
}

}  // namespace
