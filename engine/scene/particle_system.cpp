/*
 * Simulates short-lived particles described by a dictionary and draws them as one batch of
 * triangles. configure() fills in the settings and switches emission on; after the node enters a
 * running scene, update() first emits what is due, then ages, moves or removes the live particles,
 * and draw() turns the remaining ones into quads. A particle stores the transform it was emitted
 * with, so emissionTransform() and particleBase() must treat the position type as a matching pair.
 * Positions are kept relative to the source, which lets advance() work around the origin.
 */
#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/io/file_utils.h"
#include "engine/io/plist_reader.h"
#include "engine/render/quad.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {
const char* const kUpdateKey = "particle_system_update";
// A definition asking for more is clamped: beyond this the picture is a blur and memory is wasted.
constexpr int kMaxParticlesLimit = 10000;
// Times that land within this of a period or of the duration count as reaching it, so 1/60 s frames add up.
constexpr double kEmitEpsilonSeconds = 1e-9;
// The blend factor GL calls ONE: a destination of ONE adds the particle's light to what is below.
constexpr int kBlendFactorOne = 1;
constexpr int kEmitterTypeRadius = 1;
// What a definition that leaves a key out gets (the resource documentation's defaults).
constexpr float kDefaultLifeSeconds = 1;
constexpr float kDefaultAngleDegrees = 90;
constexpr float kDefaultSpeed = 100;
constexpr float kDefaultStartSize = 32;
constexpr float kDefaultStartRadius = 100;
constexpr Color4F kOpaqueWhite{1, 1, 1, 1};
// Differs from the default start colour only in alpha, so a definition without colours fades out
// and keeps its tint.
constexpr Color4F kClearWhite{1, 1, 1, 0};
// Rates of change are spread over at least this life, so a particle of no life divides by no zero.
constexpr float kShortestLifeSeconds = 1e-6f;
// Indexed by the definition's positionType number, so the order of the entries is part of the file
// format: 0 is Free, 1 is Relative, 2 is Grouped.
const ParticleSystem::PositionType kPositionTypes[] = {ParticleSystem::PositionType::Free,
                                                       ParticleSystem::PositionType::Relative,
                                                       ParticleSystem::PositionType::Grouped};

// A key that is present but null counts as left out, and the fallback is also handed to the
// conversion.
float number(const ValueMap& dictionary, const std::string& key, float fallback) {
    const auto found = dictionary.find(key);
    if (found == dictionary.end() || found->second.isNull()) return fallback;
    return found->second.asFloat(fallback);
}

// The four channels stored as prefix + "Red", "Green", "Blue", "Alpha".
Color4F readColor(const ValueMap& dictionary, const std::string& prefix, const Color4F& fallback) {
    return {number(dictionary, prefix + "Red", fallback.r), number(dictionary, prefix + "Green", fallback.g),
            number(dictionary, prefix + "Blue", fallback.b),
            number(dictionary, prefix + "Alpha", fallback.a)};
}

float clampUnit(float value) {
    return std::min(1.0f, std::max(0.0f, value));
}

// The clamp matters because advance() lets colours drift past 0 or 1. A fraction of 0.5 with a
// factor of 200 gives 100.
std::uint8_t toChannel(float fraction, std::uint8_t factor) {
    return static_cast<std::uint8_t>(std::lround(clampUnit(fraction) * factor));
}

// Takes clockwise degrees, as Particle::rotation does; emission angles go through plain cosine and
// sine instead and run counter-clockwise with y up.
AffineTransform clockwiseRotation(float degrees) {
    const float radians = degreesToRadians(degrees);
    return {std::cos(radians), -std::sin(radians), std::sin(radians), std::cos(radians), 0, 0};
}

// "fx/fire/smoke.plist" gives "fx/fire". A path without a slash gives an empty string, which
// loadTexture() takes as having no folder to look in.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

// A missing file still yields a system, but an unconfigured one: it is inactive, has a particle
// limit of 0 and stays that way through resetSystem().
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ParticleSystem* system = createAutoreleased<ParticleSystem>();
    if (system == nullptr) return nullptr;
    const std::string path = FileUtils::getInstance().fullPathForFilename(plistFile);
    if (path.empty()) {
        Log::warning("PARTICLE [" + plistFile + "]", "no such particle definition in the search paths");
        return system;
    }
    system->configure(PlistReader::readMap(path), folderOf(path), plistFile);
    return system;
}

ParticleSystem* ParticleSystem::createWithDictionary(const ValueMap& dictionary) {
    ParticleSystem* system = createAutoreleased<ParticleSystem>();
    if (system != nullptr) system->configure(dictionary, std::string(), "dictionary");
    return system;
}

bool ParticleSystem::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// Returning early leaves active_ false and totalParticles_ at 0 on a new system, so a rejected
// definition emits nothing.
void ParticleSystem::configure(const ValueMap& d, const std::string& plistFolder,
                               const std::string& nameForLog) {
    const float maxParticles = number(d, "maxParticles", 0);
    // Written as a negated comparison so that NaN is rejected too; a plain "below 1" test would
    // let it through.
    if (!(maxParticles >= 1)) {
        Log::warning("PARTICLE [" + nameForLog + "]",
                     "not a particle definition (maxParticles missing or below 1)");
        return;
    }
    if (maxParticles > kMaxParticlesLimit) {
        Log::warning("PARTICLE [" + nameForLog + "]",
                     "maxParticles clamped to " + std::to_string(kMaxParticlesLimit));
    }
    // The limit is applied while the value is still a float, so a huge number cannot overflow the
    // conversion to int. A fraction is cut off: 250.7 gives 250.
    totalParticles_ = static_cast<int>(std::min<float>(maxParticles, kMaxParticlesLimit));
    duration_ = number(d, "duration", kDurationInfinity);
    life_ = {number(d, "particleLifespan", kDefaultLifeSeconds), number(d, "particleLifespanVariance", 0)};
    // This rate just about keeps the system full: 100 particles living 2 seconds need 50 a second.
    // A life of zero or less gives a rate of 0, so such a definition emits only if it names its
    // own emissionRate.
    const float derivedRate = life_.value > 0 ? static_cast<float>(totalParticles_) / life_.value : 0;
    emissionRate_ = std::max(0.0f, number(d, "emissionRate", derivedRate));
    angle_ = {number(d, "angle", kDefaultAngleDegrees), number(d, "angleVariance", 0)};
    speed_ = {number(d, "speed", kDefaultSpeed), number(d, "speedVariance", 0)};
    gravity_ = Vec2(number(d, "gravityx", 0), number(d, "gravityy", 0));
    radialAccel_ = {number(d, "radialAcceleration", 0), number(d, "radialAccelVariance", 0)};
    tangentialAccel_ = {number(d, "tangentialAcceleration", 0), number(d, "tangentialAccelVariance", 0)};
    startSize_ = {number(d, "startParticleSize", kDefaultStartSize),
                  number(d, "startParticleSizeVariance", 0)};
    // Without a finish size the marker value is stored, and addParticle() then holds each particle
    // at its own start size.
    endSize_ = {number(d, "finishParticleSize", kSizeOfStartSize),
                number(d, "finishParticleSizeVariance", 0)};
    startSpin_ = {number(d, "rotationStart", 0), number(d, "rotationStartVariance", 0)};
    endSpin_ = {number(d, "rotationEnd", 0), number(d, "rotationEndVariance", 0)};
    // Radius mode starts at maxRadius and ends at minRadius, so by default particles travel inward
    // from 100 to 0.
    startRadius_ = {number(d, "maxRadius", kDefaultStartRadius), number(d, "maxRadiusVariance", 0)};
    endRadius_ = {number(d, "minRadius", 0), number(d, "minRadiusVariance", 0)};
    rotatePerSecond_ = {number(d, "rotatePerSecond", 0), number(d, "rotatePerSecondVariance", 0)};
    sourcePosition_ = Vec2(number(d, "sourcePositionx", 0), number(d, "sourcePositiony", 0));
    positionVariance_ =
        Vec2(number(d, "sourcePositionVariancex", 0), number(d, "sourcePositionVariancey", 0));
    startColor_ = {readColor(d, "startColor", kOpaqueWhite),
                   readColor(d, "startColorVariance", Color4F{0, 0, 0, 0})};
    endColor_ = {readColor(d, "finishColor", kClearWhite),
                 readColor(d, "finishColorVariance", Color4F{0, 0, 0, 0})};
    mode_ = static_cast<int>(number(d, "emitterType", 0)) == kEmitterTypeRadius ? EmitterMode::Radius
                                                                                : EmitterMode::Gravity;
    // A number outside the table leaves positionType_ as it was, which is Free for a new system.
    const int positionType = static_cast<int>(number(d, "positionType", 0));
    if (positionType >= 0 && positionType < static_cast<int>(std::size(kPositionTypes))) {
        positionType_ = kPositionTypes[positionType];
    }
    blend_ = static_cast<int>(number(d, "blendFuncDestination", 0)) == kBlendFactorOne ? BlendMode::Additive
                                                                                       : BlendMode::Alpha;
    const auto texture = d.find("textureFileName");
    if (texture != d.end() && !texture->second.asString().empty()) {
        loadTexture(texture->second.asString(), plistFolder, nameForLog);
    }
    // emit() keeps the count within totalParticles_, so with this much reserved, adding a particle
    // does not reallocate the vector.
    particles_.reserve(static_cast<std::size_t>(totalParticles_));
    active_ = true;
}

// A picture lying beside the plist wins over one of the same name found by the cache. The warning
// and placeholder cover a failed load from either place, so the particles still have something to
// show.
void ParticleSystem::loadTexture(const std::string& file, const std::string& plistFolder,
                                 const std::string& nameForLog) {
    FileUtils& files = FileUtils::getInstance();
    const std::string besidePlist = plistFolder.empty() ? std::string() : plistFolder + "/" + file;
    TextureCache& cache = TextureCache::getInstance();
    Texture* texture = !besidePlist.empty() && files.isFileExist(besidePlist) ? cache.addImage(besidePlist)
                                                                              : cache.addImage(file);
    if (texture == nullptr) {
        Log::warning("PARTICLE [" + nameForLog + "]",
                     "picture \"" + file + "\" not found; showing the placeholder");
        texture = cache.getPlaceholderTexture();
    }
    texture_ = texture;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    schedule([this](double seconds) { update(seconds); }, 0, kUpdateKey);
}

void ParticleSystem::update(double seconds) {
    // A step of zero or less is ignored whole, so lifetimes cannot grow again.
    if (seconds <= 0) return;
    // Emission comes before ageing, so a new particle loses this whole step at once; one whose
    // life is no longer than the step is removed before it can be drawn.
    emit(seconds);
    const float step = static_cast<float>(seconds);
    // A dead particle is overwritten by the last one and the vector shrinks, which avoids shifting
    // the rest but does not keep their order. The index stays put so that the moved particle gets
    // its own step: if slot 1 of 5 dies, the particle from slot 4 is handled next in slot 1.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.timeToLive -= step;
        if (particle.timeToLive > 0) {
            advance(particle, step);
            ++i;
        } else {
            particle = particles_.back();
            particles_.pop_back();
        }
    }
    // Checked after the ageing loop, so the system leaves in the same update in which its last
    // particle dies. A system that was never configured also counts as finished and leaves on its
    // first positive step.
    if (autoRemoveOnFinish_ && isFinished() && getParent() != nullptr) {
        RefPtr<ParticleSystem> keep(this);  // the parent may hold the last reference
        removeFromParent();
    }
}

// Time is saved up in emitCounter_ and spent one period per particle, with the rest carried over.
// At 100 a second the period is 0.01, so a step of 0.025 emits two particles and leaves 0.005.
void ParticleSystem::emit(double seconds) {
    if (!active_) return;
    if (emissionRate_ > 0) {
        const double period = 1.0 / emissionRate_;
        // An update that begins with the system full adds no time; otherwise the waiting would
        // pile up and come out as a burst once places are free.
        if (getParticleCount() < totalParticles_) emitCounter_ += seconds;
        if (getParticleCount() < totalParticles_ && emitCounter_ + kEmitEpsilonSeconds >= period) {
            // Computed once for the batch, and only when a particle is due, since the node does
            // not move during this call.
            const AffineTransform emittedAt = emissionTransform();
            while (getParticleCount() < totalParticles_ && emitCounter_ + kEmitEpsilonSeconds >= period) {
                addParticle(emittedAt);
                emitCounter_ -= period;
            }
        }
    }
    // Elapsed time also counts while the system is full or its rate is 0, so a limited duration
    // still ends. The test follows the emission above, so the final step emits its share. The
    // endless marker is negative and must be excluded, or it would count as reached at once.
    elapsed_ += seconds;
    if (duration_ != kDurationInfinity && elapsed_ + kEmitEpsilonSeconds >= duration_) stopSystem();
}

// Freezes the part of the placement that must not follow the emitter later. Grouped freezes
// nothing, because particleBase() supplies the node's current transform when drawing.
AffineTransform ParticleSystem::emissionTransform() const {
    switch (positionType_) {
        case PositionType::Free:
            return getNodeToWorldTransform();
        case PositionType::Relative:
            return getNodeToParentTransform();
        case PositionType::Grouped:
            break;
    }
    return AffineTransform::identity();
}

// Draws the random start state and turns each start and end pair into a rate per second. The order
// of the draws matters to seeded runs: adding, removing or moving a vary() call changes the values
// that follow.
void ParticleSystem::addParticle(const AffineTransform& emittedAt) {
    Random& random = Random::getInstance();
    // The variance reaches to both sides: a value of 10 with a variance of 2 gives between 8 and
    // 12.
    auto vary = [&random](const Variable& v) { return v.value + v.variance * random.nextMinus1To1(); };
    auto varyColor = [&random](const ColorVariable& c) {
        return Color4F{clampUnit(c.value.r + c.variance.r * random.nextMinus1To1()),
                       clampUnit(c.value.g + c.variance.g * random.nextMinus1To1()),
                       clampUnit(c.value.b + c.variance.b * random.nextMinus1To1()),
                       clampUnit(c.value.a + c.variance.a * random.nextMinus1To1())};
    };
    Particle p;
    p.emittedAt = emittedAt;
    // A negative result becomes 0, and such a particle is removed by the ageing loop in the same
    // update.
    p.timeToLive = std::max(0.0f, vary(life_));
    const float life = std::max(p.timeToLive, kShortestLifeSeconds);
    p.position =
        Vec2(positionVariance_.x * random.nextMinus1To1(), positionVariance_.y * random.nextMinus1To1());
    p.color = varyColor(startColor_);
    const Color4F end = varyColor(endColor_);
    // Alpha going from 1 to 0 over a life of 2 seconds gives -0.5 a second.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};
    p.size = std::max(0.0f, vary(startSize_));
    // Compares the configured value, not a varied one, and reuses the size already drawn for this
    // particle, so its change per second is exactly 0.
    const float endSize = endSize_.value == kSizeOfStartSize ? p.size : std::max(0.0f, vary(endSize_));
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = vary(startSpin_);
    p.deltaRotation = (vary(endSpin_) - p.rotation) / life;
    // Gives the launch direction in Gravity mode and the starting place on the circle in Radius
    // mode.
    const float angle = degreesToRadians(vary(angle_));
    if (mode_ == EmitterMode::Gravity) {
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * vary(speed_);
        p.radialAccel = vary(radialAccel_);
        p.tangentialAccel = vary(tangentialAccel_);
    } else {
        p.radius = vary(startRadius_);
        p.deltaRadius = (vary(endRadius_) - p.radius) / life;
        p.angle = angle;
        p.radiansPerSecond = degreesToRadians(vary(rotatePerSecond_));
        // Replaces the position drawn from positionVariance_ above, which therefore has no effect
        // in Radius mode.
        p.position = Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float seconds) const {
    if (mode_ == EmitterMode::Gravity) {
        const float distance = p.position.length();
        // A particle exactly on the source has no outward direction; the zero vector avoids a
        // division by zero and leaves only gravity acting on it.
        const Vec2 radial = distance > 0 ? p.position / distance : Vec2();
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        // Velocity is updated first and the new value moves the particle. From rest, with a
        // gravity of -10 and a step of 0.1, the velocity becomes -1 and the move is -0.1.
        p.velocity += (radial * p.radialAccel + tangential * p.tangentialAccel + gravity_) * seconds;
        p.position += p.velocity * seconds;
    } else {
        p.angle += p.radiansPerSecond * seconds;
        p.radius += p.deltaRadius * seconds;
        // Recomputed from angle and radius each step, so position errors do not build up; a radius
        // below zero puts the particle on the opposite side of the source.
        p.position = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color = {p.color.r + p.deltaColor.r * seconds, p.color.g + p.deltaColor.g * seconds,
               p.color.b + p.deltaColor.b * seconds, p.color.a + p.deltaColor.a * seconds};
    // A particle shrunk to 0 is skipped by draw() but stays alive and takes up a place until its
    // time runs out.
    p.size = std::max(0.0f, p.size + p.deltaSize * seconds);
    p.rotation += p.deltaRotation * seconds;
}

// Dropping the saved time keeps part of a period from counting towards later emission. Live
// particles are left for update() to finish.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

// Testing the limit keeps a system without a valid definition off. Without clearing elapsed_, one
// whose duration had run out would stop again on its next update.
void ParticleSystem::resetSystem() {
    active_ = totalParticles_ > 0;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Supplies what is applied on top of emittedAt. For Relative, undoing the node's current
// node-to-parent transform leaves the parent's placement alone: with the parent at x = 100, a
// particle emitted while the node was at x = 10 stays at 110 even after the node moves to 30.
AffineTransform ParticleSystem::particleBase(const DrawState& state) const {
    switch (positionType_) {
        case PositionType::Free:
            return AffineTransform::identity();
        case PositionType::Relative:
            return state.nodeToWorld.after(getNodeToParentTransform().inverted());
        case PositionType::Grouped:
            break;
    }
    return state.nodeToWorld;
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) {
    if (particles_.empty() || state.opacity == 0) return;
    const AffineTransform base = particleBase(state);
    const Rect wholePicture = texture_ ? Rect(Vec2(), texture_->getContentSize()) : Rect();
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(particles_.size() * QuadGeometry::kVertexCount);
    indices.reserve(particles_.size() * QuadGeometry::kIndexCount);
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        const Color4B color{toChannel(p.color.r, state.color.r), toChannel(p.color.g, state.color.g),
                            toChannel(p.color.b, state.color.b), toChannel(p.color.a, state.opacity)};
        const float half = p.size / 2;
        // The source offset is added only here, since advance() measures distance and direction
        // from the source itself.
        const Vec2 at = sourcePosition_ + p.position;
        // Takes effect from the last transform to the first: the quad is centred on the origin,
        // turned, moved to its place, then put through the emission transform and the base.
        // Turning before centring would swing it around a corner.
        const AffineTransform placed = base.after(p.emittedAt)
                                           .after(AffineTransform::translation(at.x, at.y))
                                           .after(clockwiseRotation(p.rotation))
                                           .after(AffineTransform::translation(-half, -half));
        const QuadGeometry quad =
            makeTexturedQuad(texture_.get(), wholePicture, Size(p.size, p.size), placed, color);
        // Must be read before the insert below: a quad's indices count from its own first vertex
        // and need shifting past those already in the batch.
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), std::begin(quad.vertices), std::end(quad.vertices));
        for (int index : QuadGeometry::kIndices) indices.push_back(first + index);
    }
    // Reached with nothing to draw when the live particles have all shrunk to size 0.
    if (vertices.empty()) return;
    renderer.drawTriangles(texture_.get(), vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()), blend_);
}

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

}  // namespace engine
