#include "engine/render/png_decoder.h"

#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace engine {
namespace {

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kSignatureBytes = sizeof kSignature;
// A chunk: its data's length (4), its type (4), the data, a checksum (4) over type and data.
constexpr std::size_t kLengthBytes = 4;
constexpr std::size_t kTypeBytes = 4;
constexpr std::size_t kChecksumBytes = 4;
constexpr std::size_t kFrameBytes = kLengthBytes + kTypeBytes + kChecksumBytes;
constexpr std::uint32_t kLargestChunkBytes = 0x7fffffff;
constexpr std::size_t kHeaderDataBytes = 13;
// Bit 5 of a type's first letter is clear in a chunk a reader must understand.
constexpr unsigned char kAncillaryBit = 0x20;

enum Filter : unsigned char { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

enum ColourType : unsigned char { kGrey = 0, kRgb = 2, kGreyAlpha = 4, kRgba = 6 };

// How many samples a pixel of each colour type has, and which of them make up red, green, blue, alpha
// (-1: opaque alpha).
struct Layout {
    unsigned char colourType;
    int samples;
    int red, green, blue, alpha;
};

constexpr Layout kLayouts[] = {
    {kGrey, 1, 0, 0, 0, -1},
    {kGreyAlpha, 2, 0, 0, 0, 1},
    {kRgb, 3, 0, 1, 2, -1},
    {kRgba, 4, 0, 1, 2, 3},
};

constexpr unsigned char kOpaque = 0xff;

std::uint32_t bigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

bool typeIs(const unsigned char* type, const char* name) {
    return std::memcmp(type, name, kTypeBytes) == 0;
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    const Layout* layout = nullptr;
    int bytesPerSample = 0;
};

// The header's form, when it is one decoded here.
bool readHeader(const unsigned char* data, Header& header) {
    header.width = bigEndian32(data);
    header.height = bigEndian32(data + 4);
    const unsigned char bitDepth = data[8];
    const unsigned char colourType = data[9];
    const bool plain =
        data[10] == 0 && data[11] == 0 && data[12] == 0;  // deflate, adaptive filter, no interlace
    // Sizes past the engine's limit are never decoded here, so that no buffer size can overflow.
    const unsigned long long pixels = static_cast<unsigned long long>(header.width) * header.height;
    if (!plain || pixels == 0 || pixels > static_cast<unsigned long long>(Image::kMaxDecodedPixels) ||
        (bitDepth != 8 && bitDepth != 16))
        return false;
    header.bytesPerSample = bitDepth / 8;
    for (const Layout& layout : kLayouts) {
        if (layout.colourType == colourType) header.layout = &layout;
    }
    return header.layout != nullptr;
}

struct Stream {
    Header header;
    // The image data's chunks, in order; a copy only when there is more than one.
    const unsigned char* compressed = nullptr;
    std::size_t compressedBytes = 0;
    std::unique_ptr<unsigned char[]> joined;
};

// Walks every chunk, checking each checksum; true when the file is a header, one run of image data and
// the end, with only ancillary chunks besides.
bool readChunks(const unsigned char* data, std::size_t length, Stream& stream) {
    if (length < kSignatureBytes || std::memcmp(data, kSignature, kSignatureBytes) != 0) return false;
    struct Run {
        const unsigned char* data;
        std::size_t bytes;
    };
    std::vector<Run> runs;
    bool seenHeader = false;
    bool dataEnded = false;
    bool ended = false;
    std::size_t at = kSignatureBytes;
    while (length - at >= kFrameBytes) {
        const std::uint32_t bytes = bigEndian32(data + at);
        if (bytes > kLargestChunkBytes || bytes > length - at - kFrameBytes) return false;
        const unsigned char* type = data + at + kLengthBytes;
        const unsigned char* body = type + kTypeBytes;
        const std::uint32_t checksum = bigEndian32(body + bytes);
        if (libdeflate_crc32(0, type, kTypeBytes + bytes) != checksum) return false;
        at += kFrameBytes + bytes;
        if (!seenHeader) {
            if (!typeIs(type, "IHDR") || bytes != kHeaderDataBytes || !readHeader(body, stream.header))
                return false;
            seenHeader = true;
        } else if (typeIs(type, "IDAT")) {
            if (dataEnded) return false;
            runs.push_back({body, bytes});
        } else if (typeIs(type, "IEND")) {
            ended = true;
            break;
        } else if ((type[0] & kAncillaryBit) == 0 || typeIs(type, "tRNS")) {
            return false;
        } else if (!runs.empty()) {
            dataEnded = true;
        }
    }
    if (!ended || runs.empty()) return false;
    if (runs.size() == 1) {
        stream.compressed = runs.front().data;
        stream.compressedBytes = runs.front().bytes;
        return true;
    }
    for (const Run& run : runs) stream.compressedBytes += run.bytes;
    stream.joined.reset(new (std::nothrow) unsigned char[stream.compressedBytes]);
    if (!stream.joined) return false;
    std::size_t filled = 0;
    for (const Run& run : runs) {
        std::memcpy(stream.joined.get() + filled, run.data, run.bytes);
        filled += run.bytes;
    }
    stream.compressed = stream.joined.get();
    return true;
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const {
        libdeflate_free_decompressor(decompressor);
    }
};

// The neighbour of left, up and up-left nearest to left + up - upLeft, ties going in that order.
unsigned char paeth(int left, int up, int upLeft) {
    const int toLeft = std::abs(up - upLeft);
    const int toUp = std::abs(left - upLeft);
    const int toUpLeft = std::abs(left + up - 2 * upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<unsigned char>(left);
    return static_cast<unsigned char>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes a row's filter in place; `previous` is the row above, unfiltered (zeros above the first row).
// The first pixel has no left neighbour, so each filter's loop starts past it.
bool unfilter(unsigned char filter, unsigned char* row, const unsigned char* previous, std::size_t rowBytes,
              std::size_t pixelBytes) {
    switch (filter) {
        case kNone:
            return true;
        case kSub:
            for (std::size_t i = pixelBytes; i < rowBytes; ++i) row[i] += row[i - pixelBytes];
            return true;
        case kUp:
            for (std::size_t i = 0; i < rowBytes; ++i) row[i] += previous[i];
            return true;
        case kAverage:
            for (std::size_t i = 0; i < pixelBytes; ++i) row[i] += previous[i] / 2;
            for (std::size_t i = pixelBytes; i < rowBytes; ++i) {
                row[i] += static_cast<unsigned char>((row[i - pixelBytes] + previous[i]) / 2);
            }
            return true;
        case kPaeth:
            for (std::size_t i = 0; i < pixelBytes; ++i) row[i] += previous[i];
            for (std::size_t i = pixelBytes; i < rowBytes; ++i) {
                row[i] += paeth(row[i - pixelBytes], previous[i], previous[i - pixelBytes]);
            }
            return true;
        default:
            return false;
    }
}

// One unfiltered row as RGBA appended to `out`; of 16-bit samples the library keeps the high byte.
void appendRgba(const unsigned char* row, const Header& header, std::vector<unsigned char>& scratch,
                std::vector<unsigned char>& out) {
    const Layout& layout = *header.layout;
    if (layout.colourType == kRgba && header.bytesPerSample == 1) {
        out.insert(out.end(), row, row + std::size_t{header.width} * Image::kBytesPerPixel);
        return;
    }
    const std::size_t pixelBytes = static_cast<std::size_t>(layout.samples * header.bytesPerSample);
    const int step = header.bytesPerSample;
    unsigned char* to = scratch.data();
    for (std::uint32_t x = 0; x < header.width; ++x, row += pixelBytes, to += Image::kBytesPerPixel) {
        to[0] = row[layout.red * step];
        to[1] = row[layout.green * step];
        to[2] = row[layout.blue * step];
        to[3] = layout.alpha < 0 ? kOpaque : row[layout.alpha * step];
    }
    out.insert(out.end(), scratch.begin(), scratch.end());
}

}  // namespace

bool PngDecoder::decode(const unsigned char* data, std::size_t length, DecodedPixels& out) {
    Stream stream;
    if (!readChunks(data, length, stream)) return false;
    const Header& header = stream.header;
    const std::size_t pixelBytes = static_cast<std::size_t>(header.layout->samples * header.bytesPerSample);
    const std::size_t rowBytes = pixelBytes * header.width;
    // Each row starts with its filter's byte.
    const std::size_t rawBytes = (rowBytes + 1) * header.height;
    const std::unique_ptr<unsigned char[]> raw(new (std::nothrow) unsigned char[rawBytes]);
    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    if (!raw || !decompressor) return false;
    std::size_t usedBytes = 0;
    std::size_t madeBytes = 0;
    if (libdeflate_zlib_decompress_ex(decompressor.get(), stream.compressed, stream.compressedBytes,
                                      raw.get(), rawBytes, &usedBytes, &madeBytes) != LIBDEFLATE_SUCCESS ||
        usedBytes != stream.compressedBytes || madeBytes != rawBytes) {
        return false;
    }
    std::vector<unsigned char> rgba;
    rgba.reserve(std::size_t{header.width} * header.height * Image::kBytesPerPixel);
    std::vector<unsigned char> scratch(std::size_t{header.width} * Image::kBytesPerPixel);
    const std::vector<unsigned char> zeros(rowBytes, 0);
    const unsigned char* previous = zeros.data();
    for (std::uint32_t y = 0; y < header.height; ++y) {
        unsigned char* line = raw.get() + (rowBytes + 1) * y;
        if (!unfilter(line[0], line + 1, previous, rowBytes, pixelBytes)) return false;
        appendRgba(line + 1, header, scratch, rgba);
        previous = line + 1;
    }
    out = DecodedPixels{static_cast<int>(header.width), static_cast<int>(header.height), std::move(rgba),
                        std::nullopt};
    return true;
}

}  // namespace engine
