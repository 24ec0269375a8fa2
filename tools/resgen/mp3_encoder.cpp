/*
 * Converts float samples to 16-bit PCM and feeds them to LAME in chunks, gathering the MP3 bytes
 * in one string. The order matters: settings first, then lame_init_params, then the encode calls,
 * and one flush at the end. The session object owns LAME's state, so an exception thrown at any
 * step still closes it.
 */
#include "tools/resgen/mp3_encoder.h"

#include <lame/lame.h>

#include <cmath>
#include <cstdint>

#include "tools/resgen/build_error.h"

namespace resgen {
namespace {

constexpr int kQuality = 2;  // LAME's 0 (best) to 9 (fastest)
constexpr int kChunkSamples = 8192;
constexpr double kInt16Max = 32767.0;

/// LAME's state for one encoding, released on every path.
class LameSession {
public:
    LameSession() : flags_(lame_init()) {}
    ~LameSession() {
        if (flags_ != nullptr) lame_close(flags_);
    }
    // Copying is ruled out because two owners would close the same state twice.
    LameSession(const LameSession&) = delete;
    LameSession& operator=(const LameSession&) = delete;
    lame_global_flags* get() const { return flags_; }

private:
    lame_global_flags* flags_;
};

/// The worst-case size LAME asks for an output buffer: 1.25 x samples + 7200 bytes.
int outputRoom(int samples) {
    // A chunk of 8192 samples gives 8192 + 2048 + 7200 = 17440 bytes.
    return samples + samples / 4 + 7200;
}

}  // namespace

std::string Mp3Encoder::encode(const std::vector<float>& samples, int sampleRate, int bitrateKbps) {
    LameSession session;
    lame_global_flags* lame = session.get();
    if (lame == nullptr) throw BuildError("LAME does not start");
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_out_samplerate(lame, sampleRate);
    lame_set_mode(lame, MONO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, bitrateKbps);
    lame_set_quality(lame, kQuality);
    // Left on, LAME would start the stream with a placeholder frame that is meant to be filled in
    // after encoding.
    lame_set_bWriteVbrTag(lame, 0);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) throw BuildError("LAME refuses the settings");

    std::vector<short> pcm;
    pcm.reserve(samples.size());
    // The samples must lie within -1..1, as MixBuffer::finish clips them, so that the result fits
    // a short: 1.0 becomes 32767 and -1.0 becomes -32767.
    for (float s : samples) pcm.push_back(static_cast<short>(std::lround(s * kInt16Max)));

    std::string bytes;
    std::vector<unsigned char> buffer(static_cast<std::size_t>(outputRoom(kChunkSamples)));
    for (std::size_t pos = 0; pos < pcm.size(); pos += kChunkSamples) {
        // The last chunk may be shorter: 10000 samples are sent as 8192 and then 1808.
        const int count = static_cast<int>(std::min<std::size_t>(kChunkSamples, pcm.size() - pos));
        const int written = lame_encode_buffer(lame, pcm.data() + pos, nullptr, count, buffer.data(),
                                               static_cast<int>(buffer.size()));
        // Only a negative result is an error; 0 is normal, since LAME holds samples back until it
        // can complete a frame.
        if (written < 0) throw BuildError("LAME fails to encode (" + std::to_string(written) + ")");
        bytes.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    }
    // LAME still holds the last samples at this point, and without the flush the end of the sound
    // would be missing.
    const int tail = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (tail < 0) throw BuildError("LAME fails to finish (" + std::to_string(tail) + ")");
    bytes.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(tail));
    return bytes;
}

}  // namespace resgen
