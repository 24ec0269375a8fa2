/*
 * Checks how often a repeated action runs, both for a fixed count and without end. The fixture
 * builds small actions that add to one shared counter, and the tests compare that counter after a
 * known number of frames. Beyond plain repetition they cover long frames that hold several rounds,
 * rounds of no length, and the limit on rounds in one step.
 */
#include "engine/action/repeat.h"

#include <string>
#include <vector>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/sequence.h"
#include "tests/engine/action/action_fixture.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using action_testing::ActionFixture;

class Repeats : public ActionFixture {
protected:
    /// Waits `seconds`, then counts one.
    Action* tick(double seconds) {
        return Sequence::create({DelayTime::create(seconds), CallFunc::create([this] { ++count_; })});
    }
    /// Counts one at once.
    Action* count() {
        return CallFunc::create([this] { ++count_; });
    }

    // Shared by every action a test starts, so expected values are sums over all of them.
    int count_ = 0;
};

TEST_F(Repeats, RepeatRunsItsActionExactlyNTimesThenEnds) {
    Node* node = addNode();
    // The cast gives access to the round counter, which is read only while the action is still
    // running.
    auto* repeat = static_cast<Repeat*>(node->runAction(Repeat::create(tick(0.1), 3)));
    step(0.25);
    EXPECT_EQ(count_, 2);
    EXPECT_EQ(repeat->getCompletedRounds(), 2u);
    // One more second has room for ten rounds, but only the third may run.
    step(1);
    EXPECT_EQ(count_, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Repeats, EachRoundStartsWithTheLeftoverOfTheLastInTheSameFrame) {
    // One frame now lasts 0.5 s. If the unused time of a round were dropped, each action would
    // manage one round in it, 2 in total instead of 9.
    Director::getInstance()->setAnimationInterval(0.5);
    Node* node = addNode();
    node->runAction(Repeat::create(tick(0.1), 4));
    Node* other = addNode();
    other->runAction(RepeatForever::create(tick(0.1)));
    frames(1);
    // Four rounds of the repeat and five of the endless one fit in the half-second frame.
    EXPECT_EQ(count_, 9);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Repeats, ZeroLengthRoundsRunNTimesInOneFrame) {
    Node* node = addNode();
    node->runAction(Repeat::create(count(), 5));
    // A count of zero must end without a single call, so the total stays at 5.
    node->runAction(Repeat::create(count(), 0));
    frames(1);
    EXPECT_EQ(count_, 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Repeats, RepeatForeverKeepsGoingAcrossManyFrames) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(tick(0.1)));
    // 600 frames are 10 s, hence 100 rounds of 0.1 s; time lost between rounds would lower the
    // count.
    frames(600);
    EXPECT_EQ(count_, 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // An action without a tag of its own is found under kInvalidTag.
    EXPECT_FALSE(node->getActionByTag(Action::kInvalidTag)->isDone());
}

TEST_F(Repeats, RepeatForeverOfAZeroLengthActionRunsOnceAFrame) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(count()));
    node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0), count()})));
    // Rounds of no length use up no time, so an endless repeat must stop after one round per step
    // or the frame would never finish. Two such actions over 10 frames make 20.
    frames(10);
    EXPECT_EQ(count_, 20);
}

TEST_F(Repeats, ABoundedNumberOfTinyRoundsRunsInOneStep) {
    Director::getInstance()->setAnimationInterval(1);
    Node* node = addNode();
    // Ten million rounds of this length would fit in the one-second frame, so the count shows the
    // limit at work.
    node->runAction(RepeatForever::create(tick(1e-7)));
    frames(1);
    EXPECT_EQ(count_, RepeatForever::kMaxRoundsPerStep);
}

TEST_F(Repeats, NothingToRepeatIsLoggedAndGivesNoAction) {
    testing_support::LogCapture log;
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_TRUE(log.containsAll({"ACTION", "Repeat given no action"}));
    EXPECT_TRUE(log.containsAll({"ACTION", "RepeatForever given no action"}));
}

}  // namespace
}  // namespace engine
