/*
 * Renders a JSON sound recipe into samples. Each layer, be it a tone, filtered noise or a run of
 * notes, is computed sample by sample and added into one shared mix buffer, which is finished once
 * after the last layer. A layer's keys are checked before it is rendered, and its repeats run the
 * whole renderer again at a later start. The three renderers share a scheme: the envelope sets how
 * many samples are made, and level is envelope times gain times tremolo.
 */
#include "tools/resgen/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>

#include "tools/resgen/build_error.h"
#include "tools/resgen/envelope.h"
#include "tools/resgen/json_document.h"
#include "tools/resgen/json_view.h"
#include "tools/resgen/mix_buffer.h"
#include "tools/resgen/note_sequence.h"
#include "tools/resgen/oscillator.h"

namespace resgen {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr double kDefaultPeak = 0.8;
// The share of a note's length that is held, which leaves a short gap before the next one.
constexpr double kDefaultGate = 0.9;
constexpr double kSecondsPerMinute = 60;
constexpr double kSemitonesPerOctave = 12;
constexpr std::uint32_t kBaseSeed = 0x5eed1234u;
// Kept below the step of 7919 between seeds in renderLayer(), so repeat 999 of seed 0 does not
// reach the noise of seed 1.
constexpr int kMaxRepeats = 1000;

const std::vector<std::string> kCommonKeys = {"type",   "start",   "gain", "envelope",
                                              "repeat", "tremolo", "note"};

// Doubles as the list of valid layer types. A new type needs a row here and its own branch in
// renderLayer(), where anything that is not tone or noise is rendered as notes.
const std::map<std::string, std::vector<std::string>>& layerKeys() {
    static const std::map<std::string, std::vector<std::string>> kKeys = {
        {"tone", {"length", "wave", "partials", "freq", "to", "glide", "vibrato"}},
        {"noise", {"length", "seed", "lowpass", "lowpassTo", "highpass"}},
        {"notes", {"tempo", "notes", "gate", "wave", "partials", "vibrato", "transpose"}},
    };
    return kKeys;
}

// Rounds to the nearest sample. The time must not be negative, because the result is unsigned.
std::size_t sampleAt(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * SoundRecipe::kSampleRate));
}

/// A slow wobble of loudness or pitch: {"rate": Hz, "depth": amount}.
struct Wobble {
    double rate = 0;
    // For tremolo a share of the loudness, for vibrato a number of semitones. With the default of
    // 0 both leave the sound as it is.
    double depth = 0;

    static Wobble read(const std::optional<JsonView>& value) {
        if (!value) return {};
        value->requireKeys({"rate", "depth"});
        return {value->number("rate"), value->number("depth")};
    }
    double at(double t) const { return depth * std::sin(kTwoPi * rate * t); }
};

/// The fixed-seed noise source (xorshift), so a recipe gives the same bytes on every run.
class NoiseSource {
public:
    // Shifts and exclusive ors can never leave a state of 0, which would give the same value
    // forever, so a seed of 0 becomes 1.
    explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 1 : seed) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state to just inside -1 to 1; a state of 2147483648 gives 0.
        return state_ / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

/// A one-pole low-pass filter; the cut-off may move from sample to sample.
class OnePole {
public:
    // Moves the output a fraction of the way towards the input. At a cut-off of half the sample
    // rate the fraction is about 0.96, so even there the signal is slightly changed. The output is
    // kept between calls, so each filter stage needs its own object.
    double lowpass(double x, double cutoff) {
        const double a = 1 - std::exp(-kTwoPi * cutoff / SoundRecipe::kSampleRate);
        y_ += a * (x - y_);
        return y_;
    }

private:
    double y_ = 0;
};

struct Repeat {
    // The defaults play a layer without "repeat" exactly once, at its own start.
    int count = 1;
    double every = 0;  // seconds

    static Repeat read(const JsonView& layer) {
        auto value = layer.find("repeat");
        if (!value) return {};
        value->requireKeys({"count", "every"});
        Repeat r{value->at("count").asInt(), value->number("every")};
        if (r.count < 1 || r.count > kMaxRepeats) value->at("count").fail("a repeat count is 1 to 1000");
        return r;
    }
};

Envelope layerEnvelope(const JsonView& layer) {
    auto value = layer.find("envelope");
    return value ? Envelope::read(*value, Envelope{}) : Envelope{};
}

// Callers divide by this length to get the progress of a glide, so it must not be 0.
double positiveLength(const JsonView& layer) {
    const double length = layer.number("length");
    if (length <= 0 || length > SoundRecipe::kMaxSeconds)
        layer.at("length").fail("a length is above 0 and at most 60 s");
    return length;
}

}  // namespace

SoundRecipe::Rendered SoundRecipe::render(const std::string& text) {
    const rapidjson::Document document = JsonDocument::parse(text);
    const JsonView root(document, "");
    root.requireKeys({"length", "loop", "bitrate", "peak", "layers", "note"});
    const bool loop = root.boolean("loop", false);
    // Without a length the mix starts with no samples, and its size then depends on what the
    // layers add.
    const double length = root.number("length", 0);
    if (length < 0 || length > kMaxSeconds) root.at("length").fail("a length is 0 to 60 s");
    if (loop && length <= 0) root.fail("a looping sound needs its \"length\"");
    static const std::vector<int> kBitrates = {32, 48, 64, 96, 128, 160, 192};
    const int bitrate = root.integer("bitrate", kDefaultBitrateKbps);
    if (std::find(kBitrates.begin(), kBitrates.end(), bitrate) == kBitrates.end()) {
        root.at("bitrate").fail("the bitrate is one of 32, 48, 64, 96, 128, 160, 192 kbit/s");
    }

    MixBuffer mix(sampleAt(length), loop);
    const JsonView layers = root.at("layers");
    if (layers.size() == 0) layers.fail("no layers");
    for (std::size_t i = 0; i < layers.size(); ++i) renderLayer(layers.element(i), mix);
    // Tested only after all layers, since a recipe without a length has an empty buffer until
    // then.
    if (mix.size() == 0) root.fail("the sound is silent and empty");
    return {mix.finish(root.number("peak", kDefaultPeak)), kSampleRate, bitrate};
}

void SoundRecipe::renderLayer(const JsonView& layer, MixBuffer& mix) {
    const std::string type = layer.string("type");
    auto keys = layerKeys().find(type);
    if (keys == layerKeys().end()) layer.at("type").fail("a layer is \"tone\", \"noise\" or \"notes\"");
    // The allowed keys depend on the type, so a "freq" in a noise layer is refused instead of
    // being silently ignored.
    std::vector<std::string> allowed = kCommonKeys;
    allowed.insert(allowed.end(), keys->second.begin(), keys->second.end());
    layer.requireKeys(allowed);

    const Repeat repeat = Repeat::read(layer);
    for (int k = 0; k < repeat.count; ++k) {
        // A start of 0.5 with repeats every 0.25 s gives 0.5, 0.75, 1.0 and so on. The range is
        // checked for each repeat, as a later one can pass the limit when the first does not.
        const double start = layer.number("start", 0) + k * repeat.every;
        if (start < 0 || start > kMaxSeconds) layer.fail("a layer starts between 0 and 60 s");
        if (type == "tone") {
            renderTone(layer, start, mix);
        } else if (type == "noise") {
            // Each repeat gets its own stretch of noise, yet the same on every run.
            renderNoise(layer, start,
                        kBaseSeed + static_cast<std::uint32_t>(layer.integer("seed", 0)) * 7919u +
                            static_cast<std::uint32_t>(k),
                        mix);
        } else {
            renderNotes(layer, start, mix);
        }
    }
}

void SoundRecipe::renderTone(const JsonView& layer, double start, MixBuffer& mix) {
    Oscillator oscillator = Oscillator::read(layer);
    const Envelope envelope = layerEnvelope(layer);
    const double held = positiveLength(layer);
    const double from = layer.number("freq");
    // Without "to" the end equals the start, and both kinds of glide give a steady pitch.
    const double to = layer.number("to", from);
    // The exponential glide divides by one and raises the ratio to a power, so neither may be 0 or
    // negative.
    if (from <= 0 || to <= 0) layer.fail("frequencies are above 0 Hz");
    const std::string glide = layer.string("glide", "exp");
    if (glide != "exp" && glide != "linear") layer.at("glide").fail("a glide is \"exp\" or \"linear\"");
    const Wobble vibrato = Wobble::read(layer.find("vibrato"));
    const Wobble tremolo = Wobble::read(layer.find("tremolo"));
    const double gain = layer.number("gain", 1);
    const std::size_t first = sampleAt(start);
    const std::size_t count = sampleAt(envelope.span(held));
    for (std::size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // Capped at 1 so that samples after the held part stay at the final pitch.
        const double progress = std::fmin(t / held, 1.0);
        // Halfway from 200 to 800 Hz the exponential glide is at 400, one octave from each end,
        // and the linear one at 500.
        double frequency =
            glide == "exp" ? from * std::pow(to / from, progress) : from + (to - from) * progress;
        // A vibrato value of 12 semitones doubles the frequency and -12 halves it.
        frequency *= std::pow(2.0, vibrato.at(t) / kSemitonesPerOctave);
        // A tremolo depth of 0.5 moves the factor between 0.5 and 1.5.
        const double level = envelope.level(t, held) * gain * (1 + tremolo.at(t));
        mix.add(first + n, level * oscillator.next(frequency, kSampleRate));
    }
}

void SoundRecipe::renderNoise(const JsonView& layer, double start, std::uint32_t seed, MixBuffer& mix) {
    NoiseSource noise(seed);
    const Envelope envelope = layerEnvelope(layer);
    const double held = positiveLength(layer);
    const double nyquist = kSampleRate / 2.0;
    // The default of half the sample rate means no low-pass at all, and without "lowpassTo" the
    // cut-off stays put.
    const double lowFrom = layer.number("lowpass", nyquist);
    const double lowTo = layer.number("lowpassTo", lowFrom);
    const double high = layer.number("highpass", 0);
    if (lowFrom <= 0 || lowTo <= 0 || high < 0) layer.fail("filter frequencies are above 0 Hz");
    const Wobble tremolo = Wobble::read(layer.find("tremolo"));
    const double gain = layer.number("gain", 1);
    // Two low-pass stages for a softer hiss; the high-pass is the signal minus its own low-pass.
    OnePole low1, low2, highCut;
    const std::size_t first = sampleAt(start);
    const std::size_t count = sampleAt(envelope.span(held));
    for (std::size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // Sweeps by equal ratios: from 8000 to 500 Hz the cut-off is 2000 halfway. The division is
        // why both ends must be above 0.
        const double cutoff = lowFrom * std::pow(lowTo / lowFrom, std::fmin(t / held, 1.0));
        double x = noise.next();
        // Skipped at the top of the range, because the filter would dull the noise even there.
        if (cutoff < nyquist) x = low2.lowpass(low1.lowpass(x, cutoff), cutoff);
        if (high > 0) x -= highCut.lowpass(x, high);
        mix.add(first + n, envelope.level(t, held) * gain * (1 + tremolo.at(t)) * x);
    }
}

void SoundRecipe::renderNotes(const JsonView& layer, double start, MixBuffer& mix) {
    const double tempo = layer.number("tempo");
    if (tempo <= 0) layer.at("tempo").fail("the tempo is above 0 beats a minute");
    // At 120 beats a minute a beat lasts 0.5 s; with a gate of 0.9 a one-beat note is held for
    // 0.45 s.
    const double secondsPerBeat = kSecondsPerMinute / tempo;
    const double gate = layer.number("gate", kDefaultGate);
    if (gate <= 0 || gate > 1) layer.at("gate").fail("the gate is above 0 and at most 1");
    const Envelope envelope = layerEnvelope(layer);
    const Wobble vibrato = Wobble::read(layer.find("vibrato"));
    const Wobble tremolo = Wobble::read(layer.find("tremolo"));
    const double gain = layer.number("gain", 1);
    NoteSequence sequence;
    try {
        sequence = NoteSequence::parse(layer.string("notes"), layer.integer("transpose", 0));
    } catch (const BuildError& error) {
        // Raises the parser's message again on the "notes" value, so that the fault points at its
        // place in the recipe.
        layer.at("notes").fail(error.what());
    }
    for (const NoteSequence::Note& note : sequence.notes()) {
        // Each note gets a new oscillator, so none carries over state from the note before.
        Oscillator oscillator = Oscillator::read(layer);
        const double held = note.lengthBeats * secondsPerBeat * gate;
        // The gate shortens only the held time; starts follow the full beats, so the rhythm does
        // not shift.
        const double noteStart = start + note.startBeats * secondsPerBeat;
        if (noteStart + held > kMaxSeconds) layer.fail("the notes run past 60 s");
        const std::size_t first = sampleAt(noteStart);
        const std::size_t count = sampleAt(envelope.span(held));
        for (std::size_t n = 0; n < count; ++n) {
            const double t = static_cast<double>(n) / kSampleRate;
            // Time restarts at 0 with each note, so the vibrato begins its cycle afresh every
            // time.
            const double frequency = note.frequency * std::pow(2.0, vibrato.at(t) / kSemitonesPerOctave);
            const double level = envelope.level(t, held) * gain * (1 + tremolo.at(t));
            mix.add(first + n, level * oscillator.next(frequency, kSampleRate));
        }
    }
}

}  // namespace resgen
