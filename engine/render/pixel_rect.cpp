#include "engine/render/pixel_rect.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kAlphaByte = 3;

// A pixel read as one word, and the bits of that word that hold its alpha whatever the byte order.
std::uint32_t wordAt(const unsigned char* pixel) {
    std::uint32_t word = 0;
    std::memcpy(&word, pixel, sizeof word);
    return word;
}

std::uint32_t alphaBits() {
    static const std::uint32_t bits = [] {
        unsigned char pixel[kBytesPerPixel] = {};
        pixel[kAlphaByte] = 0xFF;
        return wordAt(pixel);
    }();
    return bits;
}

const unsigned char* pixelAt(const unsigned char* rgba, int width, int x, int y) {
    return rgba + (static_cast<std::ptrdiff_t>(y) * width + x) * kBytesPerPixel;
}

// The row's pixels from x (included) to end (excluded) folded into one word by `fold`, without stopping
// early, so that the loop runs on whole vectors.
template <class Fold>
std::uint32_t foldRow(const unsigned char* rgba, int width, int y, int x, int end, std::uint32_t start,
                      Fold fold) {
    std::uint32_t folded = start;
    const unsigned char* p = pixelAt(rgba, width, x, y);
    for (int i = 0; i < end - x; ++i) folded = fold(folded, wordAt(p + i * kBytesPerPixel));
    return folded;
}

// Whether any pixel of the row from x (included) to end (excluded) shows.
bool rowShows(const unsigned char* rgba, int width, int y, int x, int end) {
    const auto either = [](std::uint32_t a, std::uint32_t b) { return a | b; };
    return (foldRow(rgba, width, y, x, end, 0, either) & alphaBits()) != 0;
}

bool shows(const unsigned char* pixel) {
    return (wordAt(pixel) & alphaBits()) != 0;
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
            if (shows(pixelAt(rgba, width, x, y))) {
                minX = x;
                break;
            }
        }
        for (int x = right - 1; x > maxX; --x) {
            if (shows(pixelAt(rgba, width, x, y))) {
                maxX = x;
                break;
            }
        }
    }
    return {minX, top, maxX - minX + 1, bottom - top};
}

// Row by row, so that a picture with transparency is usually told apart within its first row.
bool isOpaque(const unsigned char* rgba, int width, const PixelRect& within) {
    const auto both = [](std::uint32_t a, std::uint32_t b) { return a & b; };
    for (int y = within.y; y < within.y + within.height; ++y) {
        const std::uint32_t folded = foldRow(rgba, width, y, within.x, within.x + within.width, ~0u, both);
        if ((folded & alphaBits()) != alphaBits()) return false;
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
