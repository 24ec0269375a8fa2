/*
 * Follows sound from text to file: note names and sequences become pitches and beats, JSON recipes
 * become samples, and samples become MP3 bytes. The expected lengths and levels are worked out
 * from the recipe values, and faults are checked by a fragment of the BuildError text.
 */
#include "tools/resgen/sound_recipe.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/tools/mp3_frames.h"
#include "tools/resgen/build_error.h"
#include "tools/resgen/mp3_encoder.h"
#include "tools/resgen/note_sequence.h"

namespace resgen {
namespace {

// A recipe that renders gives "no fault", which holds none of the expected fragments, so a missing
// error fails the test too. Exceptions other than BuildError pass through.
std::string faultOf(const std::string& recipe) {
    try {
        SoundRecipe::render(recipe);
    } catch (const BuildError& error) {
        return error.what();
    }
    return "no fault";
}

TEST(NoteSequenceTest, PitchesAreEqualTempered) {
    // Each semitone is a factor of 2^(1/12) from A4 = 440 Hz. C4 lies nine semitones lower: 440 *
    // 2^(-9/12) = 261.626.
    const std::pair<const char*, double> cases[] = {{"A4", 440.0},    {"A5", 880.0},    {"C4", 261.626},
                                                    {"F#3", 184.997}, {"Bb2", 116.541}, {"C0", 16.352}};
    for (const auto& [name, hz] : cases) EXPECT_NEAR(NoteSequence::pitch(name), hz, 0.01) << name;
    // A name that cannot be read gives a negative pitch instead of an exception.
    for (const char* bad : {"H4", "A", "A10", "a4", "C#x"}) EXPECT_LT(NoteSequence::pitch(bad), 0) << bad;
}

TEST(NoteSequenceTest, ChordsShareAStartAndRestsTakeTime) {
    // The chord fills beats 0 to 2, the bar line takes no time, the rest runs from 2 to 3 without
    // adding a note, and G4 ends at 3.5. The 12 is a shift in semitones, which doubles each
    // frequency.
    const NoteSequence tune = NoteSequence::parse("C4+E4:2 | r:1 G4:0.5", 12);
    ASSERT_EQ(tune.notes().size(), 3u);
    EXPECT_EQ(tune.notes()[0].startBeats, 0);
    EXPECT_EQ(tune.notes()[1].startBeats, 0);
    EXPECT_EQ(tune.notes()[2].startBeats, 3);
    EXPECT_NEAR(tune.notes()[0].frequency, 2 * 261.626, 0.02) << "transposed an octave up";
    EXPECT_EQ(tune.lengthBeats(), 3.5);
    EXPECT_THROW(NoteSequence::parse("C4", 0), BuildError);
    EXPECT_THROW(NoteSequence::parse("C4:0", 0), BuildError);
}

TEST(SoundRecipeTest, LengthsFollowTheEnvelopeOrTheLoop) {
    // The release comes after the length: 0.5 + 0.25 = 0.75 seconds.
    const auto once = SoundRecipe::render(R"({"layers": [{"type": "tone", "freq": 440, "length": 0.5,
        "envelope": {"release": 0.25}}]})");
    EXPECT_EQ(once.samples.size(), static_cast<std::size_t>(0.75 * SoundRecipe::kSampleRate));

    // The release runs past a loop's end and folds back onto its start.
    const auto loop = SoundRecipe::render(R"({"length": 1, "loop": true, "peak": 0, "layers": [
        {"type": "tone", "freq": 441, "length": 1, "gain": 0.4,
         "envelope": {"attack": 0, "release": 0.5}}]})");
    ASSERT_EQ(loop.samples.size(), static_cast<std::size_t>(SoundRecipe::kSampleRate));
    double early = 0;
    // At 44100 samples a second, 100 samples hold one whole cycle of 441 Hz, so the crest is among
    // them.
    for (int i = 0; i < 100; ++i)
        early = std::fmax(early, std::fabs(loop.samples[static_cast<std::size_t>(i)]));
    EXPECT_GT(early, 0.5) << "the start carries the folded tail";
}

TEST(SoundRecipeTest, NoiseRepeatsExactlyAndPeaksAsAsked) {
    const std::string recipe =
        R"({"peak": 0.5, "layers": [{"type": "noise", "length": 0.2, "lowpass": 2000}]})";
    const auto first = SoundRecipe::render(recipe);
    // Neither recipe render is given a seed, so the default one must be fixed for the samples to
    // match.
    EXPECT_EQ(first.samples, SoundRecipe::render(recipe).samples);
    float loudest = 0;
    for (float s : first.samples) loudest = std::fmax(loudest, std::fabs(s));
    EXPECT_FLOAT_EQ(loudest, 0.5f);
    const auto other = SoundRecipe::render(
        R"({"peak": 0.5, "layers": [{"type": "noise", "seed": 9, "length": 0.2, "lowpass": 2000}]})");
    EXPECT_NE(first.samples, other.samples);
}

TEST(SoundRecipeTest, FaultsNameTheValueAtFault) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"layers": [{"type": "beep"}]})", "layers[0].type: a layer is \"tone\", \"noise\" or \"notes\""},
        {R"({"layers": [{"type": "tone", "freq": 440}]})", "layers[0]: missing \"length\""},
        {R"({"layers": [{"type": "tone", "freq": 440, "length": 1, "wave": "bell"}]})", "the wave is sine"},
        {R"({"layers": [{"type": "notes", "tempo": 120, "notes": "C4:1 X9:1"}]})",
         "layers[0].notes: note \"X9:1\""},
        {R"({"loop": true, "layers": [{"type": "tone", "freq": 440, "length": 1}]})", "needs its \"length\""},
        {R"({"bitrate": 100, "layers": []})", "the bitrate is one of"},
        {R"({"layers": [{"type": "tone", "freq": 440, "length": 1, "envelope": {"sustain": 2}}]})",
         "sustain level"},
    };
    for (const auto& [recipe, expected] : cases) {
        // The second call in the message runs only on a failure, to show what was thrown instead.
        EXPECT_NE(faultOf(recipe).find(expected), std::string::npos)
            << recipe << "\ngave: " << faultOf(recipe);
    }
}

TEST(Mp3EncoderTest, WritesPlainConstantRateMonoFrames) {
    const auto sound = SoundRecipe::render(R"({"layers": [{"type": "tone", "freq": 440, "length": 1}]})");
    const std::string bytes = Mp3Encoder::encode(sound.samples, sound.sampleRate, 96);
    EXPECT_EQ(bytes, Mp3Encoder::encode(sound.samples, sound.sampleRate, 96));
    const tools_testing::Mp3Summary mp3 = tools_testing::walkMp3(bytes);
    EXPECT_TRUE(mp3.valid);
    EXPECT_FALSE(mp3.hasId3);
    EXPECT_TRUE(mp3.constantRate);
    EXPECT_TRUE(mp3.mono);
    EXPECT_EQ(mp3.bitrateKbps, 96);
    EXPECT_EQ(mp3.sampleRate, 44100);
    // One second at 44100 Hz fills 39 frames of 1152 samples, or 1.019 seconds. The tolerance of
    // 0.08 allows about three frames either way.
    EXPECT_NEAR(mp3.seconds(), 1.02, 0.08);
}

}  // namespace
}  // namespace resgen
