/*
 * Runs particle systems through emission, ageing and drawing, and checks them by their live
 * counts, their state flags and single pixels of a drawn frame. Time moves only as the tests call
 * step(), which lets the counts be worked out from the emission rate. Most tests load a
 * short-lived spark definition; those that look at pixels use still squares built in code or a
 * ring definition with a known path. The random generator is shared, so the test that compares
 * counts seeds it before each run.
 */
#include "engine/scene/particle_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/random.h"
#include "tests/engine/ui/widget_scene.h"
#include "tests/support/log_capture.h"

namespace {

using engine::ParticleSystem;
using engine::Value;
using engine::ValueMap;
using engine::Vec2;

constexpr double kFrameSeconds = 1.0 / 60;

class ParticleSystemTest : public widget_testing::WidgetScene {
protected:
    // Live particle counts, one a frame, of "spark.plist" (20 particles, 0.5 +- 0.25 s each, 1 s of
    // emission).
    std::vector<int> sparkCounts(std::uint64_t seed, int frames) {
        engine::Random::getInstance().seed(seed);
        ParticleSystem* system = ParticleSystem::create("spark.plist");
        scene()->addChild(system);
        std::vector<int> counts;
        for (int frame = 0; frame < frames; ++frame) {
            step(kFrameSeconds);
            counts.push_back(system->getParticleCount());
        }
        system->removeFromParent();
        return counts;
    }

    // A still emitter of white 8 x 8 squares that live long, one a second.
    static ValueMap stillSquares(ParticleSystem::PositionType type) {
        // The rate follows from maximum over life, 10 / 10 s = 1 a second. With speed 0 the
        // particles do not travel by themselves, so a change of place in the picture comes from
        // moving a node.
        return ValueMap{{"maxParticles", Value(10)},
                        {"particleLifespan", Value(10.0)},
                        {"startParticleSize", Value(8.0)},
                        {"speed", Value(0.0)},
                        {"finishColorAlpha", Value(1.0)},
                        {"textureFileName", Value("spark.png")},
                        {"positionType", Value(static_cast<int>(type))}};
    }
};

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameCounts) {
    const std::vector<int> first = sparkCounts(11, 120);
    EXPECT_EQ(sparkCounts(11, 120), first);
    EXPECT_NE(sparkCounts(12, 120), first);  // the lives vary with the seed
}

TEST_F(ParticleSystemTest, EmitsAtMaxOverLifeForItsDurationThenFinishesAndStays) {
    ParticleSystem* system = ParticleSystem::create("spark.plist");
    EXPECT_EQ(system->getTotalParticles(), 20);
    // 20 particles over a mean life of 0.5 s.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 40);
    EXPECT_EQ(system->getBlendMode(), engine::BlendMode::Additive);
    scene()->addChild(system);
    step(0.1);
    EXPECT_EQ(system->getParticleCount(), 4);  // one every 1/40 s; none has lived 0.25 s yet
    EXPECT_TRUE(system->isActive());
    int most = 0;
    // 54 frames are 0.9 s; with the 0.1 s before them they reach the end of the emission. The peak
    // must stay within the maximum of 20 yet pass 10, which shows that emission kept going after
    // the first few.
    for (int frame = 0; frame < 54; ++frame) {
        step(kFrameSeconds);
        most = std::max(most, system->getParticleCount());
    }
    EXPECT_LE(most, 20);
    EXPECT_GT(most, 10);
    EXPECT_FALSE(system->isActive());  // the 1 s of emission is over
    // Two separate states: a system is inactive once it stops emitting, but finished only when its
    // last particle has died as well.
    EXPECT_FALSE(system->isFinished());
    step(0.75);  // the longest life
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_TRUE(system->isFinished());
    EXPECT_EQ(system->getParent(), scene());
}

TEST_F(ParticleSystemTest, AutoRemoveOnFinishTakesTheNodeAway) {
    ParticleSystem* system = ParticleSystem::create("spark.plist");
    system->setAutoRemoveOnFinish(true);
    scene()->addChild(system);
    // Longer than the 1.75 s that emission and the longest life take together. The result is read
    // from the scene, as the removal may have released the system.
    step(2);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, EmitsOnlyWhileInTheRunningScene) {
    ParticleSystem* system = ParticleSystem::create("spark.plist");
    // The system has no parent during the first step, so this reference keeps it alive until the
    // scene takes it.
    engine::RefPtr<ParticleSystem> keep(system);
    step(0.5);
    EXPECT_EQ(system->getParticleCount(), 0);
    scene()->addChild(system);
    step(0.1);
    // The same 4 as for a fresh system: the half second outside the scene is not made up for, or
    // 0.6 s * 40 would have been due.
    EXPECT_EQ(system->getParticleCount(), 4);
}

TEST_F(ParticleSystemTest, StopAndResetStartEmissionOver) {
    ParticleSystem* system = ParticleSystem::create("spark.plist");
    scene()->addChild(system);
    step(0.2);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // Stopping ends only the emission. Particles already out live on, so the longest life has to
    // pass before the system counts as finished.
    step(0.75);
    EXPECT_TRUE(system->isFinished());
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    step(0.1);
    EXPECT_EQ(system->getParticleCount(), 4);
}

TEST_F(ParticleSystemTest, ABadDefinitionGivesAnEmptySystemAndALogLine) {
    for (const std::string file : {"broken.plist", "not_particles.plist", "no_such.plist"}) {
        // A new capture for each file, opened before the system is created, so that the line found
        // below belongs to this file.
        testing_support::LogCapture log;
        ParticleSystem* system = ParticleSystem::create(file);
        // Creation yields a usable node even for a definition that cannot be read. The check is an
        // ASSERT because the lines below call through the pointer.
        ASSERT_NE(system, nullptr) << file;
        scene()->addChild(system);
        step(1);
        EXPECT_EQ(system->getParticleCount(), 0) << file;
        EXPECT_EQ(system->getTotalParticles(), 0) << file;
        EXPECT_FALSE(system->isActive()) << file;
        EXPECT_TRUE(log.contains("PARTICLE [" + file + "]")) << file;
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, PositionTypesDecideWhetherLiveParticlesFollow) {
    struct Case {
        ParticleSystem::PositionType type;
        bool moveParentRatherThanEmitter;
        bool followed;
    };
    // Free particles stay where they were born, Relative ones follow the parent but not the
    // emitter, and Grouped ones follow both.
    const Case cases[] = {
        {ParticleSystem::PositionType::Free, false, false},
        {ParticleSystem::PositionType::Free, true, false},
        {ParticleSystem::PositionType::Relative, false, false},
        {ParticleSystem::PositionType::Relative, true, true},
        {ParticleSystem::PositionType::Grouped, false, true},
        {ParticleSystem::PositionType::Grouped, true, true},
    };
    const engine::Color4B white{255, 255, 255, 255};
    const engine::Color4B black{0, 0, 0, 255};
    for (const Case& c : cases) {
        const std::string name = std::to_string(static_cast<int>(c.type)) +
                                 (c.moveParentRatherThanEmitter ? " parent" : " emitter");
        engine::Node* parent = engine::Node::create();
        scene()->addChild(parent);
        ParticleSystem* system = ParticleSystem::createWithDictionary(stillSquares(c.type));
        system->setPosition(Vec2(100, 100));
        parent->addChild(system);
        // At one a second the first particle is due at 1 s and the next at 2 s; the extra 0.01 s
        // steps clear of the boundary.
        step(1.01);  // the first particle, at the emitter
        ASSERT_EQ(system->getParticleCount(), 1) << name;
        engine::Node* moved = c.moveParentRatherThanEmitter ? parent : system;
        moved->setPosition(moved->getPosition() + Vec2(100, 0));
        auto frame = drawFrame();
        // The square covers about 96 to 104 and the move is 100, so the old and new places do not
        // overlap: exactly one of the two pixels is white.
        EXPECT_EQ(pixelAt(*frame, 100, 100), c.followed ? black : white) << name;
        EXPECT_EQ(pixelAt(*frame, 200, 100), c.followed ? white : black) << name;
        // Otherwise the square of this case would still be drawn in the picture of the next.
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, ScaleShrinksTheParticles) {
    ParticleSystem* system =
        ParticleSystem::createWithDictionary(stillSquares(ParticleSystem::PositionType::Grouped));
    system->setPosition(Vec2(100, 100));
    system->setScale(0.5f);
    scene()->addChild(system);
    step(1.01);
    auto frame = drawFrame();
    // Half of 8 is 4, so the square spans 98 to 102 around the centre. 101 is inside it and 103
    // outside, although 103 would be covered at full size.
    EXPECT_EQ(pixelAt(*frame, 101, 101), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(*frame, 103, 100), (engine::Color4B{0, 0, 0, 255}));  // 4 pixels wide now, not 8
}

TEST_F(ParticleSystemTest, ARadiusEmitterCirclesItsSourceWithThePictureBesideItsDefinition) {
    // One particle at a time, radius 30 around a source 20 right of the node, a quarter turn a second.
    ParticleSystem* system = ParticleSystem::create("particle/ring.plist");
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::EmitterMode::Radius);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 5);
    // The placeholder would mean that the picture was not found; it has to be looked up from the
    // folder of the definition.
    EXPECT_NE(system->getTexture(), engine::TextureCache::getInstance().getPlaceholderTexture());
    system->setPosition(Vec2(100, 100));
    scene()->addChild(system);
    step(12 * kFrameSeconds);  // born at 1/5 s, at angle 0, and moved on by its first frame
    ASSERT_EQ(system->getParticleCount(), 1);
    step(59 * kFrameSeconds);  // a second after its birth: a quarter turn, straight above the source
    auto frame = drawFrame();
    // The source is at (120, 100). At angle 0 the particle starts at (150, 100), and a quarter
    // turn on the radius of 30 takes it to (120, 130), leaving its starting place black.
    EXPECT_EQ(pixelAt(*frame, 120, 130), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(*frame, 150, 100), (engine::Color4B{0, 0, 0, 255}));
}

}  // namespace
