/*
 * Turns requests by resource name into calls on the installed backend. A play request first
 * resolves the name to a path; a name that does not resolve is logged and goes no further. The
 * observer hears the name as asked, before the backend acts, except for effects, whose id must
 * exist first. The volume is cached here, so a repeated value reaches neither observer nor
 * backend.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>

#include "engine/audio/recording_audio_backend.h"
#include "engine/base/log.h"
#include "engine/io/file_utils.h"

namespace engine {
namespace {

const std::string kSubsystem = "AUDIO";
constexpr float kSilentVolume = 0;

void logFailure(const std::string& name, const std::string& error) {
    Log::warning(kSubsystem, "[" + name + "]: cannot be played (" + error + ")");
}

}  // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend == nullptr) {
        Log::warning(kSubsystem, "a null backend was given; the current one is kept");
        return;
    }
    backend_ = std::move(backend);
    // The cache has to match the new backend's full volume. A volume of 0.5 set earlier is not
    // carried over, and setting 0.5 again is passed on because it differs from 1.
    musicVolume_ = kFullVolume;
}

void AudioEngine::setCallObserver(CallObserver observer) {
    observer_ = std::move(observer);
}

std::string AudioEngine::resolve(const std::string& name) {
    const std::string path =
        name.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) Log::warning(kSubsystem, "[" + name + "]: no such sound file");
    return path;
}

void AudioEngine::tell(const AudioCall& call) const {
    // Calling an empty std::function throws, so having no observer is checked here.
    if (observer_) observer_(call);
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    // Told before the name is resolved, so a music file that is missing is still reported as
    // asked.
    tell({AudioCallKind::Music, name, loop});
    const std::string path = resolve(name);
    if (path.empty()) return;
    std::string error;
    if (!backend_->playMusic(path, loop, error)) logFailure(name, error);
}

void AudioEngine::stopBackgroundMusic() {
    tell({AudioCallKind::StopMusic});
    backend_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    tell({AudioCallKind::Pause});
    backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    tell({AudioCallKind::Resume});
    backend_->resumeMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // NaN counts as silence.
    const float clamped = volume >= kSilentVolume ? std::min(volume, kFullVolume) : kSilentVolume;
    // Compared after clamping: 1.5 becomes 1 and is no change at full volume.
    if (clamped == musicVolume_) return;
    musicVolume_ = clamped;
    tell({AudioCallKind::Volume, {}, false, 0, clamped});
    backend_->setMusicVolume(clamped);
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop) {
    const std::string path = resolve(name);
    std::string error;
    // An empty path gives id 0 without asking the backend; resolve() has already logged it, so the
    // next line logs only backend failures.
    const unsigned id = path.empty() ? 0 : backend_->playEffect(path, loop, error);
    if (!path.empty() && id == 0) logFailure(name, error);
    // Told last because the backend hands out the id; a failed effect is reported too, with id 0.
    tell({AudioCallKind::Effect, name, loop, id});
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    // 0 is playEffect()'s answer on failure, so callers may pass it back unchecked.
    if (id == 0) return;
    tell({AudioCallKind::StopEffect, {}, false, id});
    backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    tell({AudioCallKind::StopAllEffects});
    backend_->stopAllEffects();
}

void AudioEngine::reset() {
    // A fresh recording backend counts ids from 1 again, so ids kept from before the reset may
    // match new effects.
    backend_ = std::make_unique<RecordingAudioBackend>();
    observer_ = {};
    musicVolume_ = kFullVolume;
}

}  // namespace engine
