/*
 * Overwrites painted bytes with the colour picture's, in row runs or one pixel at a time, through
 * one helper; repeating it changes nothing.
 */
#include "game/framework/draw_copy_manager.h"

#include <cstring>

namespace {

// The two runs must not overlap, as memcpy requires.
void copyRun(unsigned char* init, const unsigned char* draw, int pixelCount) {
    std::memcpy(init, draw, static_cast<std::size_t>(pixelCount) * engine::Image::kBytesPerPixel);
}

}  // namespace

void DrawCopyManager::drawCopyData() {
    forEachRowRun([](int, int, int count, unsigned char* init, const unsigned char* draw) {
        copyRun(init, draw, count);
    });
}

void DrawCopyManager::drawCopyImage(int x, int y) {
    forPixel(x, y, [](int, int, unsigned char* init, const unsigned char* draw) { copyRun(init, draw, 1); });
}
