/*
 * Checks what the effect manager does to nodes over time: scale pops, rocking, hops, the tool's
 * fly-in, and the sparkles, flash and label it puts on the effect layer. A test puts a node under
 * the holder of a freshly run scene, starts an effect, steps the clock by a set time and reads the
 * node back, so each expected value belongs to one moment of the animation. Checks before the
 * first step cover what an effect sets at once, later ones what its actions do. Layer effects are
 * found among the layer's children, and sounds in the fixture's record of played files.
 */
#include "game/framework/effect_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/action/move_to.h"
#include "engine/base/random.h"
#include "engine/base/ref_ptr.h"
#include "engine/io/file_utils.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/framework/sound_manager.h"
#include "game/stage/effect_layer.h"
#include "game/stage/screen_metrics.h"
#include "tests/game/framework/effect_layer_scene.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_action.h"

namespace {

// Slack for values reached by interpolation, where summed frame times and float arithmetic leave
// small errors.
constexpr float kTolerance = 1e-3f;

/// maxParticles of "sanhua1.plist" to "sanhua3.plist", which tell the three sparkles apart.
constexpr int kSparkleParticles[] = {80, 40, 50};
// Particle count of the opening stars. It differs from 80, 40 and 50, so a sparkle cannot pass for
// them.
constexpr int kOpenParticles = 30;

class EffectManagerTest : public framework_effects::EffectLayerSceneTest {
protected:
    void SetUp() override {
        EffectLayerSceneTest::SetUp();
        // The holder stands off the origin, so a position left in the parent's space shows up as
        // wrong: a node at (50, 60) must give a sparkle at (80, 100).
        holder_ = runEffectLayerScene({30, 40});
    }

    /// A plain node of 100 x 50 under a parent that sits at (30, 40).
    engine::Node* addNode(const engine::Vec2& position, float scale = 1) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(engine::Size(100, 50));
        node->setPosition(position);
        node->setScale(scale);
        holder_->addChild(node);
        return node;
    }

    // Lists the particle systems on the effect layer in child order, passing over children of
    // other types. The sparkle test needs this order to match the order of its calls.
    std::vector<engine::ParticleSystem*> particles() const {
        std::vector<engine::ParticleSystem*> found;
        for (engine::Node* child : EffectLayer::getInstance()->getChildren()) {
            if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) found.push_back(system);
        }
        return found;
    }

    EffectManager* effects() const { return EffectManager::getInstance(); }

    /// The effects played so far, as paths below the resource folder.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        const std::string root = engine::FileUtils::getInstance().getResourceRoot() + "/";
        for (const std::string& file : playedEffects()) {
            // Only a path that starts with the root is cut; another stays whole, so a file played
            // from elsewhere fails the comparison with its full path in view.
            names.push_back(file.compare(0, root.size(), root) == 0 ? file.substr(root.size()) : file);
        }
        return names;
    }
    /// Steps `seconds` and one frame more, so that actions ending on time are gone.
    void stepPast(double seconds) { step(seconds + kFrameSeconds); }

    // Parent of the nodes from addNode, so it must be set before addNode is called. The scene
    // graph holds it; this pointer owns nothing.
    engine::Node* holder_ = nullptr;
};

// The steps are factors of the resting scale (2, 3), not of the scale the node came with: after
// 0.1 s it is 2 x 1.1 = 2.2 by 3 x 0.7 = 2.1, after 0.2 s 2 x 0.9 = 1.8 by 3 x 1.1 = 3.3. Unequal
// x and y show up a mix-up of the axes.
TEST_F(EffectManagerTest, SquashRunsThreeStepsAndEndsAtTheRestingScale) {
    engine::Node* node = addNode({0, 0}, 2);
    effects()->playToFlatToInit(node, 2, 3);
    step(0.1);
    EXPECT_NEAR(node->getScaleX(), 2.2f, kTolerance);
    EXPECT_NEAR(node->getScaleY(), 2.1f, kTolerance);
    step(0.1);
    EXPECT_NEAR(node->getScaleX(), 1.8f, kTolerance);
    EXPECT_NEAR(node->getScaleY(), 3.3f, kTolerance);
    stepPast(0.1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EffectManagerTest, SquashStopsTheRockingAndKeepsTheRotationItHad) {
    engine::Node* node = addNode({0, 0});
    effects()->playShake(node);
    step(0.25);
    const float rotation = node->getRotation();
    // Makes sure the rocking has visibly turned the node; at rotation 0 the later comparison could
    // not tell a kept angle from a reset one.
    ASSERT_LT(rotation, -1.0f);
    effects()->playToFlatToInit(node, 1, 1);
    // Long enough for a rocking that was still alive to change the angle, and for the squash to
    // end.
    step(2);
    EXPECT_FLOAT_EQ(node->getRotation(), rotation);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Starting a pop during another must not stack the two, or both would write the scale in the same
// frame. The second still reaches its full 1.2 after 0.2 s and comes back to the resting scale
// passed in, not to the scale it was started from.
TEST_F(EffectManagerTest, ASecondPopReplacesTheFirstFromTheScaleOfThatMoment) {
    engine::Node* node = addNode({0, 0});
    effects()->playToBigToSmall(node, 1, 1);
    step(0.1);
    const float midway = node->getScaleX();
    // The second pop has to begin from a scale clearly off 1, otherwise this would only repeat a
    // pop from rest.
    ASSERT_GT(midway, 1.05f);
    effects()->playToBigToSmall(node, 1, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(0.2);
    EXPECT_NEAR(node->getScaleX(), 1.2f, kTolerance);
    stepPast(0.2);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Rocking reaches -15 at 0.5 s, +15 at 1.0 s and -15 again at 1.5 s. The one-second move started
// before it must still arrive at x = 100, which shows that playShake does not stop the node's
// other actions.
TEST_F(EffectManagerTest, ShakeRocksBetweenTheTwoAnglesAndLetsOtherActionsRun) {
    engine::Node* node = addNode({0, 0});
    node->runAction(engine::MoveTo::create(1.0, engine::Vec2(100, 0)));
    effects()->playShake(node);
    step(0.5);
    EXPECT_NEAR(node->getRotation(), -15, kTolerance);
    step(0.5);
    EXPECT_NEAR(node->getRotation(), 15, kTolerance);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    step(0.5);
    EXPECT_NEAR(node->getRotation(), -15, kTolerance);
}

TEST_F(EffectManagerTest, ShakingTwiceKeepsOneRocking) {
    engine::Node* node = addNode({0, 0});
    effects()->playShake(node);
    step(0.3);
    effects()->playShake(node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// Predicts the random choices by drawing them first with the same seed. This holds only while
// addDressUpPar takes a single nextInt per call and maps it as % 3 + 1; an extra draw anywhere in
// the call shifts the sequence and fails the test.
TEST_F(EffectManagerTest, SparkleIsOneOfTheThreeAtTheNodeWithTheChime) {
    engine::Node* node = addNode({50, 60});
    engine::Random::getInstance().seed(77);
    std::vector<int> expected;
    for (int i = 0; i < 12; ++i) expected.push_back(engine::Random::getInstance().nextInt() % 3 + 1);
    // Back to the same seed, so that the twelve calls see the numbers just recorded.
    engine::Random::getInstance().seed(77);
    for (int i = 0; i < 12; ++i) effects()->addDressUpPar(node);

    const std::vector<engine::ParticleSystem*> systems = particles();
    ASSERT_EQ(systems.size(), expected.size());
    std::set<int> kinds;
    const float scale = ScreenMetrics::getScreenSmallScale680_1024();
    for (std::size_t i = 0; i < systems.size(); ++i) {
        // Kinds run from 1 to 3 and the table from 0, hence the - 1: kind 2 is expected to have 40
        // particles.
        EXPECT_EQ(systems[i]->getTotalParticles(), kSparkleParticles[expected[i] - 1]) << "sparkle " << i;
        EXPECT_EQ(systems[i]->getPosition(), engine::Vec2(80, 100));
        EXPECT_FLOAT_EQ(systems[i]->getScale(), scale);
        kinds.insert(expected[i]);
    }
    // Guards the seed itself: twelve draws that missed a kind would leave that sparkle untested.
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(played(), std::vector<std::string>(12, "sound/dress.mp3"));
}

TEST_F(EffectManagerTest, SparkleWithSoundOffShowsTheParticlesSilently) {
    SoundManager::getInstance()->onStopSound();
    effects()->addDressUpPar(addNode({0, 0}));
    EXPECT_EQ(particles().size(), 1u);
    EXPECT_TRUE(played().empty());
}

// The start lies 680 to the side of the resting place, and x = 340 is the first value that counts
// as right: 340 starts at 340 + 680 = 1020, while 339 starts at 339 - 680 = -341. The y stays as
// it was.
TEST_F(EffectManagerTest, ToolFliesInFromTheNearerSideThenRocks) {
    struct Case {
        float x, startX;
    };
    for (const Case& c : {Case{340, 1020}, Case{339, -341}, Case{0, -680}, Case{680, 1360}}) {
        engine::Node* tool = addNode({c.x, 200});
        // A hidden, fully transparent tool must be made visible and opaque by the call itself,
        // before any frame has run.
        tool->setVisible(false);
        tool->setOpacity(0);
        effects()->addToolEffect(tool);
        EXPECT_FLOAT_EQ(tool->getPositionX(), c.startX) << "tool at " << c.x;
        EXPECT_FLOAT_EQ(tool->getPositionY(), 200);
        EXPECT_TRUE(tool->isVisible());
        EXPECT_EQ(tool->getOpacity(), 255);
        step(1.0);
        EXPECT_FLOAT_EQ(tool->getPositionX(), c.x);
        EXPECT_EQ(tool->getNumberOfRunningActions(), 1u) << "rocking once the flight is over";
        step(0.5);
        EXPECT_NEAR(tool->getRotation(), -15, kTolerance);
    }
    EXPECT_EQ(played(), std::vector<std::string>(4, "sound/daojuchuxian.mp3"));
}

// The first second is the flight and the next half second rocking, so the second call meets a tool
// that is already rocking. One action after the new flight means the old rocking was not kept
// beside the new one.
TEST_F(EffectManagerTest, ToolBroughtInAgainDoesNotStackASecondRocking) {
    engine::Node* tool = addNode({400, 200});
    effects()->addToolEffect(tool);
    step(1.5);
    tool->setRotation(0);
    effects()->addToolEffect(tool);
    step(1.0);
    EXPECT_FLOAT_EQ(tool->getPositionX(), 400);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 1u);
}

TEST_F(EffectManagerTest, ToolBroughtInAgainStopsOnlyItsRocking) {
    engine::Node* tool = addNode({400, 200});
    effects()->addToolEffect(tool);
    step(1.5);
    // Without a rocking under this tag, the check below that it was stopped would pass for
    // nothing.
    ASSERT_NE(tool->getActionByTag(EffectManager::kShakeActionTag), nullptr);
    // The tool's own pulse, which the fly-in must leave alone.
    engine::Action* pulse = testing_support::ProbeAction::create(
        10.0, [](engine::Node* target, float t) { target->setScaleX(1 + t); });
    // The pulse lasts 10 s, well beyond the one-second flight, so it can only be missing from the
    // counts if something stopped it.
    tool->runAction(pulse);
    effects()->addToolEffect(tool);
    EXPECT_EQ(tool->getActionByTag(EffectManager::kShakeActionTag), nullptr) << "the old rocking stopped";
    EXPECT_EQ(tool->getNumberOfRunningActions(), 2u) << "the pulse and the new fly-in";
    step(1.0);
    EXPECT_FLOAT_EQ(tool->getPositionX(), 400);
    EXPECT_GT(tool->getScaleX(), 1) << "the pulse ran on";
    EXPECT_NE(tool->getActionByTag(EffectManager::kShakeActionTag), nullptr) << "rocking again";
    EXPECT_EQ(tool->getNumberOfRunningActions(), 2u);
}

TEST_F(EffectManagerTest, FlashCoversTheWindowBlinksAndGoes) {
    effects()->addPrintScreen();
    ASSERT_EQ(EffectLayer::getInstance()->getChildrenCount(), 1u);
    // The counted reference keeps the sprite alive once the layer drops it, so its opacity and
    // parent can still be read after the last frame.
    engine::RefPtr<engine::Sprite> flash =
        dynamic_cast<engine::Sprite*>(EffectLayer::getInstance()->getChildren().front());
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->getPictureName(), "printscreen/effect.png");
    EXPECT_EQ(flash->getPosition(), engine::Vec2(kWindowWidthPixels / 2, kWindowHeightPixels / 2));
    // Width and height are checked apart, since the picture is stretched to the window on each
    // axis.
    EXPECT_FLOAT_EQ(flash->getContentSize().width * flash->getScaleX(), kWindowWidthPixels);
    EXPECT_FLOAT_EQ(flash->getContentSize().height * flash->getScaleY(), kWindowHeightPixels);
    EXPECT_EQ(flash->getOpacity(), 100);
    EXPECT_EQ(played(), std::vector<std::string>{"printscreen/xiangji.mp3"});

    std::vector<int> opacities;
    for (int frame = 0; frame < 12; ++frame) {
        step(kFrameSeconds);
        opacities.push_back(flash->getOpacity());
    }
    // Three frames a fade: up to 255, down to 100, up, down; then gone.
    EXPECT_EQ(opacities[2], 255);
    EXPECT_EQ(opacities[5], 100);
    EXPECT_EQ(opacities[8], 255);
    EXPECT_EQ(opacities[11], 100);
    EXPECT_EQ(flash->getParent(), nullptr);
}

TEST_F(EffectManagerTest, FlyLabelMovesInHalfASecondAndLeaves) {
    effects()->addFlyLabel("+5", {10, 20}, {110, 220});
    ASSERT_EQ(EffectLayer::getInstance()->getChildrenCount(), 1u);
    // Held by reference because the label leaves the layer during the test and is read afterwards.
    engine::RefPtr<engine::Label> label =
        dynamic_cast<engine::Label*>(EffectLayer::getInstance()->getChildren().front());
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isValid());
    EXPECT_EQ(label->getString(), "+5");
    EXPECT_EQ(label->getPosition(), engine::Vec2(10, 20));
    EXPECT_FLOAT_EQ(label->getScale(), ScreenMetrics::getScreenBigScale680_1024());
    step(0.25);
    // Halfway through the half second x is halfway too: 10 + (110 - 10) / 2 = 60.
    EXPECT_NEAR(label->getPositionX(), 60, 0.5f);
    step(0.25);
    EXPECT_EQ(label->getParent(), nullptr);
}

// Runs each effect on a node resting at scale 2, which tells a factor from a fixed scale: the pop
// that shrinks back starts at 2 x 1.1 = 2.2, not at 1.1.
TEST_F(EffectManagerTest, ScaleEffectsStartAndEndWhereThey) {
    struct Case {
        const char* name;
        std::function<void(engine::Node*)> run;
        float startX, endX, endY;
        double seconds;
    };
    EffectManager* fx = effects();
    const Case cases[] = {
        {"playByBigToSmall", [fx](engine::Node* n) { fx->playByBigToSmall(n); }, 2.2f, 2, 2, 0.2},
        {"playToSmallToBig", [fx](engine::Node* n) { fx->playToSmallToBig(n); }, 2, 2, 2, 0.4},
        {"playBySmallToBig", [fx](engine::Node* n) { fx->playBySmallToBig(n); }, 0, 2, 2, 0.5},
        {"PlayToSmall", [fx](engine::Node* n) { fx->PlayToSmall(n); }, 2, 0, 0, 0.5},
        {"playToFineToWide", [fx](engine::Node* n) { fx->playToFineToWide(n); }, 2, 2, 2, 0.4},
    };
    for (const Case& c : cases) {
        engine::Node* node = addNode({0, 0}, 2);
        c.run(node);
        // Read before any step, so this is the scale the call sets at once; playBySmallToBig must
        // already be at 0 or the node would show at full size first.
        EXPECT_NEAR(node->getScaleX(), c.startX, kTolerance) << c.name;
        stepPast(c.seconds);
        EXPECT_NEAR(node->getScaleX(), c.endX, kTolerance) << c.name;
        EXPECT_NEAR(node->getScaleY(), c.endY, kTolerance) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

// The table above sees only the ends, where a dip that never happened would look the same. Halfway
// through the 0.4 s x must be 2 x 0.8 = 1.6, and for playToFineToWide y must stay at 2.
TEST_F(EffectManagerTest, DippingEffectsPassTheirLowPoint) {
    engine::Node* narrow = addNode({0, 0}, 2);
    effects()->playToFineToWide(narrow);
    step(0.2);
    EXPECT_NEAR(narrow->getScaleX(), 1.6f, kTolerance);
    EXPECT_NEAR(narrow->getScaleY(), 2, kTolerance);

    engine::Node* dip = addNode({0, 0}, 2);
    effects()->playToSmallToBig(dip);
    step(0.2);
    EXPECT_NEAR(dip->getScaleX(), 1.6f, kTolerance);
}

// A hop peaks at 0.25 s, at 100 + 50 = 150, and lands at 0.5 s. The peak at 0.75 s shows that
// another hop follows.
TEST_F(EffectManagerTest, JumpHopsFiftyPointsEveryHalfSecond) {
    engine::Node* node = addNode({0, 100});
    effects()->playJump(node);
    step(0.25);
    EXPECT_NEAR(node->getPositionY(), 150, 0.5f);
    step(0.25);
    EXPECT_NEAR(node->getPositionY(), 100, kTolerance);
    step(0.25);
    EXPECT_NEAR(node->getPositionY(), 150, 0.5f);
}

TEST_F(EffectManagerTest, OpeningStarsComeWithTheChime) {
    effects()->addOpenPar(addNode({10, 10}));
    ASSERT_EQ(particles().size(), 1u);
    EXPECT_EQ(particles().front()->getTotalParticles(), kOpenParticles);
    EXPECT_EQ(particles().front()->getPosition(), engine::Vec2(40, 50));
    EXPECT_EQ(played(), std::vector<std::string>{"sound/lingling.mp3"});
}

// One problem is expected from each of the four calls, and neither particles nor sound, so the
// null check has to come before the chime is played.
TEST_F(EffectManagerTest, NullNodesAreLoggedAndLeftAlone) {
    testing_support::LogCapture log;
    effects()->playToFlatToInit(nullptr, 1, 1);
    effects()->playShake(nullptr);
    effects()->addDressUpPar(nullptr);
    effects()->addToolEffect(nullptr);
    EXPECT_EQ(log.problemCount(), 4);
    EXPECT_TRUE(log.containsAll({"EFFECT", "addToolEffect"}));
    EXPECT_TRUE(particles().empty());
    EXPECT_TRUE(played().empty());
}

}  // namespace
