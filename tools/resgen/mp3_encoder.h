#pragma once

#include <string>
#include <vector>

namespace resgen {

/// MPEG-1 layer III encoding through LAME: mono, constant bitrate, no ID3 tag and no encoder tag frame,
/// so the bytes depend on the samples alone.
class Mp3Encoder final {
public:
    /// Encodes mono samples (-1..1) at the sample rate (Hz) and bitrate (kbit/s); throws BuildError.
    static std::string encode(const std::vector<float>& samples, int sampleRate, int bitrateKbps);
};

}  // namespace resgen
