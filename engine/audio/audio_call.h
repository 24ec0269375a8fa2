#pragma once

#include <string>
#include <utility>

namespace engine {

/// What was asked of the audio player.
enum class AudioCallKind { Music, Effect, StopMusic, StopEffect, StopAllEffects, Volume, Pause, Resume };

/// One audio call as recorded: only the fields its kind uses are set.
struct AudioCall {
    AudioCall() = default;
    AudioCall(AudioCallKind callKind, std::string callFile = {}, bool callLoop = false, unsigned callId = 0,
              float callVolume = 0)
        : kind(callKind), file(std::move(callFile)), loop(callLoop), id(callId), volume(callVolume) {}

    AudioCallKind kind = AudioCallKind::Music;
    std::string file;
    bool loop = false;
    unsigned id = 0;
    float volume = 0;

    bool operator==(const AudioCall& o) const {
        return kind == o.kind && file == o.file && loop == o.loop && id == o.id && volume == o.volume;
    }
};

}  // namespace engine
