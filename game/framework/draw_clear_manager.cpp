#include "game/framework/draw_clear_manager.h"

namespace {

constexpr int kTenths = 10;

// Exact in integers: 0.6 x a + 0.4 x b truncated, with no floating-point rounding on the way.
void blendRun(unsigned char* init, const unsigned char* draw, int pixelCount) {
    const int byteCount = pixelCount * engine::Image::kBytesPerPixel;
    for (int i = 0; i < byteCount; ++i) {
        init[i] = static_cast<unsigned char>(
            (DrawClearManager::kKeepTenths * init[i] + DrawClearManager::kTakeTenths * draw[i]) / kTenths);
    }
}

}  // namespace

void DrawClearManager::drawClearData() {
    forEachRowRun([](int, int, int count, unsigned char* init, const unsigned char* draw) {
        blendRun(init, draw, count);
    });
}

void DrawClearManager::drawClearImage(int x, int y) {
    forPixel(x, y, [](int, int, unsigned char* init, const unsigned char* draw) { blendRun(init, draw, 1); });
}
