/*
 * Records each request as an AudioCall and keeps just enough state to say whether music would be
 * playing. One flag survives a pause and the other does not, which is how a resume tells paused
 * music from stopped music. No file is opened, so a play request succeeds whatever its path.
 */
#include "engine/audio/recording_audio_backend.h"

namespace engine {

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop, std::string&) {
    calls_.push_back({AudioCallKind::Music, path, loop});
    musicStarted_ = true;
    musicPlaying_ = true;
    return true;
}

void RecordingAudioBackend::stopMusic() {
    calls_.push_back({AudioCallKind::StopMusic});
    musicStarted_ = false;
    musicPlaying_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    calls_.push_back({AudioCallKind::Pause});
    musicPlaying_ = false;
}

void RecordingAudioBackend::resumeMusic() {
    calls_.push_back({AudioCallKind::Resume});
    // After a stop this stays false, so resuming does not revive stopped music.
    musicPlaying_ = musicStarted_;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    calls_.push_back({AudioCallKind::Volume, {}, false, 0, volume});
}

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop, std::string&) {
    // Incremented before use, so the first id is 1 and 0 stays free to mean failure.
    calls_.push_back({AudioCallKind::Effect, path, loop, ++lastId_});
    return lastId_;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    calls_.push_back({AudioCallKind::StopEffect, {}, false, id});
}

void RecordingAudioBackend::stopAllEffects() {
    calls_.push_back({AudioCallKind::StopAllEffects});
}

}  // namespace engine
