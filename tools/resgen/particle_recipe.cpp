/*
 * Turns the JSON text of a particle recipe into a flat dictionary in which each key of the two
 * default tables has a value. Defaults and single keys go in first, then named words and blends,
 * then the short array keys, so later steps replace what earlier ones stored. Range checks run on
 * the merged dictionary, and the emission rate comes last because it divides two checked values. A
 * faulty entry ends the whole read, so no partial dictionary is returned.
 */
#include "tools/resgen/particle_recipe.h"

#include <map>
#include <vector>

#include "tools/resgen/build_error.h"
#include "tools/resgen/json_document.h"
#include "tools/resgen/json_view.h"

namespace resgen {
namespace {

// Compared exactly in checkRanges(), which works because -1 has an exact double form; -0.5 is
// refused, not taken as for ever.
constexpr double kForever = -1;

/// Every real-valued key of a definition with its value when the recipe leaves it out.
const std::map<std::string, double>& realDefaults() {
    // A row here is enough for a new real key: read() takes both the allowed keys and the values
    // from this table.
    static const std::map<std::string, double> kDefaults = {
        {"duration", kForever},
        {"particleLifespan", 1},
        {"particleLifespanVariance", 0},
        {"angle", 90},
        {"angleVariance", 0},
        {"speed", 100},
        {"speedVariance", 0},
        {"gravityx", 0},
        {"gravityy", 0},
        {"radialAcceleration", 0},
        {"radialAccelVariance", 0},
        {"tangentialAcceleration", 0},
        {"tangentialAccelVariance", 0},
        {"startParticleSize", 32},
        {"startParticleSizeVariance", 0},
        {"finishParticleSize", -1},
        {"finishParticleSizeVariance", 0},
        {"rotationStart", 0},
        {"rotationStartVariance", 0},
        {"rotationEnd", 0},
        {"rotationEndVariance", 0},
        {"startColorRed", 1},
        {"startColorGreen", 1},
        {"startColorBlue", 1},
        {"startColorAlpha", 1},
        {"startColorVarianceRed", 0},
        {"startColorVarianceGreen", 0},
        {"startColorVarianceBlue", 0},
        {"startColorVarianceAlpha", 0},
        {"finishColorRed", 1},
        {"finishColorGreen", 1},
        {"finishColorBlue", 1},
        {"finishColorAlpha", 0},
        {"finishColorVarianceRed", 0},
        {"finishColorVarianceGreen", 0},
        {"finishColorVarianceBlue", 0},
        {"finishColorVarianceAlpha", 0},
        {"sourcePositionx", 0},
        {"sourcePositiony", 0},
        {"sourcePositionVariancex", 0},
        {"sourcePositionVariancey", 0},
        {"maxRadius", 100},
        {"maxRadiusVariance", 0},
        {"minRadius", 0},
        {"minRadiusVariance", 0},
        {"rotatePerSecond", 0},
        {"rotatePerSecondVariance", 0},
    };
    return kDefaults;
}

/// Integer keys and their defaults.
const std::map<std::string, int>& integerDefaults() {
    // A row here makes a key allowed and gives it a default, but read() fetches the integers by
    // name, so a new one also needs code there.
    static const std::map<std::string, int> kDefaults = {
        {"maxParticles", 50},
        {"emitterType", 0},
        {"positionType", 0},
        {"blendFuncSource", ParticleRecipe::kGlSrcAlpha},
        {"blendFuncDestination", ParticleRecipe::kGlOneMinusSrcAlpha},
    };
    return kDefaults;
}

/// A short key for a group of plist keys: "startColor": [r, g, b, a], "gravity": [x, y] ...
struct Group {
    const char* name;
    // Order matters: element i of the recipe's array is written to keys[i].
    std::vector<const char*> keys;
};

const std::vector<Group>& groups() {
    // The keys must be spelled as in realDefaults(), or a group would write an entry beside the
    // default instead of over it. checkRanges() finds the four colour groups by name, so renaming
    // one here alone switches off its check.
    static const std::vector<Group> kGroups = {
        {"startColor", {"startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha"}},
        {"startColorVariance",
         {"startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue",
          "startColorVarianceAlpha"}},
        {"finishColor", {"finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha"}},
        {"finishColorVariance",
         {"finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue",
          "finishColorVarianceAlpha"}},
        {"gravity", {"gravityx", "gravityy"}},
        {"sourcePosition", {"sourcePositionx", "sourcePositiony"}},
        {"sourcePositionVariance", {"sourcePositionVariancex", "sourcePositionVariancey"}},
    };
    return kGroups;
}

/// Named blends: [source factor, destination factor].
const std::map<std::string, std::pair<int, int>>& blends() {
    static const std::map<std::string, std::pair<int, int>> kBlends = {
        {"normal", {ParticleRecipe::kGlSrcAlpha, ParticleRecipe::kGlOneMinusSrcAlpha}},
        {"additive", {ParticleRecipe::kGlSrcAlpha, ParticleRecipe::kGlOne}},
        {"premultiplied", {ParticleRecipe::kGlOne, ParticleRecipe::kGlOneMinusSrcAlpha}},
    };
    return kBlends;
}

const std::map<std::string, int> kEmitterTypes = {{"gravity", 0}, {"radius", 1}};
const std::map<std::string, int> kPositionTypes = {{"free", 0}, {"relative", 1}, {"grouped", 2}};

// Maps a word or a number to the stored integer. A number must be one of the table's values: with
// kPositionTypes, "grouped" and 2 both give 2, while 3 fails.
int word(const JsonView& value, const std::map<std::string, int>& table) {
    if (value.isNumber()) {
        const int number = value.asInt();
        for (const auto& entry : table) {
            if (entry.second == number) return number;
        }
        value.fail("not one of the allowed values");
    }
    auto found = table.find(value.asString());
    if (found == table.end()) value.fail("\"" + value.asString() + "\" is not one of the allowed words");
    return found->second;
}

}  // namespace

// Spreads each array over its single keys: "gravity": [0, -200] stores gravityx 0 and gravityy
// -200. It needs the defaults in place already, since it replaces them; a group the recipe leaves
// out changes nothing.
void ParticleRecipe::readGroups(const JsonView& root, engine::ValueMap& out) {
    for (const Group& group : groups()) {
        auto value = root.find(group.name);
        if (!value) continue;
        const std::vector<double> numbers = value->asNumbers(group.keys.size());
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            // Asks root, not out, because out already holds a default for each of these keys and
            // could not show what the recipe gave.
            if (root.has(group.keys[i])) value->fail(std::string("repeats \"") + group.keys[i] + "\"");
            out[group.keys[i]] = numbers[i];
        }
    }
}

void ParticleRecipe::checkRanges(const JsonView& root, engine::ValueMap& out) {
    if (out["maxParticles"].asInt() < 1) root.fail("\"maxParticles\" must be 1 or more");
    if (out["particleLifespan"].asDouble() <= 0) root.fail("\"particleLifespan\" must be above 0 s");
    const double duration = out["duration"].asDouble();
    // 0 and -0.5 fail here, 2.5 and -1 pass.
    if (duration <= 0 && duration != kForever) root.fail("\"duration\" is above 0 s, or -1 for ever");
    for (const char* colorGroup :
         {"startColor", "startColorVariance", "finishColor", "finishColorVariance"}) {
        // Takes the channel keys from groups() so they are listed once. Variances have the same
        // limits as colours; a channel written as 255 fails.
        for (const Group& group : groups()) {
            if (std::string(group.name) != colorGroup) continue;
            for (const char* key : group.keys) {
                const double channel = out[key].asDouble();
                if (channel < 0 || channel > 1) root.fail(std::string("\"") + key + "\" is 0 to 1");
            }
        }
    }
}

engine::ValueMap ParticleRecipe::read(const std::string& text) {
    const rapidjson::Document document = JsonDocument::parse(text);
    const JsonView root(document, "");
    // These names are in none of the tables. "note" is accepted but its value is not used here.
    std::vector<std::string> allowed = {"texture", "blend", "note", "emissionRate"};
    for (const auto& entry : realDefaults()) allowed.push_back(entry.first);
    for (const auto& entry : integerDefaults()) allowed.push_back(entry.first);
    for (const Group& group : groups()) allowed.push_back(group.name);
    root.requireKeys(allowed);

    engine::ValueMap out;
    for (const auto& [key, fallback] : realDefaults()) out[key] = root.number(key.c_str(), fallback);
    for (const auto& [key, fallback] : integerDefaults()) out[key] = fallback;
    out["maxParticles"] = root.integer("maxParticles", integerDefaults().at("maxParticles"));
    if (auto type = root.find("emitterType")) out["emitterType"] = word(*type, kEmitterTypes);
    if (auto type = root.find("positionType")) out["positionType"] = word(*type, kPositionTypes);
    if (auto blend = root.find("blend")) {
        auto found = blends().find(blend->asString());
        if (found == blends().end()) blend->fail("a blend is \"normal\", \"additive\" or \"premultiplied\"");
        out["blendFuncSource"] = found->second.first;
        out["blendFuncDestination"] = found->second.second;
    }
    // Raw factors are the other way to choose a blend, so giving both is an error. One factor
    // alone is allowed: with only blendFuncDestination 1, the source keeps its default 0x0302.
    for (const char* key : {"blendFuncSource", "blendFuncDestination"}) {
        if (!root.has(key)) continue;
        if (root.has("blend")) root.fail(std::string("gives both \"blend\" and \"") + key + "\"");
        out[key] = root.at(key).asInt();
    }
    readGroups(root, out);
    const std::string texture = root.string("texture");
    // The length test comes first because size() - 4 would wrap round for shorter names; it also
    // refuses a bare ".png", which has 4 characters.
    if (texture.size() < 5 || texture.compare(texture.size() - 4, 4, ".png") != 0) {
        root.at("texture").fail("the texture is a \".png\" picture");
    }
    out["textureFileName"] = texture;
    // Must run before the rate below: it ensures a lifespan above 0, so the divisor cannot be 0.
    // 50 particles living 2 s give a default of 25 per second.
    checkRanges(root, out);
    // Without a rate the emitter keeps its pool full: one new particle per lifespan share.
    out["emissionRate"] =
        root.number("emissionRate", out["maxParticles"].asDouble() / out["particleLifespan"].asDouble());
    return out;
}

}  // namespace resgen
