/*
 * Builds a PNG file directly, using zlib for the deflate stream and the checksums. The pixels are
 * copied into rows with a leading filter byte, compressed in one call, and written as a single
 * IDAT chunk between IHDR and IEND. Compression comes before the file is opened, so an invalid
 * image or a failed deflate leaves a file already at the path untouched.
 */
#include "desktop/shot_png.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/render/image.h"

namespace desktop {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kBytesPerPixel = 4;
constexpr unsigned char kBitDepth = 8;
constexpr unsigned char kColourTypeRgba = 6;
// Rows are stored unfiltered: on flat screens the quick deflate packs them nearly as well as filtered rows,
// at no cost of its own.
constexpr unsigned char kFilterNone = 0;

// Puts the highest byte first, as PNG requires: 800 is 0x320 and becomes 00 00 03 20.
void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

void writeChunk(std::ofstream& file, const char (&type)[5], const Bytes& data) {
    Bytes chunk;
    // The length counts the data alone, without the type or the checksum.
    putBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    // The array has five characters because of the terminating zero; only the four letters are
    // written.
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The checksum covers type and data, so it starts past the four length bytes.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
    putBigEndian(chunk, static_cast<std::uint32_t>(crc));
    file.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
}

// The rows, each led by its filter byte.
Bytes unfilteredRows(const unsigned char* pixels, std::size_t width, std::size_t height) {
    const std::size_t stride = width * kBytesPerPixel;
    // Each row takes one byte more than its pixels: an image 2 wide and 3 high has a stride of 8
    // and needs 9 * 3 = 27 bytes.
    Bytes rows((stride + 1) * height);
    for (std::size_t y = 0; y < height; ++y) {
        unsigned char* out = rows.data() + y * (stride + 1);
        *out = kFilterNone;
        std::copy(pixels + y * stride, pixels + (y + 1) * stride, out + 1);
    }
    return rows;
}

}  // namespace

bool writeShotPng(const engine::Image& image, const std::string& path) {
    if (!image.isValid()) return false;
    const auto width = static_cast<std::size_t>(image.getWidth());
    const auto height = static_cast<std::size_t>(image.getHeight());
    const Bytes rows = unfilteredRows(image.getData(), width, height);
    // compressBound gives the worst-case size for the buffer; compress2 replaces it with the
    // length really used, to which the buffer is then cut.
    uLongf packedLength = compressBound(static_cast<uLong>(rows.size()));
    Bytes packed(packedLength);
    if (compress2(packed.data(), &packedLength, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_SPEED) !=
        Z_OK) {
        return false;
    }
    packed.resize(packedLength);
    Bytes header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    // Bit depth, colour type, then the standard compression and filter methods and no interlace.
    header.insert(header.end(), {kBitDepth, kColourTypeRgba, 0, 0, 0});
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
    writeChunk(file, "IHDR", header);
    writeChunk(file, "IDAT", packed);
    writeChunk(file, "IEND", Bytes());
    return static_cast<bool>(file);
}

}  // namespace desktop
