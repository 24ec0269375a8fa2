/*
 * Checks the audio engine from both sides: what it passes to its backend and what it answers its
 * caller. A recording backend shows the exact calls, and the SDL_mixer backend is run once without
 * a device and once on SDL's dummy driver. The fixture writes small sound files into a temporary
 * folder, makes it the resource root and resets the shared engine before and after each test. A
 * backend is installed first, then sounds are asked for by name, and ids, playing state and log
 * lines are compared.
 */
#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sdl_mixer_audio_backend.h"
#include "engine/io/file_utils.h"
#include "tests/support/log_capture.h"

namespace {

using engine::AudioCall;
using engine::AudioCallKind;
using engine::AudioEngine;
using engine::RecordingAudioBackend;
using engine::SdlMixerAudioBackend;

constexpr std::uint32_t kWaveRateHz = 22050;
// A tenth of a second, 2205 samples or 4410 bytes.
constexpr std::uint32_t kWaveSamples = kWaveRateHz / 10;
constexpr std::uint16_t kWaveBits = 16;

// A short mono 16-bit PCM tone, the smallest file every SDL_mixer build decodes.
std::string waveFile() {
    std::string bytes;
    // Writes the lowest byte first, as the WAVE format wants on any machine: 22050 is 0x5622 and
    // becomes 22 56 00 00.
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const std::uint32_t dataBytes = kWaveSamples * kWaveBits / 8;
    bytes += "RIFF";
    // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data header and then the samples, here 36 + 4410 = 4446.
    put(36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kWaveRateHz, 4);
    // Bytes per second, 44100, followed by the bytes of one sample frame, 2.
    put(kWaveRateHz * kWaveBits / 8, 4);
    put(kWaveBits / 8, 2);
    put(kWaveBits, 2);
    bytes += "data";
    put(dataBytes, 4);
    for (std::uint32_t i = 0; i < kWaveSamples; ++i) {
        // Goes through the signed type first, because converting a negative double straight to an
        // unsigned type is undefined. A sample of -1 becomes 65535 and is written as ff ff.
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))), 2);
    }
    return bytes;
}

// Sets SDL's audio driver for the life of the object.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        // The old value is copied, since the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv(kVariable)) previous_ = old;
        setenv(kVariable, driver, 1);
    }
    ~ScopedAudioDriver() {
        if (previous_.empty()) {
            unsetenv(kVariable);
        } else {
            setenv(kVariable, previous_.c_str(), 1);
        }
    }
    // A copy would restore the variable a second time, and the first time too early.
    ScopedAudioDriver(const ScopedAudioDriver&) = delete;
    ScopedAudioDriver& operator=(const ScopedAudioDriver&) = delete;

private:
    static constexpr const char* kVariable = "SDL_AUDIODRIVER";
    std::string previous_;
};

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's folder.
        root_ = std::filesystem::temp_directory_path() / ("brimlowe_audio_" + std::to_string(getpid()));
        std::filesystem::create_directories(root_ / "sound");
        // The files hold wave data under .mp3 names; the decoding test below relies on the content
        // being recognised and not the ending.
        write("sound/bg.mp3", waveFile());
        write("dishui.mp3", waveFile());
        write("pentou.mp3", waveFile());
        write("broken.mp3", "these bytes are no sound at all");
        engine::FileUtils::getInstance().setResourceRoot(root_.string());
        audio().reset();
    }
    void TearDown() override {
        // The engine is reset while the files still exist, and the folder goes last.
        audio().reset();
        engine::FileUtils::getInstance().reset();
        std::filesystem::remove_all(root_);
    }

    static AudioEngine& audio() { return AudioEngine::getInstance(); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(root_ / name, std::ios::binary) << bytes;
    }
    // The full path under the resource root, which is the form the backend receives.
    std::string path(const std::string& name) const {
        return engine::FileUtils::getInstance().fullPathForFilename(name);
    }

    // Installs a recording backend and answers it.
    RecordingAudioBackend& record() {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The reference is taken before the move, which leaves the pointer empty. The engine then
        // owns the backend, so the reference is good only while that backend stays installed.
        RecordingAudioBackend& kept = *backend;
        audio().setBackend(std::move(backend));
        return kept;
    }

    testing_support::LogCapture log_;
    std::filesystem::path root_;
};

TEST_F(AudioEngineTest, RecordingBackendListsMusicEffectsAndStopsInOrder) {
    RecordingAudioBackend& recorded = record();
    std::vector<AudioCall> observed;
    audio().setCallObserver([&](const AudioCall& call) { observed.push_back(call); });

    audio().playBackgroundMusic("sound/bg.mp3", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().playEffect("dishui.mp3", false), 1u);
    EXPECT_EQ(audio().playEffect("pentou.mp3", true), 2u);
    audio().stopEffect(2);
    // Id 0 stands for no sound. This call is missing from the expected list, so it reaches neither
    // the backend nor the observer.
    audio().stopEffect(0);
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // Recorded because 0 differs from the volume held so far; an unchanged volume would not be
    // sent.
    audio().setBackgroundMusicVolume(0);
    audio().stopAllEffects();
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    // Ids are given out from 1 in the order of playing. Fields left out of an entry keep their
    // defaults.
    const std::vector<AudioCall> expected = {
        {AudioCallKind::Music, path("sound/bg.mp3"), true},
        {AudioCallKind::Effect, path("dishui.mp3"), false, 1},
        {AudioCallKind::Effect, path("pentou.mp3"), true, 2},
        {AudioCallKind::StopEffect, {}, false, 2},
        {AudioCallKind::Pause},
        {AudioCallKind::Resume},
        {AudioCallKind::Volume, {}, false, 0, 0},
        {AudioCallKind::StopAllEffects},
        {AudioCallKind::StopMusic},
    };
    EXPECT_EQ(recorded.calls(), expected);
    // Must hold before the entries are indexed below.
    ASSERT_EQ(observed.size(), expected.size());
    EXPECT_EQ(observed[0].file, "sound/bg.mp3") << "the observer hears names as asked";
    EXPECT_EQ(observed[2].file, "pentou.mp3");
    EXPECT_EQ(observed[2].id, 2u);
    EXPECT_EQ(log_.problemCount(), 0);
}

TEST_F(AudioEngineTest, MusicVolumeIsClampedAndAnUnchangedVolumeIsNotResent) {
    RecordingAudioBackend& recorded = record();
    struct VolumeCase {
        float asked;
        float kept;
    };
    // Values outside 0 to 1 move to the nearer end. NaN compares false with everything and could
    // slip through a plain clamp, so it has its own case and must give 0. It follows the 2, so
    // that the change from 1 to 0 is seen.
    const VolumeCase cases[] = {
        {0.25f, 0.25f}, {-0.5f, 0}, {2, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}, {0.5f, 0.5f},
    };
    for (const VolumeCase& c : cases) {
        audio().setBackgroundMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(recorded.calls().back().volume, c.kept) << c.asked;
    }
    // The last case left the volume at 0.5, so asking for 0.5 again must add no call.
    const std::size_t before = recorded.calls().size();
    audio().setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(recorded.calls().size(), before);
}

TEST_F(AudioEngineTest, MissingFileGivesIdZeroAndOneLogLine) {
    RecordingAudioBackend& recorded = record();
    EXPECT_EQ(audio().playEffect("nothere.mp3", false), 0u);
    EXPECT_EQ(log_.problemCount(), 1);
    EXPECT_TRUE(log_.containsAll({"AUDIO", "[nothere.mp3]"}));
    audio().playBackgroundMusic("sound/none.mp3", true);
    EXPECT_EQ(log_.problemCount(), 2);
    EXPECT_TRUE(log_.contains("[sound/none.mp3]"));
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Both requests stop in the engine: a file that is not found is never passed to the backend.
    EXPECT_TRUE(recorded.calls().empty());
}

TEST_F(AudioEngineTest, SdlBackendWithoutDeviceLogsOnceAndStaysSilentWithUsableIds) {
    // Has to come before the backend is made, which looks for a device while it is constructed.
    const ScopedAudioDriver driver("brimlowe-no-such-driver");
    auto backend = std::make_unique<SdlMixerAudioBackend>();
    EXPECT_FALSE(backend->hasDevice());
    audio().setBackend(std::move(backend));

    audio().playBackgroundMusic("sound/bg.mp3", true);
    // The playing state follows the requests even when nothing can be heard, so callers need no
    // special case for a missing device.
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    const unsigned first = audio().playEffect("dishui.mp3", false);
    const unsigned second = audio().playEffect("pentou.mp3", true);
    // 0 would mean failure, and equal ids would leave no way to stop just one of the two.
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    audio().stopEffect(second);
    audio().setBackgroundMusicVolume(0.3f);
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().stopAllEffects();
    audio().stopBackgroundMusic();

    // One line for the whole test: it reports the missing device, and none of the later calls adds
    // another.
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_TRUE(log_.containsAll({"AUDIO", "no audio device"}));
}

// SDL's dummy driver opens a real mixer without sound hardware, so decoding is tried for real.
TEST_F(AudioEngineTest, SdlBackendDecodesFilesAndRefusesUndecodableOnes) {
    const ScopedAudioDriver driver("dummy");
    auto backend = std::make_unique<SdlMixerAudioBackend>();
    ASSERT_TRUE(backend->hasDevice()) << (log_.lines().empty() ? "" : log_.lines().front());
    audio().setBackend(std::move(backend));

    const unsigned once = audio().playEffect("dishui.mp3", false);
    const unsigned looping = audio().playEffect("pentou.mp3", true);
    const unsigned again = audio().playEffect("dishui.mp3", false);
    EXPECT_NE(once, 0u);
    EXPECT_NE(looping, 0u);
    // An id names one playing and not the file, so the same file gets a new one.
    EXPECT_NE(again, once);
    audio().stopEffect(looping);
    // Stopping an effect that has already been stopped is allowed and logs no problem, as the
    // count of 0 below confirms.
    audio().stopEffect(looping);

    audio().playBackgroundMusic("sound/bg.mp3", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(log_.problemCount(), 0);

    // The file is found but cannot be decoded, and the caller gets the same 0 as for a missing
    // one.
    EXPECT_EQ(audio().playEffect("broken.mp3", false), 0u);
    EXPECT_EQ(log_.problemCount(), 1);
    EXPECT_TRUE(log_.containsAll({"AUDIO", "[broken.mp3]", "cannot be played"}));
    audio().playBackgroundMusic("broken.mp3", true);
    EXPECT_EQ(log_.problemCount(), 2);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

}  // namespace
