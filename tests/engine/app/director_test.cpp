/*
 * Checks what one frame of the director does: which queued work runs, in what order, and which
 * objects are freed when it ends. A test first sets up nodes, timers, input or posted work, then
 * lets time pass through the fixture's step or stepFrames, and last compares what the callbacks
 * wrote down. Whole sequences are compared, so the order of events counts as much as their
 * presence. Scene changes and reset are tested the same way, through what the nodes of the old
 * scene report.
 */
#include "engine/app/director.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/base/ref_ptr.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener_keyboard.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/probe_action.h"
#include "tests/support/probe_node.h"

namespace {

using engine::Event;
using engine::Node;
using engine::RefPtr;
using testing_support::ProbeAction;
using testing_support::ProbeNode;

class DirectorTest : public testing_support::EngineTest {
protected:
    // Probe nodes are given its address and append lines such as "kept:enter", "kept:exit" and
    // "kept:freed".
    std::vector<std::string> journal_;
};

TEST_F(DirectorTest, WorkPostedFromAnotherThreadRunsAtTheNextFrameOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread host(
        [&] { director()->runOnMainThread([&] { ranOn.push_back(std::this_thread::get_id()); }); });
    // Joining first means the post has surely been made, so an empty ranOn shows that posting only
    // queues. It also keeps the two threads from touching ranOn at once.
    host.join();
    EXPECT_TRUE(ranOn.empty());

    stepFrames(1);
    ASSERT_EQ(ranOn.size(), 1u);
    EXPECT_EQ(ranOn[0], mainThread);
    // A second frame shows that posted work leaves the queue once it has run.
    stepFrames(1);
    EXPECT_EQ(ranOn.size(), 1u);
}

TEST_F(DirectorTest, AFrameRunsPostedWorkThenInputThenTimersThenActions) {
    std::vector<std::string> order;
    Node* node = Node::create();
    scene()->addChild(node);
    node->scheduleOnce([&](double) { order.push_back("timer"); }, 0, "once");
    node->runAction(ProbeAction::create(0, [&](Node*, float) { order.push_back("action"); }));
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](engine::Touch*, Event*) {
        order.push_back("touch");
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(touch, -1);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::KeyCode, Event*) { order.push_back("key"); };
    dispatcher()->addEventListenerWithFixedPriority(keys, -1);

    // Posted work is queued last but expected first, so the order comes from the phases of the
    // frame and not from the order of these calls.
    director()->queueKey(engine::KeyCode::Back, false);
    director()->queueTouch(Event::TouchPhase::Began, {1, 2});
    director()->runOnMainThread([&] { order.push_back("posted"); });
    EXPECT_TRUE(order.empty());
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "key", "touch", "timer", "action"}));
}

TEST_F(DirectorTest, StoppedAnimationMakesStepDoNothing) {
    Node* node = Node::create();
    scene()->addChild(node);
    int firings = 0;
    bool posted = false;
    node->schedule([&](double) { ++firings; }, 0, "tick");
    director()->runOnMainThread([&] { posted = true; });

    director()->stopAnimation();
    // The five seconds are dropped, not saved up: after startAnimation two frames give exactly two
    // firings. The posted work does stay queued and runs then.
    step(5);
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    EXPECT_EQ(director()->getTotalTime(), 0);
    EXPECT_EQ(firings, 0);
    EXPECT_FALSE(posted);

    director()->startAnimation();
    stepFrames(2);
    EXPECT_EQ(firings, 2);
    EXPECT_TRUE(posted);
}

TEST_F(DirectorTest, StepsAreCutIntoFramesOfTheInterval) {
    step(3);
    EXPECT_EQ(director()->getTotalFrames(), 180u);
    EXPECT_NEAR(director()->getTotalTime(), 3, 1e-9);
    // A remainder shorter than a frame is one short frame.
    step(kFrameSeconds * 1.5);
    EXPECT_EQ(director()->getTotalFrames(), 182u);
    // A step of zero or less runs no frame at all, not even a short one.
    step(0);
    step(-1);
    EXPECT_EQ(director()->getTotalFrames(), 182u);
}

TEST_F(DirectorTest, TheAutoreleasePoolIsDrainedAtTheEndOfEachFrame) {
    // Nothing but the pool holds this node, so the first drain frees it.
    ProbeNode::create("loose", &journal_);
    ProbeNode* kept = ProbeNode::create("kept", &journal_);
    scene()->addChild(kept);
    EXPECT_EQ(journal_, (std::vector<std::string>{"kept:enter"}));
    stepFrames(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"kept:enter", "loose:freed"}));
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);
    // The pool has given up its reference and the scene's is the one left.
    EXPECT_EQ(kept->getReferenceCount(), 1);

    // Made inside a frame, freed at the end of that same frame.
    kept->scheduleOnce([this](double) { ProbeNode::create("inside", &journal_); }, 0, "make");
    stepFrames(1);
    EXPECT_EQ(journal_.back(), "inside:freed");
}

TEST_F(DirectorTest, RunningANewSceneEndsTheOldOne) {
    ProbeNode* child = ProbeNode::create("old-child", &journal_);
    scene()->addChild(child);
    int firings = 0;
    child->schedule([&](double) { ++firings; }, 0, "tick");
    engine::Scene* next = engine::Scene::create();
    director()->runWithScene(next);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    // The old child may still be in the autorelease pool, so "freed" is expected only after a
    // frame has ended. The same frames would show its timer if it were still alive.
    stepFrames(2);
    EXPECT_EQ(firings, 0);
    EXPECT_EQ(journal_, (std::vector<std::string>{"old-child:enter", "old-child:exit", "old-child:freed"}));
}

TEST_F(DirectorTest, ResetEndsTheSceneAndClearsQueues) {
    ProbeNode* child = ProbeNode::create("child", &journal_);
    scene()->addChild(child);
    bool posted = false;
    director()->runOnMainThread([&] { posted = true; });
    // Runs the first posted work and drains the pool, which leaves the scene as the child's
    // holder. That is why reset alone can free the child below, with no frame in between.
    step(1);
    director()->runOnMainThread([&] { posted = true; });
    // The first work has set the flag, so it is cleared to let only the second one show.
    posted = false;
    director()->reset();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    EXPECT_EQ(journal_, (std::vector<std::string>{"child:enter", "child:exit", "child:freed"}));
    step(1);
    EXPECT_FALSE(posted);
}

}  // namespace
