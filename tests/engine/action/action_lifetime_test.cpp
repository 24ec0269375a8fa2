/*
 * Checks how long running actions last and what ends them: removing the node from the scene, a
 * stop by tag, or a stop of everything on the node. The tests advance the fixture's scene in
 * frames of 1/60 s and judge the result by the node's position, a destruction flag or what the
 * callbacks recorded.
 */
#include <string>
#include <vector>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/move_by.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/sequence.h"
#include "tests/engine/action/action_fixture.h"

namespace engine {
namespace {

using action_testing::ActionFixture;
using action_testing::ProbeNode;

class ActionLifetime : public ActionFixture {};

TEST_F(ActionLifetime, ARunningActionKeepsItsNodeAliveAfterRemovalWithoutCleanup) {
    // The flag has to outlive the node, whose destructor writes through the pointer.
    bool destroyed = false;
    Node* node = ProbeNode::create(&destroyed);
    scene_->addChild(node);
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    node->removeFromParentAndCleanup(false);
    frames(10);
    ASSERT_FALSE(destroyed);
    // Out of the scene the action waits; back in, it carries on from where it was.
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    scene_->addChild(node);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);

    // An endless action cannot finish by itself, so the node is freed here only if the removal
    // also stops the action that holds it.
    node->runAction(RepeatForever::create(DelayTime::create(1)));
    node->removeFromParent();
    frames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionLifetime, ActionsAreFoundAndStoppedByTagLeavingTheOthersRunning) {
    Node* node = addNode();
    std::vector<std::string> log;
    const int kPollTag = 1200;
    const int kHideTag = 7;
    Action* poll = RepeatForever::create(
        Sequence::create({DelayTime::create(0.1), CallFunc::create([&log] { log.push_back("poll"); })}));
    poll->setTag(kPollTag);
    Action* hide =
        Sequence::create({DelayTime::create(0.5), CallFunc::create([&log] { log.push_back("hide"); })});
    hide->setTag(kHideTag);
    node->runAction(poll);
    node->runAction(hide);

    EXPECT_EQ(node->getActionByTag(kPollTag), poll);
    EXPECT_EQ(node->getActionByTag(kHideTag), hide);
    EXPECT_EQ(node->getActionByTag(12345), nullptr);
    // 15 frames are 0.25 s, so the poll has fired at 0.1 s and 0.2 s and is stopped before its
    // third round; the hide follows at 0.5 s, in frame 30.
    frames(15);
    node->stopActionByTag(kPollTag);
    node->stopActionByTag(12345);
    EXPECT_EQ(node->getActionByTag(kPollTag), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"poll", "poll", "hide"}));
}

TEST_F(ActionLifetime, StoppingAllActionsCancelsPendingCallbacks) {
    Node* node = addNode();
    int calls = 0;
    for (double seconds : {0.1, 0.2, 0.3}) {
        node->runAction(
            Sequence::create({DelayTime::create(seconds), CallFunc::create([&calls] { ++calls; })}));
    }
    // 9 frames are 0.15 s, past the first delay only; the 30 frames after the stop would reach the
    // other two.
    frames(9);
    node->stopAllActions();
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine
