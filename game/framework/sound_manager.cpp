/*
 * Plays music and effects through the engine's audio player under one stored sound switch.
 * Starting an effect checks the switch first, while music keeps running at volume 0 when it is
 * off. Looping effects are remembered by name with the player's id, so that a later stop by name
 * can find the id. onReadLocal has to run before the first sound for the stored choice to count,
 * since the switch starts as on.
 */
#include "game/framework/sound_manager.h"

#include <algorithm>

#include "engine/audio/audio_engine.h"
#include "engine/io/user_default.h"

namespace {

engine::AudioEngine& audio() {
    return engine::AudioEngine::getInstance();
}

engine::UserDefault& store() {
    return engine::UserDefault::getInstance();
}

}  // namespace

void SoundManager::onReadLocal() {
    setSoundFlag(store().getBoolForKey(kSoundFlagKey, kSoundFlagDefault));
}

void SoundManager::onStopSound() {
    setSoundFlag(false);
    audio().stopAllEffects();
    // stopAllEffects has ended the loops too; an entry left here would make the next start of that
    // name count as already playing.
    loopEffects_.clear();
    audio().setBackgroundMusicVolume(kMusicVolumeOff);
    store().setBoolForKey(kSoundFlagKey, getSoundFlag());
}

void SoundManager::onPlaySound() {
    setSoundFlag(true);
    audio().setBackgroundMusicVolume(kMusicVolumeOn);
    store().setBoolForKey(kSoundFlagKey, getSoundFlag());
}

unsigned SoundManager::onPlayEffect(const std::string& name) {
    if (!getSoundFlag()) return 0;
    return audio().playEffect(name, false);
}

void SoundManager::onStopEffect(unsigned id) {
    if (id != 0 && getSoundFlag()) audio().stopEffect(id);
}

void SoundManager::onPlayLoopEffect(const std::string& name) {
    if (!getSoundFlag()) return;
    // A second start of the same noise would leave a loop that no stop by name reaches.
    const bool playing = std::any_of(loopEffects_.begin(), loopEffects_.end(),
                                     [&](const LOOPEFFECT& effect) { return effect.name == name; });
    if (playing) return;
    const unsigned id = audio().playEffect(name, true);
    // Id 0 stands for no effect, so it is not kept and a later call can try the name again.
    if (id != 0) loopEffects_.push_back(LOOPEFFECT{name, id});
}

void SoundManager::onStopLoopEffect(const std::string& name) {
    const auto found = std::find_if(loopEffects_.begin(), loopEffects_.end(),
                                    [&](const LOOPEFFECT& effect) { return effect.name == name; });
    if (found == loopEffects_.end()) return;
    audio().stopEffect(found->id);
    loopEffects_.erase(found);
}

void SoundManager::onStopAllLoopEffect() {
    for (const LOOPEFFECT& effect : loopEffects_) audio().stopEffect(effect.id);
    loopEffects_.clear();
}

void SoundManager::onStopAllEffect() {
    onStopAllLoopEffect();
    audio().stopAllEffects();
}

void SoundManager::onPlayBgSound(const std::string& name) {
    audio().stopBackgroundMusic();
    audio().playBackgroundMusic(name, true);
    // Set both ways, so that music muted for an advertisement never stays silent after a screen change.
    audio().setBackgroundMusicVolume(switchedMusicVolume());
}

void SoundManager::onStopBgSoundAD() {
    if (getSoundFlag()) audio().setBackgroundMusicVolume(kMusicVolumeOff);
}

void SoundManager::onPlayBgSoundAD() {
    // With the switch off the music must stay at volume 0, so the end of an advertisement may not
    // raise it.
    if (getSoundFlag()) audio().setBackgroundMusicVolume(kMusicVolumeOn);
}
