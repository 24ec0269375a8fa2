#pragma once

#include "game/framework/draw_cover_manager.h"

/// The copy pass of the brush: the colour picture's pixels replace the painted ones.
class DrawCopyManager : public DrawCoverManager {
public:
    /// Copies every pixel of the step's areas from the colour picture.
    void drawCopyData();
    /// Copies one pixel (image pixels, y up from the bottom edge); nothing outside the picture.
    void drawCopyImage(int x, int y);

protected:
    DrawCopyManager() = default;
};
