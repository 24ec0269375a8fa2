#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

class JsonView;
class MixBuffer;

/// A sound recipe ("*.sound.json"): tones, glides, noise bursts and tunes with envelopes, layered and mixed
/// into one mono track.
class SoundRecipe final {
public:
    /// The mixed samples (-1..1, mono) and how to encode them.
    struct Rendered {
        std::vector<float> samples;
        int sampleRate = kSampleRate;
        int bitrateKbps = kDefaultBitrateKbps;
    };

    /// Parses and renders the recipe; throws BuildError naming the faulty value.
    static Rendered render(const std::string& text);

    static constexpr int kSampleRate = 44100;  // Hz
    static constexpr int kDefaultBitrateKbps = 96;
    static constexpr double kMaxSeconds = 60;

private:
    static void renderLayer(const JsonView& layer, MixBuffer& mix);
    static void renderTone(const JsonView& layer, double start, MixBuffer& mix);
    static void renderNoise(const JsonView& layer, double start, std::uint32_t seed, MixBuffer& mix);
    static void renderNotes(const JsonView& layer, double start, MixBuffer& mix);
};

}  // namespace resgen
