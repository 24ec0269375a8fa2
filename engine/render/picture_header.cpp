#include "engine/render/picture_header.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace engine {
namespace {

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr unsigned char kPngHeaderChunk[] = {'I', 'H', 'D', 'R'};
// The signature, the header chunk's length, its type, then width and height, big-endian.
constexpr std::size_t kPngChunkTypeOffset = 12;
constexpr std::size_t kPngWidthOffset = 16;
constexpr std::size_t kPngHeaderBytes = 24;
constexpr std::size_t kPngSignatureBytes = sizeof kPngSignature;
// A chunk: its data's length (4), its type (4), the data, a checksum (4).
constexpr std::size_t kPngChunkFrameBytes = 12;
constexpr std::size_t kPngChunkTypeBytes = 4;
constexpr unsigned char kPngEndChunk[] = {'I', 'E', 'N', 'D'};

constexpr unsigned char kJpegMarkerStart = 0xff;
constexpr unsigned char kJpegStartOfImage = 0xd8;
constexpr unsigned char kJpegStartOfScan = 0xda;
constexpr unsigned char kJpegEndOfImage = 0xd9;
constexpr unsigned char kJpegFirstFrame = 0xc0;
constexpr unsigned char kJpegLastFrame = 0xcf;
// Markers in the frame range that start no frame: Huffman tables, the extension, arithmetic coding.
constexpr unsigned char kJpegNotFrames[] = {0xc4, 0xc8, 0xcc};
// Markers that stand alone, without a length: TEM and the restart markers.
constexpr unsigned char kJpegTem = 0x01;
constexpr unsigned char kJpegFirstRestart = 0xd0;
constexpr unsigned char kJpegLastRestart = 0xd7;
// In a frame segment: length (2), precision (1), height (2), width (2).
constexpr std::size_t kJpegFrameHeightOffset = 3;
constexpr std::size_t kJpegFrameBytes = 7;

std::uint32_t bigEndian16(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 8) | std::uint32_t{bytes[1]};
}

std::uint32_t bigEndian32(const unsigned char* bytes) {
    return (bigEndian16(bytes) << 16) | bigEndian16(bytes + 2);
}

// Sizes above the int range read as unknown; nothing a caller accepts is that large.
int toSide(std::uint32_t value) {
    constexpr std::uint32_t kLargestSide = 0x7fffffff;
    return value > kLargestSide ? 0 : static_cast<int>(value);
}

bool startsWith(const unsigned char* bytes, std::size_t length, const unsigned char* start,
                std::size_t count) {
    return length >= count && std::equal(start, start + count, bytes);
}

// Walks the chunks from the signature on; true when each lies whole within the bytes and the end chunk is
// among them.
bool pngChunksHold(const unsigned char* bytes, std::size_t length) {
    std::size_t at = kPngSignatureBytes;
    while (length - at >= kPngChunkFrameBytes) {
        const std::size_t data = bigEndian32(bytes + at);
        if (data > length - at - kPngChunkFrameBytes) return false;
        const unsigned char* type = bytes + at + kPngChunkTypeBytes;
        if (std::equal(std::begin(kPngEndChunk), std::end(kPngEndChunk), type)) return true;
        at += kPngChunkFrameBytes + data;
    }
    return false;
}

PictureHeader readPng(const unsigned char* bytes, std::size_t length) {
    PictureHeader header;
    if (length < kPngHeaderBytes ||
        !std::equal(std::begin(kPngHeaderChunk), std::end(kPngHeaderChunk), bytes + kPngChunkTypeOffset)) {
        return header;
    }
    header.width = toSide(bigEndian32(bytes + kPngWidthOffset));
    header.height = toSide(bigEndian32(bytes + kPngWidthOffset + 4));
    if (header.width > 0 && header.height > 0) header.format = PictureHeader::Format::Png;
    header.cutOff = !pngChunksHold(bytes, length);
    return header;
}

bool isJpegFrame(unsigned char marker) {
    return marker >= kJpegFirstFrame && marker <= kJpegLastFrame &&
           std::find(std::begin(kJpegNotFrames), std::end(kJpegNotFrames), marker) ==
               std::end(kJpegNotFrames);
}

bool standsAlone(unsigned char marker) {
    return marker == kJpegTem || (marker >= kJpegFirstRestart && marker <= kJpegLastRestart);
}

// Walks the segments up to the first frame header; each step moves forward, so the walk ends.
PictureHeader readJpeg(const unsigned char* bytes, std::size_t length) {
    PictureHeader header;
    std::size_t at = 2;
    while (at + 1 < length) {
        if (bytes[at] != kJpegMarkerStart) return header;
        const unsigned char marker = bytes[at + 1];
        at += 2;
        if (marker == kJpegMarkerStart) {
            --at;  // fill byte before a marker
            continue;
        }
        if (standsAlone(marker)) continue;
        if (marker == kJpegStartOfScan || marker == kJpegEndOfImage || at + 2 > length) return header;
        const std::size_t segment = bigEndian16(bytes + at);
        if (segment < 2) return header;
        if (isJpegFrame(marker)) {
            if (segment < kJpegFrameBytes || at + kJpegFrameBytes > length) return header;
            header.height = toSide(bigEndian16(bytes + at + kJpegFrameHeightOffset));
            header.width = toSide(bigEndian16(bytes + at + kJpegFrameHeightOffset + 2));
            if (header.width > 0 && header.height > 0) header.format = PictureHeader::Format::Jpeg;
            return header;
        }
        at += segment;
    }
    return header;
}

}  // namespace

PictureHeader PictureHeader::read(const unsigned char* bytes, std::size_t length) {
    if (bytes == nullptr) return {};
    if (startsWith(bytes, length, kPngSignature, sizeof kPngSignature)) return readPng(bytes, length);
    const unsigned char jpegStart[] = {kJpegMarkerStart, kJpegStartOfImage, kJpegMarkerStart};
    if (startsWith(bytes, length, jpegStart, sizeof jpegStart)) return readJpeg(bytes, length);
    return {};
}

const char* PictureHeader::formatName(Format format) {
    switch (format) {
        case Format::Png:
            return "PNG";
        case Format::Jpeg:
            return "JPEG";
        case Format::Unknown:
            break;
    }
    return "unknown";
}

}  // namespace engine
