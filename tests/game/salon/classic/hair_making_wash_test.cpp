// The washing phase of the hair-making screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/scene/sprite.h"
#include "game/salon/classic/hair_making_tools.h"
#include "tests/game/salon/classic/hair_making_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using Wash = ZhiZuoTouFaQingXiView;

// Plays the washing phase for both customers and checks how each tool changes the hair layers,
// when a step ends and when it must not. The tests bring the wash to a step by playing the earlier
// ones, so layers such as foam and wet drops are in the state that real play leaves. Progress is
// read from the opacity of the customer's parts, and the hairstyle view exists only once the wash
// is done. A tool's step is mostly judged on release, which is why tests release and pick up again
// between checks.
class HairMakingWashTest : public salon_testing::HairMakingTest {
protected:
    /// Plays the wash until it asks for `target`, with the tool of `target` flown in.
    void washUntil(QINGXITOUFA_STEP target) {
        advance(Wash::kStartDelaySeconds + kSettleSeconds);
        // At most ten steps are played, enough for either customer's course; a target that is not
        // in the course fails the check below.
        for (int guard = 0; guard < 10 && wash()->getWashStep() != target; ++guard) playWashStep();
        ASSERT_EQ(wash()->getWashStep(), target);
    }
};

struct WashCourse {
    int customer;
    std::vector<int> steps;
};

// Customer 1 has clips to take out and hair to untie, customer 2 has a cut between drying and
// combing. Both courses are compared whole, so a skipped, repeated or swapped step shows up.
TEST_F(HairMakingWashTest, BothCustomersWashThroughTheirOwnStepsIntoTheHairstyle) {
    const WashCourse courses[] = {
        {1,
         {QINGXI_START, QINGXI_CLIPS, QINGXI_UNTIE, QINGXI_SHAMPOO, QINGXI_SHOWER, QINGXI_DRY, QINGXI_COMB,
          QINGXI_DONE}},
        {2, {QINGXI_START, QINGXI_SHAMPOO, QINGXI_SHOWER, QINGXI_DRY, QINGXI_CUT, QINGXI_COMB, QINGXI_DONE}},
    };
    for (const WashCourse& course : courses) {
        SCOPED_TRACE(course.customer);
        enterHairMaking(course.customer, 1);
        playWash();
        EXPECT_EQ(washSteps(), course.steps);
        ASSERT_NE(style(), nullptr) << "the hairstyle follows the wash";
        EXPECT_FALSE(wash()->getWashToolView()->isVisible());
        for (engine::Node* layer : wash()->getGuKe()->getChildren()) {
            // Of the customer's direct children only the neat hair may remain; a layer left
            // visible would show together with the hairstyle.
            EXPECT_EQ(layer->isVisible(), layer->getName() == Wash::kNeatHairName) << layer->getName();
        }
        EXPECT_EQ(opacityOf(Wash::kNeatHairName), 255);
        EXPECT_EQ(loopingSounds(), 0);
    }
}

TEST_F(HairMakingWashTest, TheUnderlayStaysUnderTheHairThroughTheWashAndLeavesWithIt) {
    for (int customer : {1, 2}) {
        SCOPED_TRACE(customer);
        enterHairMaking(customer, 3);
        advance(Wash::kStartDelaySeconds + kSettleSeconds);
        // The hairstyle view appears when the wash ends, so its absence serves as the loop
        // condition. The underlay is checked before each step is played.
        for (int guard = 0; guard < 10 && style() == nullptr; ++guard) {
            SCOPED_TRACE(wash()->getWashStep());
            ASSERT_NE(part(Wash::kUnderlayName), nullptr);
            EXPECT_TRUE(part(Wash::kUnderlayName)->isVisible()) << "a fading layer shows no neck through it";
            EXPECT_EQ(part(Wash::kUnderlayName)->getOpacity(), 255);
            playWashStep();
        }
        ASSERT_NE(style(), nullptr);
        EXPECT_FALSE(part(Wash::kUnderlayName)->isVisible()) << "a hairstyle that leaves the neck free";
    }
}

TEST_F(HairMakingWashTest, TheSecondCustomerIsOfferedTheShampooFirst) {
    enterHairMaking(2, 1);
    advance(Wash::kStartDelaySeconds + kSettleSeconds);
    EXPECT_EQ(wash()->getWashStep(), QINGXI_SHAMPOO);
    ASSERT_NE(shownTool(wash()->getWashToolView()), nullptr);
    EXPECT_EQ(shownTool(wash()->getWashToolView())->getName(), "xifaye");
    // Both customers' nodes are in the same layout, so the one not being washed has to be hidden.
    EXPECT_FALSE(wash()->getUINode()->getChildByName("guke1")->isVisible());
}

TEST_F(HairMakingWashTest, AClipLetGoAwayFromTheTrayGoesBackIntoTheHair) {
    enterHairMaking(1, 1);
    advance(Wash::kStartDelaySeconds + kSettleSeconds);
    engine::Node* clip = part(Wash::kTiedHairName)->getChildren().front();
    down(centreOf(clip));
    advance(kSettleSeconds);
    // Moves the clip only five units each way, so it is let go over the hair and not at the tray.
    // It must then show again in full, and the step must still wait for it.
    move(centreOf(clip) + engine::Vec2(5, 5));
    up(centreOf(clip));
    EXPECT_EQ(clip->getOpacity(), 255);
    EXPECT_TRUE(clip->isVisible());
    EXPECT_EQ(wash()->getWashStep(), QINGXI_CLIPS);
}

// The tied-up hair takes one tap: a second one, at once or during the fade, is refused and the one fade
// ends once.
TEST_F(HairMakingWashTest, TheTiedUpHairTakesOneTap) {
    struct Case {
        const char* what;
        double secondTapAfter;
    };
    for (const Case& c : {Case{"at once", 0}, Case{"during the fade", Wash::kUntieSeconds / 4}}) {
        enterHairMaking(1, 1);
        advance(Wash::kStartDelaySeconds + kSettleSeconds);
        takeOutClips();
        ASSERT_EQ(wash()->getWashStep(), QINGXI_UNTIE) << c.what;
        engine::Node* tiedUp = part(Wash::kTiedHairName);
        // Kept from before the first tap, so both taps land on the same window point.
        const engine::Vec2 at = centreOf(tiedUp);
        down(at);
        // The opacity doubles as the record of the tap: it changes at once on touch, which is how
        // a second tap can be told from the first even before any time has passed.
        EXPECT_EQ(tiedUp->getOpacity(), Wash::kTiedHairTapTaken) << c.what;
        up(at);
        advance(c.secondTapAfter);
        // Taken right before the second tap. A tap that was accepted again would lift the opacity
        // above this value and restart the fade.
        const int before = tiedUp->getOpacity();
        down(at);
        up(at);
        EXPECT_LT(tiedUp->getOpacity(), Wash::kTiedHairFading) << c.what << ": the second tap is refused";
        EXPECT_LE(tiedUp->getOpacity(), before) << c.what << ": the hair fades on and does not come back";
        // A full fade time on top of the earlier wait, so the one fade must have ended in both
        // cases and moved the step on to the shampoo.
        advance(Wash::kUntieSeconds);
        EXPECT_EQ(tiedUp->getOpacity(), 0) << c.what;
        EXPECT_EQ(opacityOf(Wash::kDryHairName), 255) << c.what << ": one fade, ended once";
        EXPECT_EQ(wash()->getWashStep(), QINGXI_SHAMPOO) << c.what;
    }
}

TEST_F(HairMakingWashTest, TheTiedUpHairIgnoresATapWhileAClipIsStillIn) {
    enterHairMaking(1, 1);
    advance(Wash::kStartDelaySeconds + kSettleSeconds);
    engine::Node* tiedUp = part(Wash::kTiedHairName);
    // A point of the tied-up hair that no clip covers.
    const engine::Rect box = tiedUp->getBoundingBox();
    std::optional<engine::Vec2> bare;
    // Tries a grid of 19 by 19 inner points of the box and stops at the first that hits the
    // tied-up hair but none of its clips. The box is in the parent's coordinates, so each point is
    // converted to the window before the hit test.
    for (int i = 1; i < 20 && !bare; ++i) {
        for (int j = 1; j < 20 && !bare; ++j) {
            const engine::Vec2 at = tiedUp->getParent()->convertToWorldSpace(
                {box.getMinX() + box.size.width * i / 20, box.getMinY() + box.size.height * j / 20});
            const bool onClip =
                std::any_of(tiedUp->getChildren().begin(), tiedUp->getChildren().end(),
                            [&](engine::Node* clip) { return wash()->getIsClickNode(clip, at); });
            if (wash()->getIsClickNode(tiedUp, at) && !onClip) bare = at;
        }
    }
    ASSERT_TRUE(bare.has_value());
    for (int tap = 0; tap < 2; ++tap) {
        down(*bare);
        up(*bare);
    }
    // Longer than the whole fade, so an untying wrongly begun by either tap would be visible by
    // now.
    advance(Wash::kUntieSeconds + kSettleSeconds);
    EXPECT_EQ(wash()->getWashStep(), QINGXI_CLIPS);
    EXPECT_EQ(tiedUp->getOpacity(), 255);
    EXPECT_FALSE(part(Wash::kDryHairName)->isVisible()) << "the hair stays up while the clips are in";
}

TEST_F(HairMakingWashTest, AStepEnteredAgainKeepsWhatItHasDone) {
    enterHairMaking(2, 1);
    washUntil(QINGXI_SHOWER);
    pickUp(wash()->getWashToolView());
    // Ten moves at 5 each bring the wet hair to 50, far from both 0 and 255, so a reset and a jump
    // to the end would both be noticed.
    for (int i = 0; i < 10; ++i) workOn(part(Wash::kDryHairName));
    release();
    const int wet = opacityOf(Wash::kWetHairName);
    ASSERT_GT(wet, 0);
    engine::Node* tool = shownTool(wash()->getWashToolView());
    wash()->onChangeStep(QINGXI_SHOWER);
    advance(kSettleSeconds);
    EXPECT_EQ(opacityOf(Wash::kWetHairName), wet) << "the wet hair is not reset";
    EXPECT_EQ(wash()->getWashStep(), QINGXI_SHOWER);
    EXPECT_EQ(shownTool(wash()->getWashToolView()), tool);
}

// Each move shifts 5 from the dry hair to the wet hair: after 50 moves they stand at 5 and 250,
// and the 51st completes the change. The step still stays, because it also needs the foam rinsed
// away.
TEST_F(HairMakingWashTest, TheShowerWetsTheHairFiveStepsAMoveAndKeepsTheStepWhileFoamIsLeft) {
    enterHairMaking(2, 1);
    washUntil(QINGXI_SHOWER);
    pickUp(wash()->getWashToolView());
    for (int i = 0; i < 50; ++i) workOn(part(Wash::kDryHairName));
    EXPECT_EQ(opacityOf(Wash::kDryHairName), 5);
    EXPECT_EQ(opacityOf(Wash::kWetHairName), 250);
    workOn(part(Wash::kDryHairName));
    EXPECT_EQ(opacityOf(Wash::kDryHairName), 0);
    EXPECT_EQ(opacityOf(Wash::kWetHairName), 255);
    release();
    // True when at least one bubble is still at full opacity; without one, the check of the step
    // below would prove nothing.
    const bool foamLeft = !HairMakingTools::noChild(
        part(Wash::kBubblesName), [](const engine::Node* bubble) { return bubble->getOpacity() == 255; });
    ASSERT_TRUE(foamLeft) << "the hair alone was rinsed, not every bubble";
    EXPECT_EQ(wash()->getWashStep(), QINGXI_SHOWER);
}

TEST_F(HairMakingWashTest, DropsBlownAwayLeaveFromWhereTheyAreOnTheWindow) {
    enterHairMaking(2, 1);
    washUntil(QINGXI_DRY);
    engine::Node* drops = part(Wash::kDropsName);
    // The drops' group standing off the customer's origin must not misplace the blown copies.
    drops->setPosition(drops->getPosition() + engine::Vec2(30, -20));
    engine::Node* wetDrop = nullptr;
    // Only drops at full opacity were wetted by the shower; the loop keeps the last of them.
    for (engine::Node* drop : drops->getChildren()) {
        if (drop->getOpacity() == 255) wetDrop = drop;
    }
    ASSERT_NE(wetDrop, nullptr) << "the shower wet some drops";
    // The drop is placed in its group's coordinates and the copy in the customer's, so both are
    // converted to the window before they are compared.
    const engine::Vec2 dropAt = drops->convertToWorldSpace(wetDrop->getPosition());
    const std::size_t before = wash()->getGuKe()->getChildrenCount();
    pickUp(wash()->getWashToolView());
    workOn(wetDrop);
    EXPECT_EQ(wetDrop->getOpacity(), 1);
    ASSERT_GT(wash()->getGuKe()->getChildrenCount(), before);
    // A new child is added at the end of the customer's children, so the last one is a blown copy.
    engine::Node* copy = wash()->getGuKe()->getChildren().back();
    const engine::Vec2 copyAt = wash()->getGuKe()->convertToWorldSpace(copy->getPosition());
    EXPECT_NEAR(copyAt.x, dropAt.x, 0.5f);
    EXPECT_NEAR(copyAt.y, dropAt.y, 0.5f);
    // One frame more than the flight, so that its end and the removal of the copy have both been
    // processed.
    advance(ZhiZuoTouFaQingXiToolView::kBlowSeconds + kFrameSeconds);
    EXPECT_EQ(wash()->getGuKe()->getChildrenCount(), before) << "the copy is gone after 0.5 s";
    release();
}

TEST_F(HairMakingWashTest, TheScissorsCutThePointsInOrderAndRestDuringTheirCut) {
    enterHairMaking(2, 1);
    washUntil(QINGXI_CUT);
    const std::vector<engine::Node*> points = part(Wash::kCutPointsName)->getChildren();
    ASSERT_GE(points.size(), 3u);
    pickUp(wash()->getWashToolView());
    advance(kSettleSeconds);
    // Tried out of turn first: the point must stay at opacity 1 until the two before it are cut.
    workOn(points[2]);
    EXPECT_EQ(points[2]->getOpacity(), 1) << "not before the first";
    for (engine::Node* point : points) workOn(point);
    for (engine::Node* point : points) EXPECT_EQ(point->getOpacity(), 255);
    // With all points cut, the release starts the timed cut; the step stays at the cut until that
    // time is over.
    release();
    EXPECT_TRUE(wash()->getIsCutting());
    EXPECT_EQ(loopingSounds(), 1);
    // A second all-cut release during the cut starts nothing more.
    engine::Node* scissors = shownTool(wash()->getWashToolView());
    ASSERT_NE(scissors, nullptr);
    // Picks up the scissors again while the cut runs. No drag copy may appear, and the number of
    // loops must stay at one.
    down(centreOf(scissors));
    advance(kSettleSeconds);
    EXPECT_EQ(dragCopy(), nullptr) << "the scissors rest during their cut";
    up(centreOf(scissors));
    EXPECT_EQ(loopingSounds(), 1);
    advance(Wash::kCutSeconds);
    EXPECT_EQ(wash()->getWashStep(), QINGXI_COMB);
    EXPECT_EQ(loopingSounds(), 0);
    EXPECT_TRUE(part(Wash::kCutHairName)->isVisible());
    EXPECT_FALSE(part(Wash::kDryHairName)->isVisible());
}

// Each move adds 2 to the neat hair, so 127 moves give 254, one short of full, and a release there
// keeps the step. The 128th would give 256 and is held at 255, with the dry hair down at 0.
TEST_F(HairMakingWashTest, TheCombNeedsAHundredAndTwentyEightMoves) {
    enterHairMaking(1, 1);
    washUntil(QINGXI_COMB);
    pickUp(wash()->getWashToolView());
    for (int i = 0; i < 127; ++i) workOn(part(Wash::kDryHairName));
    EXPECT_EQ(opacityOf(Wash::kNeatHairName), 254);
    release();
    EXPECT_EQ(wash()->getWashStep(), QINGXI_COMB) << "not neat yet";
    // The release did not undo the combing, so a single further move is enough.
    pickUp(wash()->getWashToolView());
    workOn(part(Wash::kDryHairName));
    EXPECT_EQ(opacityOf(Wash::kNeatHairName), 255);
    EXPECT_EQ(opacityOf(Wash::kDryHairName), 0);
    release();
    EXPECT_EQ(wash()->getWashStep(), QINGXI_DONE);
}

TEST_F(HairMakingWashTest, ACustomerWithoutAWashIsLoggedAndWashedAsTheNearestOne) {
    // Created before the screen is entered, since the message is logged on entry.
    testing_support::LogCapture log;
    enterHairMaking(3, 1);
    EXPECT_TRUE(log.contains("customer 3 has no wash"));
    EXPECT_EQ(wash()->getGuKe()->getName(), "guke2");
    EXPECT_TRUE(wash()->getGuKe()->isVisible());
}

}  // namespace
