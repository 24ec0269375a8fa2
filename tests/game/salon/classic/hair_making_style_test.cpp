// The styling phase and the six hairstyles of the hair-making screen.

#include <gtest/gtest.h>

#include <vector>

#include "engine/action/action.h"
#include "engine/scene/sprite.h"
#include "engine/ui/loading_bar.h"
#include "game/framework/effect_manager.h"
#include "game/salon/classic/zhi_zuo_tou_fa_fa_xing_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_ran_fa_view.h"
#include "tests/game/salon/classic/hair_making_fixture.h"

namespace {

using Style = ZhiZuoTouFaZhiZuoView;
using Bar = ZhiZuoTouFaZhiZuoToolView;

// Drives the styling phase from the skipped wash to the dye view and checks the steps, the ironing
// bar, the guide paths, the tools and the style card. Most tests start through `startStyle`, then
// pick up the shown tool, work on a target and release it, reading the step after each action.
// Opacity carries the progress: a curl fades from 255 to 0, and a path point goes from 1 to 255
// once marked. Some tests call `onChangeStep` directly to reach a step without playing the ones
// before it.
class HairMakingStyleTest : public salon_testing::HairMakingTest {
protected:
    // Enters as customer 1 and waits out the start delay, so on return the first tool has flown in
    // and can be picked up.
    void startStyle(int styleNumber) {
        enterHairMaking(1, styleNumber);
        skipWash();
        advance(Style::kStartDelaySeconds + kSettleSeconds);
    }
    // The fill is a child of the bar node, so the bar must exist in the current style; the result
    // is null if the fill is not a loading bar.
    static engine::LoadingBar* bar() {
        return dynamic_cast<engine::LoadingBar*>(
            style()->getUIChild(Style::kBarName)->getChildByName(Style::kBarFillName));
    }
    // Returns the first dye view among the screen's children, or null as long as the styling has
    // not ended.
    static ZhiZuoTouFaRanFaView* dyeView() {
        for (engine::Node* child : screen()->getChildren()) {
            if (auto* dye = dynamic_cast<ZhiZuoTouFaRanFaView*>(child)) return dye;
        }
        return nullptr;
    }
};

/// What a hairstyle goes through.
struct StyleCourse {
    int style;
    std::vector<int> steps;
    int endHintIndex;
    int pathWhenWashedHairHid;  ///< the last path finished when the customer's washed hair went
    bool hidByCurler;           ///< the washed hair still shows when the curler comes
};

// Plays each style from start to end and compares the recorded steps and hint index with its row.
// Style 2, for example, ends at hint index 8, and its washed hair goes after path 1, long before
// the curler, so `hidByCurler` is false. Styles 3 and 5 have no curler step, so the flag keeps its
// initial false there.
TEST_F(HairMakingStyleTest, EachHairstyleRunsItsCourseToTheDye) {
    const StyleCourse courses[] = {
        {1, {ZHIZUO_START, ZHIZUO_COMB, ZHIZUO_CURLER, ZHIZUO_DONE}, 13, 12, true},
        {2, {ZHIZUO_START, ZHIZUO_IRON, ZHIZUO_COMB, ZHIZUO_CURLER, ZHIZUO_DONE}, 8, 1, false},
        {3, {ZHIZUO_START, ZHIZUO_COMB, ZHIZUO_FLOWER_CLIP, ZHIZUO_SPRAY, ZHIZUO_DONE}, 9, 8, false},
        {4,
         {ZHIZUO_START, ZHIZUO_COMB, ZHIZUO_HAIR_TIE, ZHIZUO_COMB_AGAIN, ZHIZUO_CURLER, ZHIZUO_DONE},
         11,
         10,
         true},
        {5,
         {ZHIZUO_START, ZHIZUO_IRON, ZHIZUO_COMB, ZHIZUO_CROWN_CLIP, ZHIZUO_SCISSORS, ZHIZUO_DONE},
         11,
         10,
         false},
        {6,
         {ZHIZUO_START, ZHIZUO_COMB, ZHIZUO_FLOWER_CLIP, ZHIZUO_COMB_AGAIN, ZHIZUO_CURLER, ZHIZUO_DONE},
         16,
         6,
         false},
    };
    for (const StyleCourse& course : courses) {
        SCOPED_TRACE(course.style);
        enterHairMaking(1, course.style);
        skipWash();
        EXPECT_EQ(style()->getStyleNumber(), course.style);
        std::vector<int> steps{ZHIZUO_START};
        bool neatShownAtCurler = false;
        advance(Style::kStartDelaySeconds + kSettleSeconds);
        // The limit of 40 passes turns a step that never ends into failed expectations instead of
        // an endless loop.
        for (int guard = 0; guard < 40 && style()->getStyleStep() != ZHIZUO_DONE; ++guard) {
            // Sampled before the step is played, because finishing the curler step hides the
            // washed hair and the difference between the rows would be lost.
            if (style()->getStyleStep() == ZHIZUO_CURLER)
                neatShownAtCurler = part(ZhiZuoTouFaQingXiView::kNeatHairName)->isVisible();
            playStyleStep();
        }
        EXPECT_EQ(styleSteps(), course.steps);
        EXPECT_EQ(style()->getHintIndex(), course.endHintIndex);
        EXPECT_EQ(pathWhenWashedHairHid(), course.pathWhenWashedHairHid);
        EXPECT_EQ(neatShownAtCurler, course.hidByCurler);
        EXPECT_FALSE(part(ZhiZuoTouFaQingXiView::kNeatHairName)->isVisible());
        EXPECT_FALSE(style()->getStyleToolView()->isVisible());
        EXPECT_NE(dyeView(), nullptr);
        engine::Node* hair = style()->getUIChild(Style::kHairName);
        int animations = 0;
        for (engine::Node* child : hair->getChildren())
            animations += child->getName() == Style::kHairAnimationName;
        EXPECT_EQ(animations, 1) << "one hair animation at a time";
        EXPECT_EQ(loopingSounds(), 0);
        // The clip and the crown stay on once placed.
        if (engine::Node* clip = style()->getUIChild(Style::kClipTargetName)) {
            // Reached only in styles that have a clip target; the others get null from the lookup.
            EXPECT_EQ(clip->getOpacity(), 255);
        }
        // Finishing a style leaves a new trophy pending, which would otherwise carry over into the
        // next row through the shared manager.
        TrophyManager::getInstance()->setNewOpenTrophy(TrophyManager::kNoNewTrophy);
    }
}

TEST_F(HairMakingStyleTest, TheDyePhaseBeginsWithTrophyTwoAndTheNextButton) {
    startStyle(3);
    EXPECT_FALSE(nextVisible());
    engine::Node* card = style()->getChildByName(ZhiZuoTouFaFaXingView::kCardViewName);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    // Ends the style directly; the trophy, the next button, the hidden card and the dye view all
    // have to follow from this one call, with no time advanced.
    style()->onChangeStep(ZHIZUO_DONE);
    EXPECT_TRUE(TrophyManager::getInstance()->getTrophy(TrophyManager::kTrophyDye).open);
    EXPECT_EQ(TrophyManager::getInstance()->getNewOpenTrophy(), TrophyManager::kTrophyDye);
    EXPECT_TRUE(nextVisible());
    EXPECT_FALSE(card->isVisible()) << "hidden wherever its animation stands";
    EXPECT_NE(dyeView(), nullptr);
    EXPECT_EQ(screen()->getChildren().back(), dyeView()) << "the dye takes the touches first";
    // Without painting, the next button leads on; the new trophy is announced first.
    ButtonLayer::getInstance()->onNext(nullptr);
    EXPECT_TRUE(salon_testing::HairMakingTest::currentScene() == SCENE_HAIR_MAKING);
    // Stands for the announcement having been dealt with: the same button press that kept the
    // scene before now leads to the ornaments.
    TrophyManager::getInstance()->setNewOpenTrophy(TrophyManager::kNoNewTrophy);
    ButtonLayer::getInstance()->onNext(nullptr);
    EXPECT_EQ(currentScene(), SCENE_ORNAMENT_MAKING);
}

// Checks that the bar follows the curls and that the step changes only on a release with all of
// them flat. Each move takes 5 off a curl's opacity, so one curl needs 255 / 5 = 51 moves. With
// three curls, a move adds 100 / 3 / 51, about 0.65 percent, and a finished curl adds a third of
// the bar.
TEST_F(HairMakingStyleTest, TheFlatIronFillsTheBarCurlByCurlAndOffersTheCombWhenAllAreFlat) {
    startStyle(2);
    ASSERT_EQ(style()->getStyleStep(), ZHIZUO_IRON);
    EXPECT_TRUE(style()->getUIChild(Style::kBarName)->isVisible());
    EXPECT_FLOAT_EQ(bar()->getPercent(), 0);
    const std::vector<engine::Node*> curls = style()->getCurls();
    ASSERT_EQ(curls.size(), 3u);
    pickUp(style()->getStyleToolView());
    EXPECT_EQ(loopingSounds(), 1);
    workOn(curls[0]);
    EXPECT_EQ(curls[0]->getOpacity(), 250);
    EXPECT_NEAR(bar()->getPercent(), 100.0f / 3 / 51, 1e-3f);
    // Starts at 1 because the first of the 51 moves was made above.
    for (int i = 1; i < 51; ++i) workOn(curls[0]);
    EXPECT_EQ(curls[0]->getOpacity(), 0);
    release();
    EXPECT_EQ(loopingSounds(), 0);
    EXPECT_EQ(style()->getStyleStep(), ZHIZUO_IRON) << "two curls left";
    EXPECT_TRUE(style()->getUIChild(Style::kBarName)->isVisible());
    pickUp(style()->getStyleToolView());
    ironCurls();
    EXPECT_FLOAT_EQ(bar()->getPercent(), 100);
    release();
    EXPECT_EQ(style()->getStyleStep(), ZHIZUO_COMB);
    // The bar takes this long to pop out, so its visibility is read only after the animation has
    // ended.
    advance(Style::kPopSeconds);
    EXPECT_FALSE(style()->getUIChild(Style::kBarName)->isVisible());
}

TEST_F(HairMakingStyleTest, AStepEnteredAgainKeepsTheIroningDone) {
    startStyle(2);
    ASSERT_EQ(style()->getStyleStep(), ZHIZUO_IRON);
    const std::vector<engine::Node*> curls = style()->getCurls();
    pickUp(style()->getStyleToolView());
    // Ten moves leave the curl at 255 - 10 * 5 = 205 and the bar at about 6.5 percent, a state
    // that differs from both a fresh start and a finished curl.
    for (int i = 0; i < 10; ++i) workOn(curls[0]);
    release();
    advance(kSettleSeconds);
    const float percent = bar()->getPercent();
    const int curl = curls[0]->getOpacity();
    ASSERT_GT(percent, 0);
    engine::Node* tool = shownTool(style()->getStyleToolView());
    style()->onChangeStep(ZHIZUO_IRON);
    // Read before any time passes: after settling, a bar that had popped in again would also be
    // back at scale 1.
    EXPECT_FLOAT_EQ(style()->getUIChild(Style::kBarName)->getScale(), 1) << "the bar does not pop in again";
    advance(kSettleSeconds);
    EXPECT_FLOAT_EQ(bar()->getPercent(), percent);
    EXPECT_EQ(curls[0]->getOpacity(), curl);
    EXPECT_EQ(shownTool(style()->getStyleToolView()), tool);
    EXPECT_EQ(style()->getStyleStep(), ZHIZUO_IRON);
}

TEST_F(HairMakingStyleTest, TheEndEnteredTwiceBringsOneDyePhase) {
    startStyle(3);
    style()->onChangeStep(ZHIZUO_DONE);
    style()->onChangeStep(ZHIZUO_DONE);
    int dyes = 0;
    for (engine::Node* child : screen()->getChildren())
        dyes += dynamic_cast<ZhiZuoTouFaRanFaView*>(child) != nullptr;
    EXPECT_EQ(dyes, 1);
}

// Adds a fourth curl under the name the others use, so the bar has to take its share per curl from
// the number found. Each curl is then worth 25 percent and each move 100 / 4 / 51, about 0.49.
TEST_F(HairMakingStyleTest, TheBarFitsAnyNumberOfCurls) {
    startStyle(5);
    engine::Node* hair = style()->getUIChild(Style::kHairName);
    auto* fourth = engine::Sprite::createWithTexture(
        dynamic_cast<engine::Sprite*>(style()->getCurls()[0])->getTexture());
    fourth->setName(Style::kCurlName);
    fourth->setPosition(style()->getCurls()[0]->getPosition());
    hair->addChild(fourth);
    pickUp(style()->getStyleToolView());
    ironCurls();
    EXPECT_FLOAT_EQ(bar()->getPercent(), 100) << "four curls fill the bar exactly";
    release();
    EXPECT_EQ(style()->getStyleStep(), ZHIZUO_COMB);
}

// A touch marks a point when the square around it reaches the point's box, and only if the earlier
// points are marked already. Unmarked points stand at opacity 1, marked ones at 255.
TEST_F(HairMakingStyleTest, PointsAreMarkedInOrderWithinSeventyPoints) {
    startStyle(1);
    pickUp(style()->getStyleToolView());
    advance(kSettleSeconds);
    const std::vector<engine::Node*> points = style()->getTiShi()->getChildren();
    ASSERT_GE(points.size(), 3u);
    // The third point comes too early, so nothing may change, neither that point nor the ones
    // before it.
    workOn(points[2]);
    for (engine::Node* point : points) EXPECT_EQ(point->getOpacity(), 1);
    // Half the square's side beside the first point's box, in the path's units, still marks it (less a
    // hair for the round trip through the window).
    const engine::Rect box = points[0]->getBoundingBox();
    const float half = Style::kPointReach / 2 - 0.01f;
    engine::Node* path = style()->getTiShi();
    // The miss has to be tried before the hit, since a marked point stays marked. The box is in
    // the path's coordinates, hence the conversion to the window; the middle height leaves only
    // the horizontal distance to decide.
    workAt(path->convertToWorldSpace(engine::Vec2(box.getMaxX() + half + 1, box.getMidY())));
    EXPECT_EQ(points[0]->getOpacity(), 1) << "one unit further misses";
    workAt(path->convertToWorldSpace(engine::Vec2(box.getMaxX() + half, box.getMidY())));
    EXPECT_EQ(points[0]->getOpacity(), 255);
    release();
    advance(kSettleSeconds);
    EXPECT_FALSE(style()->getTiShi()->isVisible()) << "the path shrinks away on release";
    EXPECT_EQ(points[0]->getOpacity(), 255) << "marked points stay marked";
}

TEST_F(HairMakingStyleTest, TheCurlerWaitsForItsTarget) {
    startStyle(1);
    style()->onChangeStep(ZHIZUO_CURLER);
    advance(kSettleSeconds);
    pickUp(style()->getStyleToolView());
    workAt(centreOf(style()->getTangFaTarget()) + engine::Vec2(0, 300));
    EXPECT_EQ(style()->getStyleStep(), ZHIZUO_CURLER);
    // Reaching the target ends the step at once, while the curler is still held; the later release
    // must change nothing.
    workOn(style()->getTangFaTarget());
    EXPECT_EQ(style()->getStyleStep(), ZHIZUO_DONE);
    release();
}

TEST_F(HairMakingStyleTest, AToolOfAnotherStyleFindsNoHookThere) {
    // The spray ends only the style that uses it; elsewhere its release is harmless.
    startStyle(1);
    // Changes only the tool view. The style itself stays at its comb step, so the spray is
    // released under a style that has no use for it.
    style()->getStyleToolView()->onChangeStep(ZHIZUO_SPRAY);
    advance(kSettleSeconds);
    pickUp(style()->getStyleToolView());
    EXPECT_EQ(loopingSounds(), 1);
    release();
    EXPECT_EQ(loopingSounds(), 0);
    EXPECT_EQ(style()->getStyleStep(), ZHIZUO_COMB);
}

// Swaps the comb out and back twice, the second time during its flight. With home at x = 200, both
// flights must start at -200; mirroring the place reached in flight would start the second one
// elsewhere and could lose the home position.
TEST_F(HairMakingStyleTest, AToolComingBackFliesInFromItsHomeWithOneRocking) {
    startStyle(4);
    Bar* tools = style()->getStyleToolView();
    engine::Node* comb = shownTool(tools);
    ASSERT_NE(comb, nullptr);
    const engine::Vec2 home = comb->getPosition();
    tools->onChangeStep(ZHIZUO_HAIR_TIE);
    tools->onChangeStep(ZHIZUO_COMB_AGAIN);
    EXPECT_FLOAT_EQ(comb->getPositionX(), -home.x);
    advance(0.25);
    tools->onChangeStep(ZHIZUO_HAIR_TIE);
    tools->onChangeStep(ZHIZUO_COMB_AGAIN);
    EXPECT_FLOAT_EQ(comb->getPositionX(), -home.x) << "mirrored from home, not from where it was";
    advance(kSettleSeconds);
    EXPECT_EQ(comb->getPosition(), home);
    // A settled tool runs a single action, the rocking. Two quick returns must not leave two of
    // them stacked.
    EXPECT_EQ(comb->getNumberOfRunningActions(), 1u) << "one rocking";
    EXPECT_NE(comb->getActionByTag(EffectManager::kShakeActionTag), nullptr);
}

TEST_F(HairMakingStyleTest, TheCardGrowsStaysAndSettlesWithoutTakingTouches) {
    startStyle(6);
    auto* card =
        dynamic_cast<ZhiZuoTouFaFaXingView*>(style()->getChildByName(ZhiZuoTouFaFaXingView::kCardViewName));
    ASSERT_NE(card, nullptr);
    engine::Node* picture = card->getUINode()->getChildByName(ZhiZuoTouFaFaXingView::kCardName);
    EXPECT_NE(card->getChildByName(BaseView::kGrayLayerName), nullptr);
    EXPECT_FLOAT_EQ(picture->getScale(), ZhiZuoTouFaFaXingView::kBigScale);
    // The comb works while the card is large.
    pickUp(style()->getStyleToolView());
    EXPECT_NE(dragCopy(), nullptr);
    release();
    // Counted from a moment when the card is already large, so this is enough for both the stay
    // and the shrinking to end.
    advance(ZhiZuoTouFaFaXingView::kStaySeconds + ZhiZuoTouFaFaXingView::kSettleSeconds);
    EXPECT_FLOAT_EQ(picture->getScale(), 1);
    EXPECT_EQ(card->getChildByName(BaseView::kGrayLayerName), nullptr);
}

}  // namespace
