#pragma once

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_call.h"

namespace engine {

/// A silent backend that lists what it was asked, for headless runs and tests. Effect ids count from 1.
class RecordingAudioBackend final : public AudioBackend {
public:
    bool playMusic(const std::string& path, bool loop, std::string& error) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    unsigned playEffect(const std::string& path, bool loop, std::string& error) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    /// Every call so far, oldest first.
    const std::vector<AudioCall>& calls() const { return calls_; }
    /// Forgets the calls so far; ids keep counting.
    void clear() { calls_.clear(); }

private:
    std::vector<AudioCall> calls_;
    unsigned lastId_ = 0;
    bool musicStarted_ = false;
    bool musicPlaying_ = false;
};

}  // namespace engine
