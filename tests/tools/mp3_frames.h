#pragma once

#include <string>

namespace tools_testing {

/// What walking an MP3 file frame by frame found.
struct Mp3Summary {
    bool valid = false;   ///< every byte belongs to a well-formed MPEG-1 layer III frame
    bool hasId3 = false;  ///< an ID3v2 header at the start or an ID3v1 tag at the end
    bool constantRate = true;
    int frames = 0;
    int bitrateKbps = 0;  ///< of the first frame
    int sampleRate = 0;   ///< Hz
    bool mono = false;
    double seconds() const { return sampleRate == 0 ? 0 : frames * 1152.0 / sampleRate; }
};

/// Walks the frame headers of an MPEG-1 layer III stream.
inline Mp3Summary walkMp3(const std::string& bytes) {
    static constexpr int kBitrates[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                          112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr int kRates[4] = {44100, 48000, 32000, 0};
    Mp3Summary summary;
    summary.hasId3 = bytes.compare(0, 3, "ID3") == 0 ||
                     (bytes.size() >= 128 && bytes.compare(bytes.size() - 128, 3, "TAG") == 0);
    std::size_t pos = 0;
    while (pos + 4 <= bytes.size()) {
        const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[pos + i]); };
        // Sync word, MPEG-1, layer III.
        if (b(0) != 0xFF || (b(1) & 0xFE) != 0xFA) return summary;
        const int bitrate = kBitrates[b(2) >> 4];
        const int rate = kRates[(b(2) >> 2) & 3];
        if (bitrate == 0 || rate == 0) return summary;
        const int padding = (b(2) >> 1) & 1;
        if (summary.frames == 0) {
            summary.bitrateKbps = bitrate;
            summary.sampleRate = rate;
            summary.mono = (b(3) >> 6) == 3;
        } else if (bitrate != summary.bitrateKbps || rate != summary.sampleRate) {
            summary.constantRate = false;
        }
        pos += static_cast<std::size_t>(144 * bitrate * 1000 / rate + padding);
        ++summary.frames;
    }
    summary.valid = pos == bytes.size() && summary.frames > 0;
    return summary;
}

}  // namespace tools_testing
