#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

/// Sound through SDL2_mixer (mp3 included). Without an audio device it logs once and stays silent,
/// still answering effect ids so that callers can stop them.
class SdlMixerAudioBackend final : public AudioBackend {
public:
    /// Opens the default audio device.
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    /// Whether an audio device was opened; false means every call is silent.
    bool hasDevice() const { return device_ != nullptr; }

    bool playMusic(const std::string& path, bool loop, std::string& error) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;
    unsigned playEffect(const std::string& path, bool loop, std::string& error) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    static constexpr int kFrequencyHz = 44100;
    static constexpr int kOutputChannels = 2;
    static constexpr int kBufferSamples = 2048;
    static constexpr int kMixingChannels = 32;

private:
    struct Device;

    std::unique_ptr<Device> device_;
    // Which effect id each mixing channel last played, so a stale id never stops a newer sound.
    std::vector<unsigned> channelIds_;
    unsigned lastId_ = 0;
    bool silentMusicStarted_ = false;
    bool silentMusicPlaying_ = false;
};

}  // namespace engine
