#pragma once

#include "game/framework/draw_image_manager.h"

/// The blend pass of the brush: each byte moves 40% of the way toward the colour picture's byte.
class DrawClearManager : public DrawImageManager {
public:
    /// Blends every pixel of the step's areas, once per area that takes it.
    void drawClearData();
    /// Blends one pixel (image pixels, y up from the bottom edge); nothing outside the picture.
    void drawClearImage(int x, int y);

    /// Each byte becomes (kKeepTenths x painted + kTakeTenths x colour) / 10, truncated.
    static constexpr int kKeepTenths = 6;
    static constexpr int kTakeTenths = 4;

protected:
    DrawClearManager() = default;
};
