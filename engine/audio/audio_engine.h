#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_call.h"

namespace engine {

/// Background music and sound effects by resource name, played through a replaceable backend.
/// It starts on a recording backend, so that headless runs make no sound.
class AudioEngine final {
public:
    using CallObserver = std::function<void(const AudioCall&)>;

    /// The one instance.
    static AudioEngine& getInstance();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// Replaces the backend; the new one starts with no music, at full music volume.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    /// Told every call as asked, with the resource name (not the resolved path) and the effect id given.
    void setCallObserver(CallObserver observer);

    /// Plays a music file in place of any; a name that does not resolve or play is logged and silent.
    void playBackgroundMusic(const std::string& name, bool loop);
    /// Stops the music, keeping it loaded.
    void stopBackgroundMusic();
    /// Pauses the music where it is.
    void pauseBackgroundMusic();
    /// Goes on with paused music.
    void resumeBackgroundMusic();
    /// Music volume, clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    /// The music volume last set, 0..1.
    float getBackgroundMusicVolume() const { return musicVolume_; }
    /// Whether music is started and neither paused nor stopped.
    bool isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

    /// Plays an effect file and answers its non-zero id, or 0 (with a log line) when nothing plays.
    unsigned playEffect(const std::string& name, bool loop);
    /// Stops one effect; 0 and ended ids are ignored.
    void stopEffect(unsigned id);
    /// Stops every effect, looping or not.
    void stopAllEffects();

    /// Back to a fresh recording backend, full volume and no observer.
    void reset();

    static constexpr float kFullVolume = 1;

private:
    AudioEngine();
    std::string resolve(const std::string& name);
    void tell(const AudioCall& call) const;

    std::unique_ptr<AudioBackend> backend_;
    CallObserver observer_;
    float musicVolume_ = kFullVolume;
};

}  // namespace engine
