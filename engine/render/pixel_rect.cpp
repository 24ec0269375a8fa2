#include "engine/render/pixel_rect.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kAlphaByte = 3;
constexpr unsigned char kFullAlpha = 255;

const unsigned char* pixelAt(const unsigned char* rgba, int width, int x, int y) {
    return rgba + (static_cast<std::ptrdiff_t>(y) * width + x) * kBytesPerPixel;
}

// Whether any pixel of the row from x (included) to end (excluded) shows.
bool rowShows(const unsigned char* rgba, int width, int y, int x, int end) {
    for (const unsigned char* p = pixelAt(rgba, width, x, y); x < end; ++x, p += kBytesPerPixel) {
        if (p[kAlphaByte] != 0) return true;
    }
    return false;
}

PixelRect findVisibleArea(const unsigned char* rgba, int width, const PixelRect& within) {
    const int right = within.x + within.width;
    int top = within.y;
    int bottom = within.y + within.height;
    while (top < bottom && !rowShows(rgba, width, top, within.x, right)) ++top;
    if (top == bottom) return {};
    while (!rowShows(rgba, width, bottom - 1, within.x, right)) --bottom;
    // Each row only has to be searched outside the columns already known to show.
    int minX = right;
    int maxX = within.x - 1;
    for (int y = top; y < bottom; ++y) {
        for (int x = within.x; x < minX; ++x) {
            if (pixelAt(rgba, width, x, y)[kAlphaByte] != 0) {
                minX = x;
                break;
            }
        }
        for (int x = right - 1; x > maxX; --x) {
            if (pixelAt(rgba, width, x, y)[kAlphaByte] != 0) {
                maxX = x;
                break;
            }
        }
    }
    return {minX, top, maxX - minX + 1, bottom - top};
}

// Stops at the first pixel that is not opaque, which in most pictures with transparency is the first.
bool isOpaque(const unsigned char* rgba, int width, const PixelRect& within) {
    for (int y = within.y; y < within.y + within.height; ++y) {
        const unsigned char* p = pixelAt(rgba, width, within.x, y);
        for (int x = 0; x < within.width; ++x, p += kBytesPerPixel) {
            if (p[kAlphaByte] != kFullAlpha) return false;
        }
    }
    return true;
}

}  // namespace

PixelRect PixelRect::unionWith(const PixelRect& other) const {
    if (other.isEmpty()) return *this;
    if (isEmpty()) return other;
    const int minX = std::min(x, other.x);
    const int minY = std::min(y, other.y);
    const int maxX = std::max(x + width, other.x + other.width);
    const int maxY = std::max(y + height, other.y + other.height);
    return {minX, minY, maxX - minX, maxY - minY};
}

PixelCoverage findCoverage(const unsigned char* rgba, int width, const PixelRect& within) {
    if (rgba == nullptr || within.isEmpty()) return {};
    return {findVisibleArea(rgba, width, within), isOpaque(rgba, width, within)};
}

}  // namespace engine
