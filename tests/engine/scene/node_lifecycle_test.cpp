/*
 * Checks what happens to a node's hooks, actions, timers and touch listener as it enters, leaves,
 * pauses or removes itself. An Activity gives a node one of each kind of work and counts what it
 * does, while ProbeNode writes its hooks into the fixture's journal. The tests then change the
 * tree and step frames by hand, so the counts can be exact: a running node adds one action step
 * and one timer firing a frame. Removal with cleanup ends the work for good; removal without it,
 * or a pause, holds the work for later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/scene/node.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/probe_action.h"
#include "tests/support/probe_node.h"

namespace {

using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::RefPtr;
using testing_support::ProbeAction;
using testing_support::ProbeNode;

// Counts what one node's action, every-frame timer and touch listener did.
struct Activity {
    int actionSteps = 0;
    int timerFirings = 0;
    // Held here as well, so that a test can still ask isRegistered after the dispatcher has
    // dropped the listener.
    RefPtr<EventListenerTouchOneByOne> listener;

    // The callbacks keep a pointer to this Activity, so it must stay where it is, neither copied
    // nor destroyed, for as long as frames may run the node's work.
    void attachTo(Node* node) {
        node->runAction(
            ProbeAction::create(ProbeAction::kEndlessSeconds, [this](Node*, float) { ++actionSteps; }));
        // An interval of 0 fires on every frame; the key is what isScheduled asks for later.
        node->schedule([this](double) { ++timerFirings; }, 0, "tick");
        listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return false; };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener.get(), node);
    }
};

class NodeLifecycleTest : public testing_support::EngineTest {
protected:
    // Probe nodes write here through the pointer given to create, one "name:event" entry at a
    // time, such as "a:enter" or "star:freed".
    std::vector<std::string> journal_;
};

TEST_F(NodeLifecycleTest, EnterAndExitFollowTheRunningScene) {
    RefPtr<ProbeNode> a = ProbeNode::create("a", &journal_);
    RefPtr<ProbeNode> b = ProbeNode::create("b", &journal_);
    a->addChild(b.get());
    EXPECT_TRUE(journal_.empty());
    EXPECT_FALSE(b->isRunning());

    scene()->addChild(a.get());
    // The parent enters before its child, so a child's enter hook can count on a parent that is
    // already running. The exit below goes from the top down as well.
    EXPECT_EQ(journal_, (std::vector<std::string>{"a:enter", "b:enter"}));
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());

    // A child joining a running parent enters at once.
    RefPtr<ProbeNode> c = ProbeNode::create("c", &journal_);
    b->addChild(c.get());
    EXPECT_TRUE(c->isRunning());

    journal_.clear();
    a->removeFromParent();
    EXPECT_EQ(journal_, (std::vector<std::string>{"a:exit", "b:exit", "c:exit"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(c->isRunning());

    // Removing a node from a parent that is not running calls no hooks.
    journal_.clear();
    b->removeFromParent();
    EXPECT_TRUE(journal_.empty());
}

TEST_F(NodeLifecycleTest, RemovingWithCleanupStopsTheWholeSubtree) {
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> child = Node::create();
    parent->addChild(child.get());
    scene()->addChild(parent.get());
    Activity parentActivity, childActivity;
    parentActivity.attachTo(parent.get());
    childActivity.attachTo(child.get());
    stepFrames(3);
    EXPECT_EQ(childActivity.actionSteps, 3);
    EXPECT_EQ(childActivity.timerFirings, 3);

    parent->removeFromParent();
    for (Node* node : {parent.get(), child.get()}) {
        // The RefPtrs keep both nodes alive, so the zero comes from the cleanup and not from the
        // nodes' destruction.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_FALSE(node->isScheduled("tick"));
    }
    EXPECT_FALSE(parentActivity.listener->isRegistered());
    EXPECT_FALSE(childActivity.listener->isRegistered());

    // Back in the scene, nothing of the old work comes back.
    scene()->addChild(parent.get());
    stepFrames(3);
    for (const Activity* activity : {&parentActivity, &childActivity}) {
        // Still 3 after three more frames: a node that was only paused would have reached 6.
        EXPECT_EQ(activity->actionSteps, 3);
        EXPECT_EQ(activity->timerFirings, 3);
    }
}

TEST_F(NodeLifecycleTest, RemovingWithoutCleanupHoldsTheWorkUntilTheNodeReturns) {
    RefPtr<Node> node = Node::create();
    scene()->addChild(node.get());
    Activity activity;
    activity.attachTo(node.get());
    stepFrames(2);

    // With false, the action, the timer and the listener stay attached to the node, but off the
    // scene they don't run.
    node->removeFromParentAndCleanup(false);
    stepFrames(5);
    EXPECT_EQ(activity.actionSteps, 2);
    EXPECT_EQ(activity.timerFirings, 2);
    EXPECT_TRUE(activity.listener->isRegistered());

    scene()->addChild(node.get());
    stepFrames(2);
    // 2 before the removal and 2 after the return. The 5 frames spent off the scene are not made
    // up.
    EXPECT_EQ(activity.actionSteps, 4);
    EXPECT_EQ(activity.timerFirings, 4);
}

TEST_F(NodeLifecycleTest, WorkStartedOffSceneWaitsForTheEnter) {
    RefPtr<Node> node = Node::create();
    Activity activity;
    activity.attachTo(node.get());
    stepFrames(3);
    EXPECT_EQ(activity.actionSteps, 0);
    EXPECT_EQ(activity.timerFirings, 0);
    scene()->addChild(node.get());
    stepFrames(1);
    // One frame in the scene gives one step; the three frames before the enter leave no backlog.
    EXPECT_EQ(activity.actionSteps, 1);
    EXPECT_EQ(activity.timerFirings, 1);
}

// Self-removal while the engine walks

TEST_F(NodeLifecycleTest, AnActionCallbackMayRemoveItsOwnNode) {
    ProbeNode* dialog = ProbeNode::create("dialog", &journal_);
    scene()->addChild(dialog);
    int callbacks = 0;
    int stepsAfter = 0;
    dialog->runAction(ProbeAction::after(0.5, [&](Node* target) {
        ++callbacks;
        // This drops the tree's reference while the engine is still inside the node's own action,
        // so the engine must hold the node until the callback returns.
        target->removeFromParent();
        // Still alive through its own callback.
        EXPECT_FALSE(target->isRunning());
        EXPECT_EQ(target->getName(), "dialog");
    }));
    dialog->runAction(ProbeAction::create(ProbeAction::kEndlessSeconds, [&](Node*, float) { ++stepsAfter; }));
    settle();  // the tree and the engine hold the only references

    step(0.5);
    EXPECT_EQ(callbacks, 1);
    // Whether the endless action still ran in the frame of the removal is left open; what counts
    // is that the number doesn't grow afterwards.
    const int stepsAtRemoval = stepsAfter;
    // The node is gone here, so dialog must not be used from this point on.
    EXPECT_EQ(journal_.back(), "dialog:freed");
    step(1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(stepsAfter, stepsAtRemoval);
}

TEST_F(NodeLifecycleTest, ATimerCallbackMayRemoveItsOwnNode) {
    ProbeNode* star = ProbeNode::create("star", &journal_);
    scene()->addChild(star);
    int firings = 0;
    // star is captured as a plain pointer. A RefPtr in the node's own timer would keep the node
    // alive and the freed entry could not be relied on.
    star->schedule(
        [&firings, star](double) {
            ++firings;
            star->removeFromParent();
            // Still alive through its own callback.
            EXPECT_FALSE(star->isRunning());
            EXPECT_EQ(star->getName(), "star");
        },
        0.1, "remove");
    settle();

    step(1);
    // One second at an interval of 0.1 would give about ten firings if the removal didn't end the
    // timer.
    EXPECT_EQ(firings, 1);
    EXPECT_EQ(journal_.back(), "star:freed");
}

TEST_F(NodeLifecycleTest, ANodeRemovedByASiblingsCallbackNeverRunsAgain) {
    Node* first = Node::create();
    Node* second = Node::create();
    scene()->addChild(first);
    scene()->addChild(second);
    // Keeps the node alive past its removal, so that isRunning can be asked at the end.
    RefPtr<Node> keepSecond = second;
    int secondTimer = 0;
    int secondAction = 0;
    // Both removals happen in the same frame as the second node's own work would.
    first->schedule([&](double) { second->removeFromParent(); }, 0, 0, 0.5, "close");
    second->schedule([&](double) { ++secondTimer; }, 0, "tick");
    second->runAction(
        ProbeAction::create(ProbeAction::kEndlessSeconds, [&](Node*, float) { ++secondAction; }));
    settle();

    step(2);
    // The delayed close fires on frame 30; the second node ticked on frames 1 to 29 only.
    EXPECT_EQ(secondTimer, 29);
    // At 60 frames a second the 0.5 s delay ends on frame 30, and step(2) runs 120 frames. The
    // count of 29 and not 30 shows that the removal also stops the work still due in that same
    // frame.
    EXPECT_EQ(secondAction, 29);
    EXPECT_FALSE(second->isRunning());
}

// Pausing

TEST_F(NodeLifecycleTest, PauseHoldsActionsAndTimersWhereTheyAre) {
    Node* node = Node::create();
    scene()->addChild(node);
    double firedAt = -1;
    double endedAt = -1;
    node->scheduleOnce([&](double) { firedAt = director()->getTotalTime(); }, 0.5, "once");
    node->runAction(ProbeAction::after(0.5, [&](Node*) { endedAt = director()->getTotalTime(); }));

    step(0.25);
    node->pause();
    EXPECT_TRUE(node->isPaused());
    step(10);
    // The 0.5 s delay would have ended long ago, but the pause stopped it at 0.25 s. The
    // director's total time runs on meanwhile, which is why the firing is expected at 10.5.
    EXPECT_EQ(firedAt, -1);
    EXPECT_EQ(endedAt, -1);

    node->resume();
    step(0.5);
    // 0.25 s before the pause, 10 s paused, 0.25 s more.
    EXPECT_NEAR(firedAt, 10.5, 1e-6);
    EXPECT_NEAR(endedAt, 10.5, 1e-6);
}

TEST_F(NodeLifecycleTest, PausingRecursivelyHoldsTheSubtreeAndNotItsNeighbours) {
    Node* root = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    Node* neighbour = Node::create();
    root->addChild(child);
    child->addChild(grandchild);
    scene()->addChild(root);
    scene()->addChild(neighbour);
    Activity activities[4];
    // The order matters to the loops below: 0 to 2 are the paused subtree, 3 is the neighbour.
    Node* nodes[4] = {root, child, grandchild, neighbour};
    for (int i = 0; i < 4; ++i) activities[i].attachTo(nodes[i]);

    root->pauseRecursively();
    stepFrames(4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(nodes[i]->isPaused());
        EXPECT_EQ(activities[i].actionSteps, 0);
        EXPECT_EQ(activities[i].timerFirings, 0);
    }
    EXPECT_EQ(activities[3].actionSteps, 4);

    // Work started on a paused node waits as well.
    int lateSteps = 0;
    grandchild->runAction(
        ProbeAction::create(ProbeAction::kEndlessSeconds, [&](Node*, float) { ++lateSteps; }));
    stepFrames(2);
    EXPECT_EQ(lateSteps, 0);

    root->resumeRecursively();
    stepFrames(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(nodes[i]->isPaused());
        // Counts start from 0 at the resume, so 3 frames give 3; the 6 paused frames add nothing.
        EXPECT_EQ(activities[i].actionSteps, 3);
        EXPECT_EQ(activities[i].timerFirings, 3);
    }
    EXPECT_EQ(lateSteps, 3);
}

TEST_F(NodeLifecycleTest, ANodeEnteringTakesItsParentsPausedState) {
    Node* paused = Node::create();
    Node* running = Node::create();
    scene()->addChild(paused);
    scene()->addChild(running);
    paused->pauseRecursively();

    // The reference carries the child through its removals below; the child in turn holds the
    // grandchild.
    RefPtr<Node> child(Node::create());
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    Activity childActivity, grandchildActivity;
    childActivity.attachTo(child.get());
    grandchildActivity.attachTo(grandchild);
    paused->addChild(child.get());
    stepFrames(2);
    EXPECT_TRUE(child->isPaused());
    EXPECT_TRUE(grandchild->isPaused()) << "the whole subtree that enters waits";
    EXPECT_EQ(childActivity.actionSteps, 0);
    EXPECT_EQ(grandchildActivity.timerFirings, 0);

    // Without cleanup, so that the same action and timer stay and their counts run on through the
    // moves.
    child->removeFromParentAndCleanup(false);
    paused->addChild(child.get());
    stepFrames(2);
    EXPECT_EQ(childActivity.actionSteps, 0) << "added again under the paused node, still waiting";

    child->removeFromParentAndCleanup(false);
    running->addChild(child.get());
    stepFrames(2);
    // The paused state isn't carried along: it follows the parent that the child enters under.
    EXPECT_FALSE(child->isPaused());
    EXPECT_EQ(childActivity.actionSteps, 2) << "under a running node it runs";

    child->removeFromParentAndCleanup(false);
    paused->addChild(child.get());
    paused->resumeRecursively();
    stepFrames(3);
    // 2 from the time under the running node and 3 since the resume, which reached the child
    // although it joined after the pause.
    EXPECT_EQ(childActivity.actionSteps, 5);
    EXPECT_EQ(grandchildActivity.timerFirings, 5);
}

TEST_F(NodeLifecycleTest, PausingOneNodeLeavesItsChildrenRunning) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    Activity parentActivity, childActivity;
    parentActivity.attachTo(parent);
    childActivity.attachTo(child);
    // Unlike pauseRecursively, this holds the one node's work and leaves the subtree below it
    // alone.
    parent->pause();
    stepFrames(2);
    EXPECT_EQ(parentActivity.actionSteps, 0);
    EXPECT_EQ(childActivity.actionSteps, 2);
    EXPECT_EQ(childActivity.timerFirings, 2);
}

}  // namespace
