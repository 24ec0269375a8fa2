#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/base/color.h"

namespace bench {

/// RGBA pixels with rows from the top, for the plain loops that benchmarks set beside the engine.
struct PlainPicture {
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;

    /// A picture with a gradient and the given alpha, so that blending does real work.
    static PlainPicture gradient(int width, int height, unsigned char alpha) {
        PlainPicture picture{std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 4), width,
                             height};
        unsigned char* p = picture.pixels.data();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                *p++ = static_cast<unsigned char>(x * 255 / width);
                *p++ = static_cast<unsigned char>(y * 255 / height);
                *p++ = 160;
                *p++ = alpha;
            }
        }
        return picture;
    }

    void clearToOpaqueBlack() {
        constexpr unsigned char kOpaqueBlack[] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], kOpaqueBlack, 4);
    }
};

/// Tints the picture's first `rows` rows and blends them with straight alpha over the frame, the picture's
/// top-left corner at (left, top) in frame pixels, cut to the frame: what a software renderer does for an
/// upright picture.
inline void blendOver(const PlainPicture& picture, int left, int top, engine::Color4B tint,
                      PlainPicture& frame, int rows) {
    const int firstX = std::max(0, -left);
    const int lastX = std::min(picture.width, frame.width - left);
    const int firstY = std::max(0, -top);
    const int lastY = std::min(std::min(picture.height, rows), frame.height - top);
    const int count = lastX - firstX;
    for (int y = firstY; y < lastY; ++y) {
        const unsigned char* from =
            picture.pixels.data() + (static_cast<std::size_t>(y) * picture.width + firstX) * 4;
        unsigned char* to =
            frame.pixels.data() + (static_cast<std::size_t>(top + y) * frame.width + left + firstX) * 4;
        for (int i = 0; i < count; ++i, from += 4, to += 4) {
            const int alpha = from[3] * tint.a / 255;
            const int keep = 255 - alpha;
            const int r = from[0] * tint.r / 255;
            const int g = from[1] * tint.g / 255;
            const int b = from[2] * tint.b / 255;
            to[0] = static_cast<unsigned char>((r * alpha + to[0] * keep) / 255);
            to[1] = static_cast<unsigned char>((g * alpha + to[1] * keep) / 255);
            to[2] = static_cast<unsigned char>((b * alpha + to[2] * keep) / 255);
            to[3] = static_cast<unsigned char>(alpha + to[3] * keep / 255);
        }
    }
}

/// Blends the whole picture over the frame, its top-left corner at (left, top) in frame pixels.
inline void blendOver(const PlainPicture& picture, int left, int top, engine::Color4B tint,
                      PlainPicture& frame) {
    blendOver(picture, left, top, tint, frame, picture.height);
}

/// Blends `pixelCount` pixels of the picture over the frame, row after row from the top and again from
/// the top when the frame is full: a given pixel area's worth of blending. Both must have the same size.
inline void blendPixelCount(const PlainPicture& picture, long pixelCount, engine::Color4B tint,
                            PlainPicture& frame) {
    const long whole = static_cast<long>(frame.width) * frame.height;
    for (; pixelCount >= whole; pixelCount -= whole) blendOver(picture, 0, 0, tint, frame);
    blendOver(picture, 0, 0, tint, frame, static_cast<int>(pixelCount / frame.width));
}

}  // namespace bench
