/*
 * Mixes the colour picture into the painted one with a strength that falls linearly with distance
 * from an area's centre. The inherited walk hands over runs of one row; each pixel's distance
 * becomes a weight, and the weight mixes its bytes in place. A pixel under several areas is mixed
 * again for each.
 */
#include "game/framework/draw_cover_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kLargestByte = 255;

// Distance in whole pixels: exact along the centre's row and column, the truncated length elsewhere.
int distanceFromCentre(const DrawRect& area, int x, int y) {
    // 64-bit, since a centre may lie a billion pixels away and the square would not fit an int.
    const std::int64_t dx = std::int64_t{x} - area.centerX;
    const std::int64_t dy = std::int64_t{y} - area.centerY;
    if (dx == 0) return static_cast<int>(std::llabs(dy));
    if (dy == 0) return static_cast<int>(std::llabs(dx));
    return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// Share of the colour: 1 at the centre, 0 at the rim and beyond; a brush without radius takes none.
double colourWeight(int radius, int distance) {
    if (radius <= 0) return 0;
    return std::clamp(static_cast<double>(radius - distance) / radius, 0.0, 1.0);
}

// Radius 4 and distance 1 give weight 0.75, so painted 100 and colour 200 become 25 + 150 = 175.
void weightPixel(double weight, unsigned char* init, const unsigned char* draw) {
    for (int i = 0; i < engine::Image::kBytesPerPixel; ++i) {
        const double mixed = (1 - weight) * init[i] + weight * draw[i];
        init[i] = static_cast<unsigned char>(std::clamp(mixed, 0.0, kLargestByte));
    }
}

}  // namespace

void DrawCoverManager::drawCoverData() {
    const int radius = getRadius();
    // The weight depends on the area's centre, so runs joined across areas would not do here.
    forEachAreaRun([radius](const DrawRect& area, int x, int y, int count, unsigned char* init,
                            const unsigned char* draw) {
        for (int i = 0; i < count; ++i) {
            const int offset = i * engine::Image::kBytesPerPixel;
            weightPixel(colourWeight(radius, distanceFromCentre(area, x + i, y)), init + offset,
                        draw + offset);
        }
    });
}

void DrawCoverManager::drawCoverImage(const DrawRect& area, int x, int y) {
    const int radius = getRadius();
    forPixel(x, y, [&area, radius](int px, int py, unsigned char* init, const unsigned char* draw) {
        weightPixel(colourWeight(radius, distanceFromCentre(area, px, py)), init, draw);
    });
}
