/*
 * Plays music and effects through SDL2_mixer, loading a file on first use and keeping it by path
 * until the backend is destroyed. The constructor opens the device and sizes the channel table.
 * Without a device, device_ is null and the methods work from flags and a counter, leaving the
 * mixer alone. Music uses the mixer's single music stream; effects use numbered channels, and
 * channelIds_ links each channel to the effect last started on it.
 */
#include "engine/audio/sdl_mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/base/log.h"

namespace engine {
namespace {

const std::string kSubsystem = "AUDIO";
constexpr int kLoopForever = -1;
// Mix_PlayMusic counts plays while Mix_PlayChannel counts repeats, so once is 1 for music but 0
// for an effect.
constexpr int kMusicOnce = 1;
constexpr int kEffectOnce = 0;
constexpr int kAnyFreeChannel = -1;
constexpr int kAllChannels = -1;

}  // namespace

// The open device and the sounds decoded for it, by path; music stays loaded after a stop so that the
// next start is quick.
struct SdlMixerAudioBackend::Device {
    std::unordered_map<std::string, Mix_Music*> music;
    std::unordered_map<std::string, Mix_Chunk*> chunks;

    // The device, or null with one log line when there is none.
    static std::unique_ptr<Device> open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::warning(kSubsystem,
                         std::string("no audio device (") + SDL_GetError() + "); sound stays silent");
            return nullptr;
        }
        // A missing mp3 decoder is only logged; the device still opens for other formats.
        if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
            Log::warning(kSubsystem, std::string("no mp3 decoder (") + Mix_GetError() + ")");
        }
        if (Mix_OpenAudio(kFrequencyHz, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferSamples) != 0) {
            Log::warning(kSubsystem,
                         std::string("no audio device (") + Mix_GetError() + "); sound stays silent");
            // No Device will exist to clean up after this failure, so the steps already done are
            // undone here.
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        // Created only once everything is open, so the destructor can close it all
        // unconditionally.
        return std::make_unique<Device>();
    }

    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() {
        // Playback stops before its data is freed, and the data is freed before the mixer and SDL
        // audio shut down.
        Mix_HaltMusic();
        Mix_HaltChannel(kAllChannels);
        for (auto& entry : music) Mix_FreeMusic(entry.second);
        for (auto& entry : chunks) Mix_FreeChunk(entry.second);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Loads once per path; a failure is not stored, so the next request tries the file again.
    Mix_Music* musicFor(const std::string& path, std::string& error) {
        auto found = music.find(path);
        if (found != music.end()) return found->second;
        // Read by content rather than by extension, so a file is played for what it is.
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        // SDL_TRUE makes the mixer close the file, even when loading fails. If the file did not
        // open, Mix_GetError() still reports why, since it reads SDL's own error.
        Mix_Music* loaded = file == nullptr ? nullptr : Mix_LoadMUS_RW(file, SDL_TRUE);
        if (loaded == nullptr) {
            error = Mix_GetError();
            return nullptr;
        }
        return music.emplace(path, loaded).first->second;
    }

    Mix_Chunk* chunkFor(const std::string& path, std::string& error) {
        auto found = chunks.find(path);
        if (found != chunks.end()) return found->second;
        // The whole effect is decoded into memory, and one chunk can sound on several channels at
        // once.
        Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
        if (loaded == nullptr) {
            error = Mix_GetError();
            return nullptr;
        }
        return chunks.emplace(path, loaded).first->second;
    }
};

SdlMixerAudioBackend::SdlMixerAudioBackend() : device_(Device::open()) {
    // Sized by the number of channels actually allocated; 0 marks a channel with no effect to
    // stop.
    if (hasDevice()) channelIds_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kMixingChannels)), 0);
}

// Defined here because unique_ptr needs the complete Device type to delete it.
SdlMixerAudioBackend::~SdlMixerAudioBackend() = default;

bool SdlMixerAudioBackend::playMusic(const std::string& path, bool loop, std::string& error) {
    if (!hasDevice()) {
        // The flags stand in for the mixer, so isMusicPlaying() still follows start, pause, resume
        // and stop; the path is not checked.
        silentMusicStarted_ = silentMusicPlaying_ = true;
        return true;
    }
    Mix_Music* music = device_->musicFor(path, error);
    if (music == nullptr) return false;
    if (Mix_PlayMusic(music, loop ? kLoopForever : kMusicOnce) != 0) {
        error = Mix_GetError();
        return false;
    }
    return true;
}

void SdlMixerAudioBackend::stopMusic() {
    silentMusicStarted_ = silentMusicPlaying_ = false;
    if (hasDevice()) Mix_HaltMusic();
}

void SdlMixerAudioBackend::pauseMusic() {
    silentMusicPlaying_ = false;
    if (hasDevice()) Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    silentMusicPlaying_ = silentMusicStarted_;
    if (hasDevice()) Mix_ResumeMusic();
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    // Scales 0..1 to the mixer's whole steps up to 128: 0.5 gives 64, and 0.3 gives 38.4, rounded
    // to 38.
    if (hasDevice()) Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

bool SdlMixerAudioBackend::isMusicPlaying() const {
    if (!hasDevice()) return silentMusicPlaying_;
    // The mixer counts paused music as playing, so both checks are needed.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

unsigned SdlMixerAudioBackend::playEffect(const std::string& path, bool loop, std::string& error) {
    if (!hasDevice()) return ++lastId_;
    Mix_Chunk* chunk = device_->chunkFor(path, error);
    if (chunk == nullptr) return 0;
    const int channel = Mix_PlayChannel(kAnyFreeChannel, chunk, loop ? kLoopForever : kEffectOnce);
    // The mixer answers -1 when no channel is free; the upper check keeps the write below inside
    // the table.
    if (channel < 0 || static_cast<std::size_t>(channel) >= channelIds_.size()) {
        error = std::string("no free channel (") + Mix_GetError() + ")";
        return 0;
    }
    // Overwrites the id of the effect that ended on this channel. If effect 5 ended on channel 3
    // and effect 9 now takes it, stopEffect(5) finds nothing and 9 plays on.
    channelIds_[static_cast<std::size_t>(channel)] = ++lastId_;
    return lastId_;
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    auto channel = std::find(channelIds_.begin(), channelIds_.end(), id);
    // Id 0 would match an unused slot, so it is refused. Without a device the table is empty and
    // the method returns before reaching the mixer.
    if (id == 0 || channel == channelIds_.end()) return;
    *channel = 0;
    // The position in the table is the mixer's channel number.
    Mix_HaltChannel(static_cast<int>(channel - channelIds_.begin()));
}

void SdlMixerAudioBackend::stopAllEffects() {
    std::fill(channelIds_.begin(), channelIds_.end(), 0);
    if (hasDevice()) Mix_HaltChannel(kAllChannels);
}

}  // namespace engine
