#pragma once

#include <string>

#include "engine/io/value.h"

namespace resgen {

class JsonView;

/// A particle recipe ("*.particle.json"): an emitter written compactly in JSON, turned into the
/// property-list definition the particle system reads, every key present.
class ParticleRecipe final {
public:
    /// The definition as a dictionary, ready for PlistWriter; throws BuildError naming the faulty key.
    static engine::ValueMap read(const std::string& text);

    /// GL blend factors as the definitions store them.
    static constexpr int kGlOne = 1;
    static constexpr int kGlSrcAlpha = 0x0302;
    static constexpr int kGlOneMinusSrcAlpha = 0x0303;

private:
    static void readGroups(const JsonView& root, engine::ValueMap& out);
    static void checkRanges(const JsonView& root, engine::ValueMap& out);
};

}  // namespace resgen
