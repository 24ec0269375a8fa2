#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/io/value.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

/// An emitter of small tinted pictures, read from a property-list particle definition.
///
/// The keys, their units and their defaults are those of the resource documentation's particle section;
/// only maxParticles is required (a dictionary without it is no particle definition). blendFuncDestination 1
/// draws additively, anything else with alpha. Particles are emitted at emissionRate a second (by default
/// maxParticles / particleLifespan) on the virtual clock while the node runs, for `duration` seconds (-1:
/// for ever), and every random number comes from engine::Random, so a seeded run repeats exactly.
class ParticleSystem : public Node {
public:
    /// Where live particles are kept when the emitter moves.
    enum class PositionType {
        Free,      ///< they stay where they were emitted on the window
        Relative,  ///< they stay where they were emitted in the parent's space
        Grouped,   ///< they move with the emitter
    };
    enum class EmitterMode { Gravity, Radius };

    /// A system read from a plist file found through the search paths; a missing or malformed file gives
    /// an empty system (emits nothing) and a log line.
    static ParticleSystem* create(const std::string& plistFile);
    /// A system from a particle definition already read; its texture is found through the search paths.
    static ParticleSystem* createWithDictionary(const ValueMap& dictionary);
    bool init() override;

    /// Emission and movement for `seconds`; called every frame while the node runs.
    void update(double seconds);
    /// Stops emitting; live particles play out.
    void stopSystem();
    /// Starts emitting again from the beginning, with no particle alive.
    void resetSystem();
    /// Whether the emitter still emits.
    bool isActive() const { return active_; }
    /// Whether emission is over and no particle is left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    /// Live particles.
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Most particles alive at once.
    int getTotalParticles() const { return totalParticles_; }
    /// Seconds of emission; kDurationInfinity for ever.
    float getDuration() const { return duration_; }
    /// Particles emitted a second.
    float getEmissionRate() const { return emissionRate_; }
    /// A finished system removes itself from its parent when set (off by default).
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    EmitterMode getEmitterMode() const { return mode_; }
    Texture* getTexture() const { return texture_.get(); }
    BlendMode getBlendMode() const { return blend_; }

    void onEnter() override;
    void draw(Renderer& renderer, const DrawState& state) override;

    static constexpr float kDurationInfinity = -1;
    static constexpr float kSizeOfStartSize = -1;

protected:
    ParticleSystem();
    ~ParticleSystem() override;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);

private:
    struct Particle {
        Vec2 position;  ///< node units from the source
        Color4F color;
        Color4F deltaColor;  ///< per second
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;  ///< clockwise degrees
        float deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 velocity;
        float radialAccel = 0;
        float tangentialAccel = 0;
        // Radius mode.
        float angle = 0;  ///< radians
        float radiansPerSecond = 0;
        float radius = 0;
        float deltaRadius = 0;
        /// Free: node-to-world at emission; Relative: node-to-parent at emission; Grouped: unused.
        AffineTransform emittedAt;
    };
    struct Variable {
        float value = 0;
        float variance = 0;
    };
    struct ColorVariable {
        Color4F value;
        Color4F variance;
    };

    void configure(const ValueMap& dictionary, const std::string& plistFolder, const std::string& nameForLog);
    void loadTexture(const std::string& file, const std::string& plistFolder, const std::string& nameForLog);
    void emit(double seconds);
    void addParticle(const AffineTransform& emittedAt);
    void advance(Particle& particle, float seconds) const;
    AffineTransform emissionTransform() const;
    AffineTransform particleBase(const DrawState& state) const;

    // Definition.
    int totalParticles_ = 0;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 0;
    Variable life_, angle_, speed_, radialAccel_, tangentialAccel_, startSize_, endSize_, startSpin_,
        endSpin_;
    Variable startRadius_, endRadius_, rotatePerSecond_;
    ColorVariable startColor_, endColor_;
    Vec2 gravity_;
    Vec2 sourcePosition_;  ///< the source's offset from the node's origin
    Vec2 positionVariance_;
    EmitterMode mode_ = EmitterMode::Gravity;
    PositionType positionType_ = PositionType::Free;
    BlendMode blend_ = BlendMode::Alpha;
    RefPtr<Texture> texture_;

    // State.
    std::vector<Particle> particles_;
    double elapsed_ = 0;
    double emitCounter_ = 0;
    bool active_ = false;
    bool autoRemoveOnFinish_ = false;
};

}  // namespace engine
