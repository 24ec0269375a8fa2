/*
 * Checks when timers fire, how often, in what order and with what elapsed time. Most tests put
 * nodes into the fixture's scene, schedule lambdas on them and let the director cut a step into
 * frames of 1/60 s; one drives a scheduler directly with a single long update. The last test plays
 * the same timers and actions twice, once in one long step and once frame by frame, and expects
 * equal logs.
 */
#include "engine/app/scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/probe_action.h"

namespace {

using engine::Node;
using engine::RefPtr;
using testing_support::ProbeAction;

// The repeat value of a timer without an end, for the overloads that also take a delay.
constexpr unsigned kForever = Node::kRepeatForever;

class SchedulerTest : public testing_support::EngineTest {
protected:
    // The node joins the scene, which keeps it alive and lets its timers run, so callers may hold
    // a plain pointer.
    Node* addNode() {
        Node* node = Node::create();
        scene()->addChild(node);
        return node;
    }
    // The frame being run, counting from 1.
    int frame() const { return static_cast<int>(director()->getTotalFrames()) + 1; }
};

struct TimingCase {
    std::string title;
    double interval;
    // Firings after the first: 0 fires once, 2 fires three times.
    unsigned repeat;
    // When not 0 it replaces the first interval: delay 0.25 and interval 0.5 fire at 0.25 s and
    // 0.75 s, which are frames 15 and 45.
    double delay;
    int count;                ///< firings within 2 s
    std::vector<int> frames;  ///< the frames of the first firings
};

TEST_F(SchedulerTest, IntervalDelayAndRepeatDecideTheFrames) {
    // Two seconds are 120 frames. A timer for every frame after 0.5 s fires on frames 30 to 120,
    // which is 91 times. With 0.005 s, three periods end within the first 16.7 ms and the fourth,
    // at 20 ms, falls in frame 2.
    const std::vector<TimingCase> cases = {
        {"every frame", 0, kForever, 0, 120, {1, 2, 3}},
        {"every 0.05 s", 0.05, kForever, 0, 40, {3, 6, 9}},
        {"every 0.5 s", 0.5, kForever, 0, 4, {30, 60, 90, 120}},
        {"two repeats fire three times", 0.5, 2, 0, 3, {30, 60, 90}},
        {"once after a delay", 0.5, 0, 0.25, 1, {15}},
        {"delay then interval", 0.5, 1, 0.25, 2, {15, 45}},
        {"every frame after a delay fires once a frame", 0, kForever, 0.5, 91, {30, 31, 32}},
        {"shorter than a frame catches up", 0.005, kForever, 0, 400, {1, 1, 1, 2}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.title);
        std::vector<int> fired;
        // The director's total runs on from case to case, so each case subtracts the frames that
        // were over when it began.
        const int before = frame() - 1;
        Node* node = addNode();
        node->schedule([&](double) { fired.push_back(frame() - before); }, c.interval, c.repeat, c.delay,
                       "timer");
        step(2);
        // The callback refers to locals of this loop pass, so the timer has to end before they do.
        node->removeFromParent();
        EXPECT_EQ(static_cast<int>(fired.size()), c.count);
        // Keeps only as many firings as the case lists. The min stops resize from padding a short
        // result with zeros.
        fired.resize(std::min(fired.size(), c.frames.size()));
        EXPECT_EQ(fired, c.frames);
    }
}

TEST_F(SchedulerTest, CallbacksAreToldThePeriodThatPassed) {
    Node* node = addNode();
    std::vector<double> halfSeconds, frames;
    node->schedule([&](double elapsed) { halfSeconds.push_back(elapsed); }, 0.5, "half");
    node->schedule([&](double elapsed) { frames.push_back(elapsed); }, 0, "frame");
    step(1);
    ASSERT_EQ(halfSeconds.size(), 2u);
    EXPECT_NEAR(halfSeconds[0], 0.5, 1e-9);
    ASSERT_EQ(frames.size(), 60u);
    EXPECT_NEAR(frames[0], kFrameSeconds, 1e-9);
}

TEST_F(SchedulerTest, TheSameKeyReplacesTheOlderTimerOfThatNodeOnly) {
    Node* a = addNode();
    Node* b = addNode();
    std::vector<std::string> fired;
    a->schedule([&](double) { fired.push_back("a-slow"); }, 0.5, "tick");
    b->schedule([&](double) { fired.push_back("b"); }, 0.5, "tick");
    a->schedule([&](double) { fired.push_back("a-other"); }, 0.5, "other");
    // The new timer does not take over the old one's place but goes to the end. At 0.5 s the turns
    // are therefore b, a-other, a-fast, after a-fast has already fired alone at 0.25 s.
    a->schedule([&](double) { fired.push_back("a-fast"); }, 0.25, "tick");
    step(0.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"a-fast", "b", "a-other", "a-fast"}));
    EXPECT_TRUE(a->isScheduled("tick"));
    a->unschedule("tick");
    EXPECT_FALSE(a->isScheduled("tick"));
    EXPECT_TRUE(b->isScheduled("tick"));
}

TEST_F(SchedulerTest, ATimerMayUnscheduleItselfOrALaterOneInItsCallback) {
    Node* node = addNode();
    int selfFirings = 0;
    int laterFirings = 0;
    node->schedule(
        [&](double) {
            if (++selfFirings == 3) node->unschedule("self");
        },
        0, "self");
    // Scheduled before "later", so it has its turn first within a frame.
    node->schedule([&](double) { node->unschedule("later"); }, 0, 0, 0.05, "stopper");
    node->schedule([&](double) { ++laterFirings; }, 0, "later");
    step(1);
    EXPECT_EQ(selfFirings, 3);
    EXPECT_FALSE(node->isScheduled("self"));
    // The stopper fires on frame 3, before the later timer's turn in that frame.
    EXPECT_EQ(laterFirings, 2);
}

TEST_F(SchedulerTest, ATimerRescheduledInItsCallbackStartsOnTheNextFrame) {
    Node* node = addNode();
    std::vector<int> fired;
    // A named std::function, because the callback has to pass itself on when it schedules again.
    std::function<void(double)> again = [&](double) {
        fired.push_back(frame());
        // The key is reused while its own timer is still in its callback. A new timer that started
        // at once would give frames 1, 1, 1.
        if (fired.size() < 3) node->scheduleOnce(again, 0, "again");
    };
    node->scheduleOnce(again, 0, "again");
    step(1);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
}

TEST_F(SchedulerTest, OneLongUpdateFiresEveryPeriodThatPassed) {
    // This scheduler is not driven by the director, so the whole second arrives in one update and
    // is not cut into frames.
    engine::Scheduler scheduler;
    RefPtr<Node> node = Node::create();
    std::vector<double> elapsed;
    scheduler.schedule([&](double seconds) { elapsed.push_back(seconds); }, node.get(), 0.1, kForever, 0,
                       false, "tick");
    scheduler.update(1.0);
    ASSERT_EQ(elapsed.size(), 10u);
    for (double seconds : elapsed) EXPECT_NEAR(seconds, 0.1, 1e-9);
    // A paused target gets no firings, so the second update leaves the count at 10.
    scheduler.pauseTarget(node.get());
    scheduler.update(1.0);
    EXPECT_EQ(elapsed.size(), 10u);
}

// Two nodes with timers and chained actions, logging "frame name" for every callback.
class Playback {
public:
    explicit Playback(Node* scene) {
        Node* left = Node::create();
        Node* right = Node::create();
        scene->addChild(left);
        scene->addChild(right);
        auto director = engine::Director::getInstance();
        // The lambda keeps this, so a Playback must stay in place while its timers and actions can
        // still run.
        auto log = [this, director](const std::string& name) {
            log_.push_back(std::to_string(director->getTotalFrames()) + " " + name);
        };
        left->schedule([log](double) { log("left-0.25"); }, 0.25, "a");
        right->schedule([log](double) { log("right-0.1"); }, 0.1, kForever, 0.05, "b");
        right->schedule([log](double) { log("right-once"); }, 0, 0, 1.3, "c");
        left->runAction(chain(log, "left-action", 0.7, 4));
        right->runAction(chain(log, "right-action", 0.3, 6));
    }
    const std::vector<std::string>& log() const { return log_; }

private:
    // An action of `seconds` whose end logs and starts the next one, `links` times.
    static ProbeAction* chain(std::function<void(const std::string&)> log, const std::string& name,
                              double seconds, int links) {
        // Captures by copy, because the callback runs long after this call has returned. The
        // number logged counts down, from "left-action4" to "left-action1".
        return ProbeAction::after(seconds, [=](Node* target) {
            log(name + std::to_string(links));
            if (links > 1) target->runAction(chain(log, name, seconds, links - 1));
        });
    }

    std::vector<std::string> log_;
};

TEST_F(SchedulerTest, OneThreeSecondStepEqualsOneHundredEightyFrames) {
    Playback longStep(scene());
    step(3);
    EXPECT_EQ(director()->getTotalFrames(), 180u);
    const std::vector<std::string> once = longStep.log();

    // Starts over with a fresh scene and a frame count of 0. The log lines contain frame numbers,
    // so the two runs could not match otherwise.
    SetUp();
    Playback shortSteps(scene());
    stepFrames(180);
    EXPECT_EQ(director()->getTotalFrames(), 180u);

    EXPECT_EQ(shortSteps.log(), once);
    // 12 quarter seconds, 30 tenths, one single firing, 4 + 6 chained action ends.
    EXPECT_EQ(once.size(), 12u + 30u + 1u + 4u + 6u);
}

}  // namespace
