/*
 * Plays the timeline stored in timeline.csb on a node tree built from the same file and compares
 * the nodes with values worked out by formula. The fixture loads both and hangs the tree in a
 * running scene, so stepping the director advances whatever action a test has started on it. Tests
 * then seek, play, loop, stop or clone the timeline, and expectFrame checks the whole tree for one
 * frame number. Times are given in frames at 60 per second.
 */
#include "engine/nodefile/action_timeline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/director.h"
#include "engine/io/file_utils.h"
#include "engine/nodefile/node_file_reader.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/support/log_capture.h"

namespace {

using engine::ActionTimeline;
using engine::NodeFileReader;
using engine::Vec2;
using testing_support::LogCapture;

constexpr int kTimelineTag = 1101;
constexpr double kPi = 3.14159265358979323846;

// timeline.csb: "title" (a sprite at z 2, so last in child order) and two nodes named "box", animated for 60
// frames; every expectation below is written from the keys in that file.
class ActionTimelineTest : public testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setResourceRoot(BRIMLOWE_TEST_DATA_DIR "/nodefile");
        // The scene must be running before the tree is attached to it, because the tests move time
        // through the director and not through the nodes.
        director->runWithScene(engine::Scene::create());
        root = NodeFileReader::createNodeWithTimeline("timeline.csb", &timeline);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these
        // pointers without checking them again. TearDown still runs.
        ASSERT_NE(root, nullptr);
        ASSERT_NE(timeline, nullptr);
        director->getRunningScene()->addChild(root);
        const auto& children = root->getChildren();
        box1 = children[0];
        box2 = children[1];
        title = dynamic_cast<engine::Sprite*>(children[2]);
        ASSERT_NE(title, nullptr);
    }
    void TearDown() override {
        // These singletons outlive the fixture object, so the scene, cached textures and resource
        // root are cleared here to keep one test from affecting the next.
        director->reset();
        engine::TextureCache::getInstance().reset();
        engine::FileUtils::getInstance().reset();
    }

    // Dividing by 60.0 keeps the result fractional; an integer 60 would turn each step shorter
    // than a second into zero.
    void stepFrames(int frames) { director->step(frames / 60.0); }

    // Expects the complete state at frame k, from 0 to 60. It recomputes every value from k alone,
    // so a frame reached by seeking, by small steps or by one long step must look the same.
    void expectFrame(int k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const float f = static_cast<float>(k);
        // The position tweens to (30, 60) at frame 30 and stays there, since values hold after a
        // track's last key. At frame 15 it is (15, 30).
        EXPECT_EQ(title->getPosition(), k < 30 ? Vec2(f, 2 * f) : Vec2(30, 60));
        EXPECT_EQ(title->getOpacity(), k < 20 ? 10 * k : 200);
        EXPECT_EQ(title->getPictureName(), k < 40 ? "pictures/star.png" : "pictures/moon.png");
        EXPECT_EQ(title->getContentSize(), k < 40 ? engine::Size(4, 2) : engine::Size(6, 3));
        // Ease in and out along a half cosine: 0 degrees at frame 0, 45 at frame 30, 90 at frame
        // 60. The tolerance absorbs float rounding.
        EXPECT_NEAR(box1->getRotation(), 90 * (1 - std::cos(kPi * k / 60)) / 2, 1e-3);
        EXPECT_EQ(box1->isVisible(), k < 30);
        // Scale jumps at frame 30 without passing through values in between, unlike the tweened
        // tracks.
        EXPECT_EQ(box2->getScaleX(), k < 30 ? 1 : 2);
        EXPECT_EQ(box2->getScaleY(), k < 30 ? 1 : 3);
        // Flat before frame 10 and after frame 20, with a sine ease-out between: frame 15 gives 90
        // * sin(pi / 4), about 63.64, where a linear tween would give 45.
        const double skew = k <= 10 ? 0 : k >= 20 ? 90 : 90 * std::sin((k - 10) / 10.0 * kPi / 2);
        EXPECT_NEAR(box2->getRotationSkewX(), skew, 1e-3);
        EXPECT_NEAR(box2->getRotationSkewY(), -skew, 1e-3);
        // Channels are rounded, not truncated: at frame 30 red is 127.5 and becomes 128, and blue
        // is 25.5 and becomes 26.
        const auto channel = [k](int end) { return static_cast<int>(std::round(end * k / 60.0)); };
        EXPECT_EQ(root->getColor(), (engine::Color3B{static_cast<std::uint8_t>(channel(255)),
                                                     static_cast<std::uint8_t>(channel(100)),
                                                     static_cast<std::uint8_t>(channel(51))}));
    }

    engine::Director* director = engine::Director::getInstance();
    engine::Node* root = nullptr;
    ActionTimeline* timeline = nullptr;
    engine::Node* box1 = nullptr;
    engine::Node* box2 = nullptr;
    engine::Sprite* title = nullptr;
};

TEST_F(ActionTimelineTest, APausedFrameShowsTheKeyedAndTweenedValues) {
    root->runAction(timeline);
    // The list brackets the frames where tracks change, such as 19 and 20 for opacity, 29 and 30
    // for visibility, 39 and 40 for the picture.
    for (int k : {0, 5, 15, 19, 20, 29, 30, 39, 40, 45, 59, 60}) {
        timeline->gotoFrameAndPause(k);
        EXPECT_EQ(timeline->getCurrentFrame(), k);
        expectFrame(k);
    }
    // Time passes but a paused timeline neither moves nor finishes, even on its last frame, which
    // is why its duration reads as unbounded.
    stepFrames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_FALSE(timeline->isDone());
    EXPECT_EQ(timeline->getDuration(), engine::Action::kUnbounded);
}

TEST_F(ActionTimelineTest, PlayingOnceShowsEachFrameThenHoldsTheLastAndEnds) {
    timeline->setTag(kTimelineTag);
    root->runAction(timeline);
    EXPECT_EQ(timeline->getDurationInFrames(), 60);
    EXPECT_DOUBLE_EQ(timeline->getDuration(), 1.0);
    expectFrame(0);
    int shown = 0;
    for (int k : {1, 5, 15, 20, 29, 30, 40, 45, 59}) {
        // The list holds absolute frames, so the step is the difference: going from 5 to 15 steps
        // 10 frames.
        stepFrames(k - shown);
        shown = k;
        EXPECT_EQ(timeline->getCurrentFrame(), k);
        expectFrame(k);
    }
    EXPECT_EQ(root->getActionByTag(kTimelineTag), timeline);
    stepFrames(1);
    expectFrame(60);
    // Having ended, the action is gone from the node, so the remaining checks look at the nodes
    // and not at the timeline.
    EXPECT_EQ(root->getActionByTag(kTimelineTag), nullptr);
    stepFrames(30);
    expectFrame(60);
}

TEST_F(ActionTimelineTest, OneLongStepEqualsManyShortOnesAndHandsBackTheRest) {
    // The timeline is driven by hand here, with no node running it, so the test keeps its own
    // reference until the matching release.
    timeline->retain();
    timeline->startWithTarget(root);
    EXPECT_NEAR(timeline->step(25 / 60.0), 0, 1e-12);
    // After 25 frames 35 remain, so a 2 second step uses 35/60 and returns about 1.4167 seconds
    // unused.
    EXPECT_NEAR(timeline->step(2.0), 2.0 - 35 / 60.0, 1e-9);
    EXPECT_TRUE(timeline->isDone());
    expectFrame(60);
    timeline->stop();
    timeline->release();

    ActionTimeline* looped = NodeFileReader::createTimeline("timeline.csb");
    ASSERT_NE(looped, nullptr);
    looped->gotoFrameAndPlay(0, true);
    root->runAction(looped);
    // One hundred frames in a 60-frame loop end at 100 - 60 = 40. The single long step below adds
    // 100 more: 140 - 120 = 20, so it must wrap twice.
    for (int i = 0; i < 100; ++i) stepFrames(1);
    EXPECT_EQ(looped->getCurrentFrame(), 40);
    expectFrame(40);
    director->step(100 / 60.0);
    EXPECT_EQ(looped->getCurrentFrame(), 20);
    expectFrame(20);
}

TEST_F(ActionTimelineTest, LoopingWrapsToTheStartFrameAndNeverEnds) {
    timeline->gotoFrameAndPlay(10, true);
    EXPECT_EQ(timeline->getDuration(), engine::Action::kUnbounded);
    EXPECT_TRUE(timeline->isLooping());
    root->runAction(timeline);
    expectFrame(10);
    stepFrames(49);
    expectFrame(59);
    // The loop spans frames 10 to 60, 50 frames long. Reaching 60 shows the start frame again, so
    // frame 60 itself is not seen.
    stepFrames(1);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    expectFrame(10);
    // Seven whole loops of 50 frames change nothing; the 5 left over lead from 10 to 15.
    stepFrames(50 * 7 + 5);
    expectFrame(15);
    EXPECT_FALSE(timeline->isDone());
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTimelineTest, ATaggedTimelineIsFoundAndStoppedByTag) {
    timeline->setTag(kTimelineTag);
    timeline->gotoFrameAndPlay(0, true);
    root->runAction(timeline);
    stepFrames(5);
    ASSERT_EQ(root->getActionByTag(kTimelineTag), timeline);
    root->stopActionByTag(kTimelineTag);
    EXPECT_EQ(root->getActionByTag(kTimelineTag), nullptr);
    // Stopping leaves the nodes as frame 5 set them: nothing is rewound, and later time has no
    // effect.
    stepFrames(20);
    expectFrame(5);
}

TEST_F(ActionTimelineTest, ATimelineRunsOnAnotherTreeOfTheSameFile) {
    engine::Node* other = NodeFileReader::createNode("timeline.csb");
    ASSERT_NE(other, nullptr);
    director->getRunningScene()->addChild(other);
    // Each tree gets its own timeline object, and both must advance under the same director steps.
    ActionTimeline* copy = timeline->clone();
    ASSERT_NE(copy, nullptr);
    other->runAction(copy);
    root->runAction(timeline);
    stepFrames(45);
    expectFrame(45);
    EXPECT_EQ(other->getChildren()[2]->getPosition(), Vec2(30, 60));
    EXPECT_EQ(other->getChildren()[2]->getOpacity(), 200);
}

TEST_F(ActionTimelineTest, TracksThatFindNoMatchingNodeAreSkippedWithALine) {
    engine::Node* stranger = NodeFileReader::createNode("every_field.csb");
    ASSERT_NE(stranger, nullptr);
    director->getRunningScene()->addChild(stranger);
    LogCapture log;
    stranger->runAction(timeline);
    EXPECT_TRUE(
        log.contains("W NODEFILE: [timeline.csb]: root/title: timeline tracks[0] (position): the tree it "
                     "runs on has no such node at \"0\"; the track is skipped"));
    EXPECT_TRUE(
        log.contains("root/title: timeline tracks[2] (picture): the tree it runs on has no such sprite"));
    // Child 2 is compared with its own earlier position, since the skipped track must not move
    // whatever node sits there.
    const Vec2 before = stranger->getChildren()[2]->getPosition();
    stepFrames(30);
    EXPECT_EQ(stranger->getChildren()[2]->getPosition(), before);
    // The root's color track still finds its node, so one skipped track does not stop the others.
    // Frame 30 is halfway to (255, 100, 51).
    EXPECT_EQ(stranger->getColor(), (engine::Color3B{128, 50, 26}));
}

TEST_F(ActionTimelineTest, FramesOutsideTheTimelineAreClampedWithALine) {
    LogCapture log;
    timeline->gotoFrameAndPlay(75, false);
    // Clamping happens when the frame is set, so it can be checked without running the timeline on
    // a node.
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_TRUE(log.contains("NODEFILE: [timeline.csb]: timeline: frame 75 is outside 0..60; using 60"));
    timeline->gotoFrameAndPause(-3);
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
}

}  // namespace
