/*
 * Checks actions built from other actions, above all the order and the frame in which their parts
 * run. The fixture's callbacks write a name and frame number to a log, and most tests advance the
 * scene and compare that log with the expected timeline. Others step an action by hand to see the
 * time it hands back, or watch ownership: nodes that remove themselves during their own action,
 * parts that let go of their node, and clones. The last test needs no scene and compares only
 * durations.
 */
#include "engine/action/sequence.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/fade_in.h"
#include "engine/action/move_by.h"
#include "engine/action/place.h"
#include "engine/action/remove_self.h"
#include "engine/action/repeat.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/spawn.h"
#include "engine/base/ref_ptr.h"
#include "tests/engine/action/action_fixture.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using action_testing::ActionFixture;
using action_testing::ProbeNode;

class Sequences : public ActionFixture {
protected:
    /// A callback that writes `name` and the number of the frame it runs in (counted from 1).
    CallFunc* record(const std::string& name) {
        // The frame counter holds finished frames, and a callback runs inside one that is not
        // finished yet, hence the + 1. The name is captured by value because the callback runs
        // long after record() has returned.
        return CallFunc::create(
            [this, name] { log_.push_back(name + "@" + std::to_string(frameCount() + 1)); });
    }

    std::vector<std::string> log_;
};

TEST_F(Sequences, DelaysAndCallbacksFireInTheirFrames) {
    Node* node = addNode();
    // The delays add up from the start: 0.65 s in all puts d in frame 39.
    node->runAction(Sequence::create({DelayTime::create(0.1), record("a"), DelayTime::create(0.05),
                                      record("b"), record("c"), DelayTime::create(0.5), record("d")}));
    frames(60);
    // 0.1 s is 6 frames of 1/60 s, 0.05 s three more; b and c share a frame.
    EXPECT_EQ(log_, (std::vector<std::string>{"a@6", "b@9", "c@9", "d@39"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Sequences, TheNextPartStartsInTheSameFrameWithTheLeftoverAndReadsTheNodeThen) {
    // A frame of 0.25 s holds the first delay and the whole move, so b runs at 0.2 s. The
    // remaining 0.05 s goes into the last delay, which ends at 0.3 s, in the second frame.
    Director::getInstance()->setAnimationInterval(0.25);
    Node* node = addNode();
    node->runAction(
        Sequence::create({DelayTime::create(0.1), record("a"), Place::create({50, 0}),
                          MoveBy::create(0.1, {10, 0}), record("b"), DelayTime::create(0.1), record("c")}));
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"a@1", "b@1"}));
    // 60 shows that the move read its start after Place had put the node on 50; a start read when
    // the sequence began would give 10.
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"a@1", "b@1", "c@2"}));
}

TEST_F(Sequences, StepsHandBackTheTimeTheyDidNotUse) {
    const struct {
        const char* name;
        std::function<Action*()> make;
        // Each pair is a step and the time it must return. The sequence lasts 0.5 s, so a step of
        // 0.6 leaves 0.1, and the next step, on a finished action, comes back whole. The spawn
        // lasts as long as its longest part: 0.3 + 0.3 - 0.5 leaves 0.1. An empty sequence uses
        // nothing.
        double first, firstLeft, second, secondLeft;
    } cases[] = {
        {"delay", [] { return DelayTime::create(0.3); }, 0.2, 0, 0.25, 0.15},
        {"sequence",
         [] {
             return Sequence::create({DelayTime::create(0.2), DelayTime::create(0.3)});
         },
         0.6, 0.1, 0.1, 0.1},
        {"spawn",
         [] {
             return Spawn::create({DelayTime::create(0.2), DelayTime::create(0.5)});
         },
         0.3, 0, 0.3, 0.1},
        {"repeat", [] { return Repeat::create(DelayTime::create(0.2), 2); }, 0.1, 0, 0.4, 0.1},
        {"empty sequence", [] { return Sequence::create({}); }, 0.2, 0.2, 0.1, 0.1},
    };
    Node* node = addNode();
    for (const auto& c : cases) {
        // Held and stepped directly rather than run by the node, so the test itself must start and
        // stop it.
        RefPtr<Action> action = c.make();
        action->startWithTarget(node);
        EXPECT_NEAR(action->step(c.first), c.firstLeft, 1e-9) << c.name;
        EXPECT_NEAR(action->step(c.second), c.secondLeft, 1e-9) << c.name;
        EXPECT_TRUE(action->isDone()) << c.name;
        action->stop();
    }
}

// A cover's timeline: timed callbacks on one node, and on another a fade together with a wait that
// ends in the node removing itself.
class CoverTimeline : public Sequences {
protected:
    // Builds the same timeline in a fresh scene and lets `advance` decide how time passes.
    // Resetting the director and the log makes frame numbers start again, so the logs of separate
    // runs can be compared.
    void run(const std::function<void()>& advance) {
        startScene();
        log_.clear();
        Node* cover = addNode();
        cover->runAction(
            Sequence::create({DelayTime::create(0.3), record("a"), DelayTime::create(0.5), record("b"),
                              DelayTime::create(0.5), record("c"), DelayTime::create(0.2), record("d")}));
        tile_ = addNode();
        tile_->setOpacity(0);
        // The fade ends at 0.5 s, in frame 30, and the removal comes at 1.5 s, in frame 90. The
        // entry after RemoveSelf must not reach the log.
        tile_->runAction(Spawn::create({Sequence::create({FadeIn::create(0.5), record("faded")}),
                                        Sequence::create({DelayTime::create(1.5), record("removing"),
                                                          RemoveSelf::create(), record("never")})}));
        advance();
    }
    // Drops the part from '@' on, for runs whose frames have another length and so other numbers.
    static std::vector<std::string> names(const std::vector<std::string>& log) {
        std::vector<std::string> result;
        for (const std::string& entry : log) result.push_back(entry.substr(0, entry.find('@')));
        return result;
    }

    // Keeps the node alive after it has removed itself, so that its parent and opacity can still
    // be read.
    RefPtr<Node> tile_;
};

TEST_F(CoverTimeline, OneLongStepFiresWhatManyShortStepsFire) {
    // The long step is cut into frames of at most 1/60 s, which is why it gives the same frame
    // numbers as 180 single frames.
    run([] { step(3); });
    const std::vector<std::string> oneStep = log_;
    EXPECT_EQ(tile_->getParent(), nullptr);
    EXPECT_EQ(tile_->getOpacity(), 255);

    run([] { frames(180); });
    const std::vector<std::string> shortSteps = log_;

    run([] {
        // Steps of 0.01 s are shorter than a normal frame, so a falls near frame 30 instead of 18.
        // Only the order of the names can match.
        for (int i = 0; i < 300; ++i) step(0.01);
    });
    const std::vector<std::string> oddSteps = log_;

    // Same frame: the node whose actions were added first runs first.
    EXPECT_EQ(oneStep, (std::vector<std::string>{"a@18", "faded@30", "b@48", "c@78", "d@90", "removing@90"}));
    EXPECT_EQ(shortSteps, oneStep);
    EXPECT_EQ(names(oddSteps), names(oneStep));
}

TEST_F(Sequences, ANodeRemovedByItsOwnCallbackNeverCallsBackAgain) {
    struct Shape {
        const char* name;
        // `late` is a factory because a shape may need several such callbacks, each an action of
        // its own, while the one `remove` action is used once per shape.
        std::function<Action*(Action* remove, const std::function<Action*()>& late)> make;
    };
    const std::vector<Shape> shapes = {
        {"sequence",
         [](Action* remove, auto late) {
             return Sequence::create({remove, late()});
         }},
        {"sequence with waits",
         [](Action* remove, auto late) {
             return Sequence::create({DelayTime::create(0.1), remove, DelayTime::create(0.1), late()});
         }},
        {"nested sequence",
         [](Action* remove, auto late) {
             return Sequence::create({Sequence::create({remove, late()}), late()});
         }},
        {"spawn",
         [](Action* remove, auto late) {
             return Spawn::create({remove, late()});
         }},
        {"spawn of sequences",
         [](Action* remove, auto late) {
             return Spawn::create({Sequence::create({DelayTime::create(0.1), remove}),
                                   Sequence::create({DelayTime::create(0.2), late()})});
         }},
        {"repeat",
         [](Action* remove, auto late) {
             return Repeat::create(Sequence::create({remove, late()}), 3);
         }},
        {"repeat forever",
         [](Action* remove, auto late) {
             return RepeatForever::create(Sequence::create({DelayTime::create(0.1), remove, late()}));
         }},
        {"repeat forever of the callback alone",
         [](Action* remove, auto) { return RepeatForever::create(remove); }},
    };
    for (const Shape& shape : shapes) {
        startScene();
        std::vector<std::string> log;
        bool destroyed = false;
        Node* node = ProbeNode::create(&destroyed);
        scene_->addChild(node);
        // Removal comes last, so the callback touches none of its captures afterwards. In the
        // repeating shapes a further round would show up as a second "remove".
        Action* remove = CallFunc::create([&log, node] {
            log.push_back("remove");
            node->removeFromParent();
        });
        auto late = [&log] { return CallFunc::create([&log] { log.push_back("late"); }); };
        node->runAction(shape.make(remove, late));
        // A separate action on the same node, due at 0.5 s; the removal must cancel this one too,
        // not just the action that caused it.
        node->runAction(Sequence::create({DelayTime::create(0.5), late()}));
        frames(60);
        EXPECT_EQ(log, std::vector<std::string>{"remove"}) << shape.name;
        EXPECT_TRUE(destroyed) << shape.name << ": the removed node should be freed";
    }
}

TEST_F(Sequences, RemoveSelfEndsTheSequenceAndFreesTheNode) {
    bool destroyed = false;
    Node* node = ProbeNode::create(&destroyed);
    scene_->addChild(node);
    node->runAction(Sequence::create({DelayTime::create(0.1), RemoveSelf::create(), record("never")}));
    // The 0.1 s delay ends in the sixth frame, and the node must be gone by the end of it. The
    // next six frames give the last callback time to show up if it were still pending.
    frames(6);
    EXPECT_TRUE(destroyed);
    frames(6);
    EXPECT_TRUE(log_.empty());
}

TEST_F(Sequences, ACallbackThatRunsItsOwnSequenceAgainRestartsItNextFrame) {
    Node* node = addNode();
    int starts = 0;
    // Declared before it is filled because the callback captures it by reference. It also keeps
    // the sequence alive when stopAllActions() drops it in the middle of its own callback.
    RefPtr<Sequence> sequence;
    sequence = Sequence::create({CallFunc::create([&] {
                                     log_.push_back("start@" + std::to_string(frameCount() + 1));
                                     // Only the first start runs the sequence again; without this
                                     // condition it would restart in each frame. The second start
                                     // is in frame 2, and the 0.05 s delay takes frames 2 to 4,
                                     // which gives end@4.
                                     if (++starts == 1) {
                                         node->stopAllActions();
                                         node->runAction(sequence.get());
                                     }
                                 }),
                                 DelayTime::create(0.05), record("end")});
    node->runAction(sequence.get());
    frames(10);
    EXPECT_EQ(log_, (std::vector<std::string>{"start@1", "start@2", "end@4"}));
    sequence.reset();
}

TEST_F(Sequences, APartIsStoppedWhenItEndsAndTheNextOneRuns) {
    Node* node = addNode();
    // The references let the test ask both parts for their state even after the sequence has
    // finished and left the node.
    RefPtr<Action> first(MoveBy::create(0.1, {10, 0}));
    RefPtr<Action> second(MoveBy::create(0.1, {0, 10}));
    node->runAction(Sequence::create({first.get(), second.get()}));
    frames(3);
    EXPECT_TRUE(first->isRunning());
    EXPECT_FALSE(second->isRunning()) << "not reached yet";
    // After 9 frames the first move, done in frame 6, must be stopped, while the second runs until
    // frame 12.
    frames(6);
    EXPECT_FALSE(first->isRunning()) << "a finished part lets go of the node";
    EXPECT_TRUE(second->isRunning());
    frames(6);
    EXPECT_FALSE(second->isRunning());
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_FLOAT_EQ(node->getPositionY(), 10);
}

TEST_F(Sequences, AClonePlaysOnItsOwnNodeBesideTheOriginal) {
    Node* first = addNode();
    Node* second = addNode();
    RefPtr<Sequence> original(Sequence::create({MoveBy::create(0.5, {100, 0}), record("done")}));
    // Cloned before the original starts. The copy begins 15 frames later and must still take its
    // full 30, finishing in frame 45 while the original finishes in frame 30.
    RefPtr<Sequence> copy(original->clone());
    first->runAction(original.get());
    frames(15);
    second->runAction(copy.get());
    frames(60);
    EXPECT_FLOAT_EQ(first->getPositionX(), 100);
    EXPECT_FLOAT_EQ(second->getPositionX(), 100);
    EXPECT_EQ(log_, (std::vector<std::string>{"done@30", "done@45"}));
}

TEST_F(Sequences, NullPartsAreLoggedAndLeftOut) {
    testing_support::LogCapture capture;
    Node* node = addNode();
    // The null sits between two callbacks to show that the parts after it are kept and still run
    // in the same frame.
    node->runAction(Sequence::create({record("a"), nullptr, record("b")}));
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"a@1", "b@1"}));
    EXPECT_TRUE(capture.containsAll({"ACTION", "Sequence", "null part"}));
}

// A sequence lasts the sum of its parts, a spawn the longest of them (0.5, not 0.8), and a repeat
// its action times the count. One endless part makes the whole unbounded.
TEST(CompositeDurations, AddUpTheirParts) {
    const struct {
        const char* name;
        std::function<Action*()> make;
        double seconds;
    } cases[] = {
        {"sequence",
         [] {
             return Sequence::create({DelayTime::create(0.3), DelayTime::create(0.5)});
         },
         0.8},
        {"spawn",
         [] {
             return Spawn::create({DelayTime::create(0.3), DelayTime::create(0.5)});
         },
         0.5},
        {"repeat", [] { return Repeat::create(DelayTime::create(0.25), 4); }, 1.0},
        {"repeat none", [] { return Repeat::create(DelayTime::create(0.25), 0); }, 0},
        {"repeat forever", [] { return RepeatForever::create(DelayTime::create(1)); }, Action::kUnbounded},
        {"sequence ending for ever",
         [] {
             return Sequence::create({DelayTime::create(1), RepeatForever::create(DelayTime::create(1))});
         },
         Action::kUnbounded},
        {"spawn with a part for ever",
         [] {
             return Spawn::create({DelayTime::create(1), RepeatForever::create(DelayTime::create(1))});
         },
         Action::kUnbounded},
    };
    for (const auto& c : cases) {
        RefPtr<Action> action = c.make();
        EXPECT_DOUBLE_EQ(action->getDuration(), c.seconds) << c.name;
        EXPECT_DOUBLE_EQ(RefPtr<Action>(action->clone())->getDuration(), c.seconds) << c.name << " clone";
    }
    // This test does not use the fixture, so it resets the director itself.
    engine::Director::getInstance()->reset();
}

}  // namespace
}  // namespace engine
