#pragma once

#include <string>

namespace engine {

/// The narrow seam between the audio engine and whatever makes the sound. Paths are already resolved.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts the music, replacing any; false with `error` set when the file cannot be played.
    virtual bool playMusic(const std::string& path, bool loop, std::string& error) = 0;
    /// Stops the music, keeping its data loaded for the next start.
    virtual void stopMusic() = 0;
    /// Pauses the music where it is.
    virtual void pauseMusic() = 0;
    /// Goes on with paused music.
    virtual void resumeMusic() = 0;
    /// Music volume, 0 to 1.
    virtual void setMusicVolume(float volume) = 0;
    /// Whether music is started and neither paused nor stopped.
    virtual bool isMusicPlaying() const = 0;
    /// Starts an effect and answers its non-zero id; 0 with `error` set when nothing could be played.
    virtual unsigned playEffect(const std::string& path, bool loop, std::string& error) = 0;
    /// Stops one effect; an id that has ended or never was is ignored.
    virtual void stopEffect(unsigned id) = 0;
    /// Stops every effect.
    virtual void stopAllEffects() = 0;
};

}  // namespace engine
