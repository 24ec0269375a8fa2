/*
 * Builds small RGBA pictures in memory and checks which rectangle of shown pixels findCoverage
 * reports for them and whether it calls that area opaque. The helpers fill a buffer of 8 x 6
 * pixels, four bytes each with alpha last, row after row. One table of cases feeds the test, which
 * passes each buffer with its row width in pixels and compares both parts of the result.
 */
#include "engine/render/pixel_rect.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using engine::PixelCoverage;
using engine::PixelRect;

constexpr int kWide = 8;
constexpr int kHigh = 6;

// A kWide x kHigh picture, transparent but for the (x, y, alpha) pixels given.
std::vector<unsigned char> pictureWith(const std::vector<std::array<int, 3>>& shown) {
    std::vector<unsigned char> rgba(kWide * kHigh * 4, 0);
    // Alpha is the fourth byte of a pixel, so (3, 2) lands at (2 * 8 + 3) * 4 + 3 = 79. The colour
    // bytes stay 0: a pixel counts as shown by its alpha alone.
    for (const auto& [x, y, alpha] : shown) rgba[(y * kWide + x) * 4 + 3] = static_cast<unsigned char>(alpha);
    return rgba;
}

std::vector<unsigned char> opaquePicture() {
    std::vector<unsigned char> rgba(kWide * kHigh * 4, 255);
    return rgba;
}

// A picture whose every pixel shows, at the alpha given, but for the (x, y, alpha) pixels listed.
std::vector<unsigned char> everyPixelAt(unsigned char alpha,
                                        const std::vector<std::array<int, 3>>& others = {}) {
    std::vector<unsigned char> rgba = opaquePicture();
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = alpha;
    for (const auto& [x, y, other] : others)
        rgba[(y * kWide + x) * 4 + 3] = static_cast<unsigned char>(other);
    return rgba;
}

TEST(PixelRectTest, CoverageIsTheSmallestRectangleOfShownPixelsAndOpaqueOnlyWhenAllAre) {
    const PixelRect whole{0, 0, kWide, kHigh};
    struct Case {
        std::string what;
        std::vector<unsigned char> picture;
        PixelRect within;
        PixelRect visible;
        bool opaque;
    };
    // Rectangles are x, y, width, height. Pixels (1, 4) and (6, 1) span x 1 to 6 and y 1 to 4,
    // hence {1, 1, 6, 4}. With nothing shown, or nothing to search, the result is the default
    // rectangle and not opaque.
    const std::vector<Case> cases = {
        {"all transparent", pictureWith({}), whole, {}, false},
        {"one faint pixel", pictureWith({{3, 2, 1}}), whole, {3, 2, 1, 1}, false},
        {"corners of a box", pictureWith({{1, 4, 255}, {6, 1, 9}}), whole, {1, 1, 6, 4}, false},
        {"a pixel in the last row and column", pictureWith({{7, 5, 200}, {0, 0, 200}}), whole, whole, false},
        {"a shown pixel outside the rectangle",
         pictureWith({{0, 0, 255}, {5, 3, 255}}),
         {2, 2, 6, 4},
         {5, 3, 1, 1},
         false},
        {"opaque", opaquePicture(), whole, whole, true},
        {"an opaque part", opaquePicture(), {2, 1, 3, 3}, {2, 1, 3, 3}, true},
        {"an empty rectangle", opaquePicture(), {2, 1, 0, 3}, {}, false},
        {"a dimming sheet, every pixel partly transparent", everyPixelAt(153), whole, whole, false},
        {"opaque but for one half-transparent pixel", everyPixelAt(255, {{7, 5, 128}}), whole, whole, false},
        {"opaque but for a faint pixel outside the rectangle",
         everyPixelAt(255, {{0, 0, 1}}),
         {1, 0, 7, 6},
         {1, 0, 7, 6},
         true},
    };
    for (const Case& c : cases) {
        const PixelCoverage coverage = engine::findCoverage(c.picture.data(), kWide, c.within);
        EXPECT_EQ(coverage.visible, c.visible) << c.what;
        EXPECT_EQ(coverage.opaque, c.opaque) << c.what;
    }
}

}  // namespace
