/*
 * Keeps at most one looping effect running, remembering its name so the same loop can be stopped
 * later.
 */
#include "game/framework/looping_sound.h"

#include "game/framework/sound_manager.h"

void LoopingSound::start(const char* sound) {
    stop();
    SoundManager::getInstance()->onPlayLoopEffect(sound);
    playing_ = sound;
}

void LoopingSound::stop() {
    if (playing_.empty()) return;
    SoundManager::getInstance()->onStopLoopEffect(playing_);
    playing_.clear();
}
