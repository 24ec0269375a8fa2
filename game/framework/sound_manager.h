#pragma once

#include <string>
#include <vector>

#include "game/base/singleton.h"

/// One looping effect that is playing: the file name it was started with and the audio player's id.
struct LOOPEFFECT {
    std::string name;
    unsigned id = 0;
};

/// Background music, one-shot effects and looping effects through the engine's audio player, muted by the
/// player's sound switch. Sound off stops the effects and keeps the music running at volume 0. The switch
/// keeps its own key in the store.
class SoundManager final : public Singleton<SoundManager> {
public:
    static constexpr float kMusicVolumeOn = 1.0f;
    static constexpr float kMusicVolumeOff = 0.0f;
    /// The store's key of the sound switch, and the switch when nothing is stored.
    static constexpr const char* kSoundFlagKey = "sound_flag";
    static constexpr bool kSoundFlagDefault = true;

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    virtual ~SoundManager() = default;

    /// The sound switch; reading or storing it changes no audio and writes nothing.
    virtual bool getSoundFlag() const { return soundFlag_; }
    virtual void setSoundFlag(bool value) { soundFlag_ = value; }
    /// The start-up read: takes the stored switch.
    void onReadLocal();

    /// Switches sound off: stops every effect, forgets the loops, mutes the music and stores the switch.
    void onStopSound();
    /// Switches sound on: music at full volume and the switch stored; stopped loops stay stopped.
    void onPlaySound();
    /// Plays a file once and answers the player's id; 0, playing nothing, when sound is off.
    unsigned onPlayEffect(const std::string& name);
    /// Stops one effect by id; nothing for id 0 or with sound off.
    void onStopEffect(unsigned id);
    /// Starts a looping effect under its file name, unless one of that name already plays or sound is off.
    void onPlayLoopEffect(const std::string& name);
    /// Stops the first looping effect of that name and forgets it; an unknown name does nothing.
    void onStopLoopEffect(const std::string& name);
    /// Stops every looping effect in the order they were started and forgets them.
    void onStopAllLoopEffect();
    /// Stops the looping effects, then every other effect.
    void onStopAllEffect();
    /// Restarts the music with a file, looping, at the volume the switch gives.
    void onPlayBgSound(const std::string& name);
    /// Mutes the music for a video advertisement, when sound is on.
    void onStopBgSoundAD();
    /// Brings the music back after a video advertisement, when sound is on.
    void onPlayBgSoundAD();

    /// The looping effects playing, oldest first.
    const std::vector<LOOPEFFECT>& getLoopEffects() const { return loopEffects_; }

private:
    friend class Singleton<SoundManager>;
    SoundManager() = default;

    float switchedMusicVolume() const { return soundFlag_ ? kMusicVolumeOn : kMusicVolumeOff; }

    std::vector<LOOPEFFECT> loopEffects_;
    bool soundFlag_ = true;
};
