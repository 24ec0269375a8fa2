// No looping sound of the hair-making screen outlives i

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_call.h"
#include "tests/game/salon/classic/hair_making_fixture.h"

namespace {

// Leaves the hair-making screen while a looping sound plays and checks that the loop ends with it.
// Each table row brings the screen to one such moment through its `reach`; the single test then
// changes the scene and reads the recorded audio calls. The call log is cleared before each row,
// so the counts belong to that row alone. A row relies on the screen having been entered with its
// customer and style just before `reach` runs.
class HairMakingSoundTest : public salon_testing::HairMakingTest {
protected:
    /// Plays the wash of customer 2 until it asks for `target`.
    void washUntil(QINGXITOUFA_STEP target) {
        advance(ZhiZuoTouFaQingXiView::kStartDelaySeconds + kSettleSeconds);
        for (int guard = 0; guard < 10 && wash()->getWashStep() != target; ++guard) playWashStep();
        ASSERT_EQ(wash()->getWashStep(), target);
    }
    // Jumps straight to `step` without playing the steps before it, so the hair has not been
    // worked on when the tool arrives.
    void startStyle(int styleNumber, ZHIZUOTOUFA_STEP step) {
        skipWash();
        advance(ZhiZuoTouFaZhiZuoView::kStartDelaySeconds + kSettleSeconds);
        style()->onChangeStep(step);
        advance(kSettleSeconds);
        ASSERT_EQ(style()->getStyleNumber(), styleNumber);
    }
    /// Every looping effect the player was asked to start has been stopped again.
    bool everyLoopStopped() const {
        int started = 0;
        int stopped = 0;
        for (const engine::AudioCall& call : audio().calls()) {
            started += call.kind == engine::AudioCallKind::Effect && call.loop;
            stopped += call.kind == engine::AudioCallKind::StopEffect;
        }
        // Requiring a start keeps an empty log from passing. More stops than starts are accepted,
        // because stopping a loop twice does no harm here.
        return started > 0 && stopped >= started;
    }
};

/// A moment of screen 7 with a looping sound playing.
struct Moment {
    const char* what;
    int customer;
    int style;
    std::function<void()> reach;
};

TEST_F(HairMakingSoundTest, NoLoopingSoundSurvivesLeavingTheScreen) {
    const Moment moments[] = {
        {"shower in the hand", 2, 1,
         [this] {
             washUntil(QINGXI_SHOWER);
             pickUp(wash()->getWashToolView());
         }},
        {"dryer in the hand", 2, 1,
         [this] {
             washUntil(QINGXI_DRY);
             pickUp(wash()->getWashToolView());
         }},
        {"the cut running", 2, 1,
         [this] {
             washUntil(QINGXI_CUT);
             pickUp(wash()->getWashToolView());
             // The points are cut in child order, since a point is refused before its
             // predecessors. The release afterwards starts the timed cut and its loop.
             for (engine::Node* point : part(ZhiZuoTouFaQingXiView::kCutPointsName)->getChildren())
                 workOn(point);
             release();
         }},
        {"flat iron in the hand", 1, 2,
         [this] {
             startStyle(2, ZHIZUO_IRON);
             pickUp(style()->getStyleToolView());
         }},
        {"spray in the hand", 1, 3,
         [this] {
             startStyle(3, ZHIZUO_SPRAY);
             pickUp(style()->getStyleToolView());
         }},
        {"the last cut of style 5 sounding", 1, 5,
         [this] {
             skipWash();
             advance(ZhiZuoTouFaZhiZuoView::kStartDelaySeconds + kSettleSeconds);
             while (style()->getStyleStep() != ZHIZUO_SCISSORS) playStyleStep();
             pickUp(style()->getStyleToolView());
             // The last path ends the style by itself, with the scissors still held, so the step
             // is already done before any release.
             followPaths();
             ASSERT_EQ(style()->getStyleStep(), ZHIZUO_DONE);
         }},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.what);
        audio().clear();
        enterHairMaking(moment.customer, moment.style);
        moment.reach();
        ASSERT_EQ(loopingSounds(), 1) << "a loop plays at this moment";
        // The row that finishes a style leaves a newly opened trophy pending; it is cleared so
        // that it plays no part in the scene change.
        TrophyManager::getInstance()->setNewOpenTrophy(TrophyManager::kNoNewTrophy);
        ScreenManager::getInstance()->changeScene(SCENE_CHOOSE_CUSTOMER, false);
        settle();
        EXPECT_EQ(loopingSounds(), 0);
        EXPECT_TRUE(everyLoopStopped());
        // Rows that hold a tool never release it, so leaving the screen has to clear the dragged
        // view from the effect layer too.
        EXPECT_EQ(EffectLayer::getInstance()->getChildByName(EffectLayer::kDropViewName), nullptr);
    }
}

}  // namespace
