/*
 * Plays the hair care screen through its tools and reads the outcome mostly from node opacity,
 * which serves as the state of each drop, foam blob, tangle and piece of debris. A test takes a
 * tool from its tray page, moves the tool's tip over a part of the hair and lets go, then steps
 * the clock to let slides and timers end. The order of treatments matters: washing, drying and
 * foaming each change what a later tool can still do. Other tests cover the debris tray, the
 * stacked close-ups of lice and the looping sounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/sprite.h"
#include "game/salon/new/hair_care/new_hu_li_tou_fa_tool_view.h"
#include "game/salon/new/hair_care/new_hu_li_tou_fa_view.h"
#include "tests/game/salon/new/new_salon_fixture.h"

namespace salon_testing {
namespace {

using View = NewHuLiTouFaView;
using Tray = NewHuLiTouFaToolView;
using Part = HairCarePart;

// The screen's figures, as the player meets them.
constexpr int kPages = 6;
constexpr int kGone = 0;       // drop blown away, tangle combed out, debris held
constexpr int kWaiting = 1;    // dry spot, foam not applied, hidden layer
constexpr int kRinsed = 2;     // foam just rinsed off
constexpr int kLeaving = 254;  // foam being rinsed, tangle being combed out
constexpr int kDone = 255;     // drop wet, foam applied, tangle or debris in the hair
constexpr float kWetDropScale = 0.8f;
constexpr double kTraySlideSeconds = 0.5;
constexpr double kClockSeconds = 2.0;
constexpr double kFoamSlideSeconds = 0.5;
constexpr double kRinsedSeconds = 0.5;
constexpr double kBlowSeconds = 0.5;
constexpr double kCombSeconds = 0.5;
constexpr double kPopSeconds = 0.5;

// Screen 11 with its tray; a tool is taken from its page, as the player would after swiping there.
class HairCareTest : public NewSalonTest {
protected:
    // A tool's node name in the tray, with the two tip figures that take() passes on to pickUp.
    struct Tip {
        const char* tool;
        float kx, ky;
    };
    static constexpr Tip kTweezers{"niezi", 0.8f, 0.8f};
    static constexpr Tip kScanner{"saomiao", 0.8f, 0.3f};
    static constexpr Tip kShower{"pentou", 0.31f, 0.59f};
    static constexpr Tip kShampoo{"xifasu", 0.3f, 0.3f};
    static constexpr Tip kShampooShower{"pentou1", 0.31f, 0.59f};
    static constexpr Tip kConditioner{"hufasu", 0.3f, 0.3f};
    static constexpr Tip kDryer{"chuifengji", 0.72f, 0.18f};
    static constexpr Tip kComb{"shuzi", 0.3f, 0.3f};

    void SetUp() override {
        NewSalonTest::SetUp();
        enter(SCENE_HAIR_CARE);
        ASSERT_NE(screen(), nullptr);
    }

    static View* screen() { return screenView<View>(); }
    static engine::Node* part(Part which) { return screen()->getPart(which); }
    static int opacityOf(Part which) { return part(which)->getOpacity(); }
    static engine::Node* child(Part which, std::size_t i) { return part(which)->getChildren().at(i); }
    // The debris group holds shadows beside the pieces, so the piece is found by name and not by
    // index.
    static engine::Node* firstDebris() { return part(Part::Debris)->getChildByName(Tray::kDebrisName); }

    /// Turns the tray to the tool's page and takes the tool out.
    void take(const Tip& tip) {
        // Pages are searched from 1 up to kPages, and the tray is turned only to the page that
        // holds the tool. The page number is set before onInitPage, which takes no page of its
        // own.
        Tray* tray = screen()->getToolView();
        engine::Node* tool = nullptr;
        for (int page = 1; page <= kPages && tool == nullptr; ++page) {
            engine::Node* holder =
                tray->getUINode()->getChildByName("tool")->getChildByName("tool" + std::to_string(page));
            tool = holder->getChildByName(tip.tool);
            if (tool != nullptr) {
                tray->setCurrentPage(page);
                tray->onInitPage(false);
            }
        }
        pickUp(tool, true, tip.kx, tip.ky);
        ASSERT_NE(dragCopy(), nullptr) << tip.tool;
    }
    /// Takes the tool and moves its tip over the node `moves` times.
    void work(const Tip& tip, const engine::Node* on, int moves) {
        // The number of moves matters, because the shower and the dryer change the hair by 5 for
        // each move. The tool is let go at the end, so a test that must look while the tool is
        // held calls take() itself.
        take(tip);
        for (int i = 0; i < moves; ++i) tipOn(on);
        release();
    }
};

TEST_F(HairCareTest, ArrivesDirtyWithEveryTreatmentWaitingAndTheNextButtonShown) {
    EXPECT_EQ(opacityOf(Part::DirtyHair), 255);
    // These layers wait at opacity 1, not 0; 0 is kept for pieces that are gone, so the two states
    // stay apart.
    for (Part waiting : {Part::WetHair, Part::ShinyHair, Part::Tangles})
        EXPECT_EQ(opacityOf(waiting), kWaiting);
    for (Part group : {Part::Drops, Part::Shampoo, Part::Conditioner}) {
        for (engine::Node* piece : part(group)->getChildren()) EXPECT_EQ(piece->getOpacity(), kWaiting);
    }
    EXPECT_FALSE(part(Part::Tray)->isVisible());
    EXPECT_TRUE(nextVisible());
}

// The checks fall at 0.1 s, 1.85 s and 1.95 s: the eyelid is hidden, shown, and hidden again.
TEST_F(HairCareTest, SheBlinksEveryNineteenTenthsOfASecond) {
    engine::Node* eyelid = part(Part::Face)->getChildByName(View::kEyelidName);
    step(0.1);
    EXPECT_FALSE(eyelid->isVisible());
    step(1.75);
    EXPECT_TRUE(eyelid->isVisible());
    step(0.1);
    EXPECT_FALSE(eyelid->isVisible());
}

TEST_F(HairCareTest, TheShowerWetsTheHairFiveAMoveAndWashesTheDirtOut) {
    take(kShower);
    EXPECT_EQ(loopingSounds(), 1);
    // Wet hair starts at 1, so 50 moves of 5 bring it to 251, and the dirt then stands at 255 -
    // 251 = 4.
    for (int i = 0; i < 50; ++i) tipOn(part(Part::WetHair));
    EXPECT_EQ(opacityOf(Part::WetHair), 251);
    EXPECT_EQ(opacityOf(Part::DirtyHair), 4);
    // Counted just before the last move, so that the sound is tied to the hair becoming fully wet.
    const int sparkles = effectCount("dress.mp3");
    // 251 + 5 would be 256; the value stops at 255 and the dirt reaches 0.
    tipOn(part(Part::WetHair));
    EXPECT_EQ(opacityOf(Part::WetHair), 255);
    EXPECT_EQ(opacityOf(Part::DirtyHair), 0);
    EXPECT_EQ(effectCount("dress.mp3"), sparkles + 1);
    // A drop does not build up by fives as the hair does: one move takes it from 1 to 255 and sets
    // its scale.
    tipOn(child(Part::Drops, 0));
    EXPECT_EQ(child(Part::Drops, 0)->getOpacity(), kDone);
    EXPECT_FLOAT_EQ(child(Part::Drops, 0)->getScaleX(), kWetDropScale);
    release();
    EXPECT_EQ(loopingSounds(), 0);
}

TEST_F(HairCareTest, DryingTurnsWetHairShinyShowsTheTanglesAndThenTheShowerCannotWetItAgain) {
    // From 1 it takes 51 moves to reach 255, so 60 leave the hair fully wet with some to spare.
    work(kShower, part(Part::WetHair), 60);
    take(kDryer);
    // Ten moves give 1 + 10 * 5 = 51 for the shine and for the tangles, while the wet layer falls
    // to 255 - 51 = 204.
    for (int i = 0; i < 10; ++i) tipOn(part(Part::ShinyHair));
    EXPECT_EQ(opacityOf(Part::ShinyHair), 51);
    EXPECT_EQ(opacityOf(Part::Tangles), 51);
    EXPECT_EQ(opacityOf(Part::WetHair), 204);
    // From 51 another 41 moves are enough to reach 255; the rest must change nothing.
    for (int i = 0; i < 60; ++i) tipOn(part(Part::ShinyHair));
    release();
    EXPECT_EQ(opacityOf(Part::ShinyHair), 255);
    EXPECT_EQ(opacityOf(Part::WetHair), 0);
    work(kShower, part(Part::ShinyHair), 5);
    EXPECT_EQ(opacityOf(Part::WetHair), 0);
}

// The dryer works on hair that was never wet. Once the shine is full the shower no longer touches
// the dirt, so 20 moves that would otherwise lower it leave it at 255.
TEST_F(HairCareTest, DryingBeforeWashingLeavesTheDirtForGood) {
    work(kDryer, part(Part::ShinyHair), 60);
    EXPECT_EQ(opacityOf(Part::ShinyHair), 255);
    EXPECT_EQ(opacityOf(Part::WetHair), 0);
    work(kShower, part(Part::DirtyHair), 20);
    EXPECT_EQ(opacityOf(Part::DirtyHair), 255);
}

TEST_F(HairCareTest, TheDryerBlowsAWetDropAwayFromWhereTheDropIs) {
    // The drops' group away from the origin: the blown copy must still start on its drop.
    part(Part::Drops)->setPosition(40, -30);
    engine::Node* drop = child(Part::Drops, 0);
    work(kShower, drop, 1);
    ASSERT_EQ(drop->getOpacity(), kDone);
    // The blown copy is one extra child of the UI node, so this count shows both its arrival and
    // its removal.
    const std::size_t before = screen()->getUINode()->getChildrenCount();
    take(kDryer);
    tipOn(drop);
    EXPECT_EQ(drop->getOpacity(), kGone);
    ASSERT_EQ(screen()->getUINode()->getChildrenCount(), before + 1);
    // The copy was added last, so it is the back child. It has another parent than the drop, which
    // is why both positions are turned into world space before they are compared.
    engine::Node* blown = screen()->getUINode()->getChildren().back();
    const engine::Vec2 expected = drop->getParent()->convertToWorldSpace(drop->getPosition());
    const engine::Vec2 actual = blown->getParent()->convertToWorldSpace(blown->getPosition());
    EXPECT_NEAR(actual.x, expected.x, 0.5);
    EXPECT_NEAR(actual.y, expected.y, 0.5);
    release();
    step(kBlowSeconds);
    EXPECT_EQ(screen()->getUINode()->getChildrenCount(), before);
    // A blown drop is gone for good: the shower never wets it again.
    work(kShower, drop, 1);
    EXPECT_EQ(drop->getOpacity(), kGone);
}

TEST_F(HairCareTest, TheTweezersPutDebrisIntoTheTrayOrBackIntoTheHair) {
    engine::Node* debris = firstDebris();
    engine::Node* shadow = screen()->getYingZi(debris);
    // Each piece comes with a shadow, so half of the children are pieces. One guide marker is
    // expected for each piece still in the hair.
    const int pieces = static_cast<int>(part(Part::Debris)->getChildrenCount() / 2);
    take(kTweezers);
    EXPECT_TRUE(part(Part::Tray)->isVisible());
    EXPECT_EQ(guideMarkers(), pieces);
    tipOn(debris);
    EXPECT_EQ(debris->getOpacity(), kGone);
    EXPECT_EQ(shadow->getOpacity(), kGone);
    EXPECT_EQ(guideMarkers(), pieces - 1);
    // The held piece hangs on the drag copy as its only child, while the original stays in the
    // group at opacity 0.
    EXPECT_EQ(dragCopy()->getChildrenCount(), 1u);
    // Let go away from the tray: the debris goes back into the hair.
    release();
    EXPECT_EQ(debris->getOpacity(), kDone);
    EXPECT_EQ(shadow->getOpacity(), kDone);
    EXPECT_EQ(guideMarkers(), 0);
    step(kTraySlideSeconds);
    EXPECT_FALSE(part(Part::Tray)->isVisible());

    take(kTweezers);
    tipOn(debris);
    // The tray has to finish its slide first, or the tip would aim at a place it is still moving
    // away from.
    step(kTraySlideSeconds);
    tipOn(part(Part::Tray));
    // The piece now lies in the tray as the tray's own child. The original is made invisible, and
    // letting go of the empty tweezers must not bring it back as it did above.
    EXPECT_FALSE(debris->isVisible());
    EXPECT_EQ(part(Part::Tray)->getChildrenCount(), 1u);
    EXPECT_TRUE(dragCopy()->getChildren().empty());
    release();
    EXPECT_FALSE(debris->isVisible());
}

TEST_F(HairCareTest, EveryScanOfTheFaceOpensANewCloseUpOnTopWhoseLiceAreTappedAway) {
    // The close-ups come in child order, so index 0 is the one opened first and the last is on
    // top.
    const auto closeUps = [] {
        std::vector<engine::Node*> found;
        for (engine::Node* node : screen()->getChildren()) {
            if (node->getName() == View::kCloseUpName) found.push_back(node);
        }
        return found;
    };
    const auto clear = [this](engine::Node* closeUp) {
        for (engine::Node* louse : findByPath(closeUp, "shizi")->getChildren()) tapNode(louse);
    };
    take(kScanner);
    tipOn(part(Part::Face));
    // The scanner's drag copy hides as soon as the scan takes, before the tool is let go.
    EXPECT_FALSE(dragCopy()->isVisible());
    release();
    step(kPopSeconds);
    ASSERT_EQ(closeUps().size(), 1u);
    engine::Node* first = closeUps()[0];

    // A second scan while it is open opens a full one on top.
    work(kScanner, part(Part::Face), 1);
    step(kPopSeconds);
    ASSERT_EQ(closeUps().size(), 2u);
    engine::Node* second = closeUps()[1];
    EXPECT_NE(second, first);
    for (engine::Node* louse : findByPath(second, "shizi")->getChildren()) EXPECT_TRUE(louse->isVisible());

    // The taps reach the one on top; clearing it closes it alone.
    clear(second);
    // Clearing one close-up already hides the lice in the hair, although the close-up beneath
    // still has all of its own.
    EXPECT_FALSE(part(Part::Lice)->isVisible());
    for (engine::Node* louse : findByPath(first, "shizi")->getChildren()) EXPECT_TRUE(louse->isVisible());
    // The closing animation gets a tenth of a second beyond its length before the close-ups are
    // counted again.
    step(kPopSeconds + 0.1);
    ASSERT_EQ(closeUps().size(), 1u);
    EXPECT_EQ(closeUps()[0], first);
    clear(first);
    step(kPopSeconds + 0.1);
    EXPECT_TRUE(closeUps().empty());

    // Scanning again after they are cleared opens a full one, and the hair's lice stay hidden.
    work(kScanner, part(Part::Face), 1);
    step(kPopSeconds);
    ASSERT_EQ(closeUps().size(), 1u);
    for (engine::Node* louse : findByPath(closeUps()[0], "shizi")->getChildren())
        EXPECT_TRUE(louse->isVisible());
    EXPECT_FALSE(part(Part::Lice)->isVisible());
}

TEST_F(HairCareTest, FoamRestsTwoSecondsAfterShampooThenRinsesOffAndComesBackHalfASecondLater) {
    engine::Node* blob = child(Part::Shampoo, 0);
    const engine::Vec2 home = blob->getPosition();
    // One touch takes the blob from 1 to 255 and starts the clock that holds back the rinse.
    work(kShampoo, blob, 1);
    EXPECT_EQ(blob->getOpacity(), kDone);
    EXPECT_TRUE(screen()->getIsWaiting());
    // The clock runs: the shower leaves the foam alone.
    work(kShampooShower, blob, 1);
    EXPECT_EQ(blob->getOpacity(), kDone);
    step(kClockSeconds);
    EXPECT_FALSE(screen()->getIsWaiting());

    take(kShampooShower);
    tipOn(blob);
    EXPECT_EQ(blob->getOpacity(), kLeaving);
    release();
    // kSlideBackSeconds is taken off as time already spent in letting go, and 0.02 carries the
    // wait just past the end of the foam's slide.
    step(kFoamSlideSeconds - kSlideBackSeconds + 0.02);
    EXPECT_EQ(blob->getOpacity(), kRinsed);
    // Rinsed foam rests at 2 for half a second. Only then is it back at 1 and in its first place,
    // where new foam can be applied.
    step(kRinsedSeconds);
    EXPECT_EQ(blob->getOpacity(), kWaiting);
    EXPECT_EQ(blob->getPosition(), home);
    work(kShampoo, blob, 1);
    EXPECT_EQ(blob->getOpacity(), kDone);
}

TEST_F(HairCareTest, WhileTheClockRunsNoFoamGoesOnAndASecondFoamStartsNoSecondClock) {
    engine::Node* ui = screen()->getUINode();
    // The clock is a child of the UI node, so one child more means that one clock is showing.
    const std::size_t before = ui->getChildrenCount();
    struct Case {
        Tip foam;
        Part blobs;
    };
    for (const Case& c : {Case{kShampoo, Part::Shampoo}, Case{kConditioner, Part::Conditioner}}) {
        work(c.foam, child(c.blobs, 0), 1);
        ASSERT_TRUE(screen()->getIsWaiting()) << c.foam.tool;
        ASSERT_EQ(ui->getChildrenCount(), before + 1) << c.foam.tool << ": the clock shows";
        // A second, untouched blob is used because the first is already at 255 and could not show
        // that foam was refused.
        engine::Node* blob = child(c.blobs, 1);
        take(c.foam);
        ASSERT_TRUE(screen()->getIsWaiting()) << c.foam.tool;
        tipOn(blob);
        EXPECT_EQ(blob->getOpacity(), kWaiting) << c.foam.tool;
        release();
        // The first clock has ended by now; a second one, started by the second foam, would still show.
        step(kClockSeconds / 2);
        EXPECT_FALSE(screen()->getIsWaiting()) << c.foam.tool;
        EXPECT_EQ(ui->getChildrenCount(), before) << c.foam.tool << ": no clock outlives the first";
        // A further full clock length passes, so that no timer of the shampoo reaches into the
        // conditioner's turn.
        step(kClockSeconds);
    }
}

TEST_F(HairCareTest, TheDryerLeavesADropOnDryHairWhereItIs) {
    // Only a drop at 255 can be blown away; this one still waits at 1.
    engine::Node* drop = child(Part::Drops, 0);
    ASSERT_EQ(drop->getOpacity(), kWaiting);
    const std::size_t before = screen()->getUINode()->getChildrenCount();
    work(kDryer, drop, 1);
    EXPECT_EQ(drop->getOpacity(), kWaiting);
    EXPECT_EQ(screen()->getUINode()->getChildrenCount(), before) << "nothing is blown away";
}

TEST_F(HairCareTest, TheDebrisTraySlidesInFromTheMirrorOfItsPlaceTheFirstTimeToo) {
    engine::Node* tray = part(Part::Tray);
    // The tray stands at its home, hidden, until it first slides in.
    const engine::Vec2 home = tray->getPosition();
    // The tray starts at -home.x, so a home at 0 would leave no slide to see.
    ASSERT_GT(home.x, 0.0f);
    screen()->addPanZi();
    EXPECT_TRUE(tray->isVisible());
    EXPECT_FLOAT_EQ(tray->getPositionX(), -home.x);
    step(kTraySlideSeconds / 2);
    // Half of the 0.5 s has passed, and a tray that had jumped straight home would fail here.
    EXPECT_GT(std::abs(tray->getPositionX() - home.x), 1.0f) << "still sliding";
    step(kTraySlideSeconds / 2);
    EXPECT_FLOAT_EQ(tray->getPositionX(), home.x);
    EXPECT_FLOAT_EQ(tray->getPositionY(), home.y);
}

// The group is still at opacity 1, yet the comb goes by the single tangle: it turns to 254 while
// leaving and to 0 after half a second.
TEST_F(HairCareTest, TheCombTakesTanglesOutEvenBeforeTheyShow) {
    ASSERT_EQ(opacityOf(Part::Tangles), kWaiting);
    engine::Node* tangle = child(Part::Tangles, 0);
    take(kComb);
    tipOn(tangle);
    EXPECT_EQ(tangle->getOpacity(), kLeaving);
    release();
    step(kCombSeconds);
    EXPECT_EQ(tangle->getOpacity(), kGone);
}

TEST_F(HairCareTest, AToolLetGoOffTheHairChangesNothing) {
    take(kShower);
    tipAt({5, 5});
    release();
    EXPECT_EQ(opacityOf(Part::WetHair), kWaiting);
    EXPECT_EQ(opacityOf(Part::DirtyHair), 255);
}

TEST_F(HairCareTest, LeavingTheScreenMidDragStopsTheLoopingSounds) {
    for (const Tip& tool : {kShower, kDryer}) {
        take(tool);
        ASSERT_EQ(loopingSounds(), 1);
        // The scene changes with the tool still held, so no release has stopped the sound by then.
        ScreenManager::getInstance()->changeScene(SCENE_STYLE_CHOICE, false);
        settle();
        EXPECT_EQ(loopingSounds(), 0) << tool.tool;
        // The finger is lifted only after the sound check, and the screen is entered again so that
        // the next tool starts from a fresh drag.
        touchUp({0, 0});
        enter(SCENE_HAIR_CARE);
    }
}

}  // namespace
}  // namespace salon_testing
