#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace testing_support {

/// The first bytes of pictures that claim `side` x `side` pixels and carry no pixel data: what a hostile
/// server or a broken resource would hand the picture decoder.
class PictureHeaders final {
public:
    static std::string png(std::uint32_t side) {
        return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + big32(side) + big32(side) +
               bytes({8, 6, 0, 0, 0}) + std::string(4, '\0');
    }
    /// A baseline JPEG: start of image, then a frame header.
    static std::string jpeg(std::uint32_t side) {
        return bytes({0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0, 0xff, 0xc0, 0, 11, 8}) + big16(side) + big16(side) +
               bytes({1, 1, 0x11, 0, 0xff, 0xd9});
    }
    static std::string bmp(std::uint32_t side) {
        return "BM" + little32(54) + little32(0) + little32(54) + little32(40) + little32(side) +
               little32(side) + little16(1) + little16(24) + std::string(24, '\0');
    }
    static std::string gif(std::uint32_t side) {
        return "GIF89a" + little16(side) + little16(side) + bytes({0, 0, 0}) + "," + little16(0) +
               little16(0) + little16(side) + little16(side) + bytes({0, 2, 0, ';'});
    }
    static std::string xcf(std::uint32_t side) {
        return std::string("gimp xcf file", 14) + big32(side) + big32(side) + big32(0) +
               std::string(64, '\0');
    }

private:
    static std::string bytes(std::initializer_list<unsigned> values) {
        std::string out;
        for (unsigned value : values) out += static_cast<char>(value & 0xff);
        return out;
    }
    static std::string little16(std::uint32_t v) { return bytes({v, v >> 8}); }
    static std::string little32(std::uint32_t v) { return bytes({v, v >> 8, v >> 16, v >> 24}); }
    static std::string big16(std::uint32_t v) { return bytes({v >> 8, v}); }
    static std::string big32(std::uint32_t v) { return bytes({v >> 24, v >> 16, v >> 8, v}); }
};

}  // namespace testing_support
