#pragma once

#include "game/framework/draw_clear_manager.h"

/// The distance-weighted pass of the brush: full colour at an area's centre, none at the brush's rim.
class DrawCoverManager : public DrawClearManager {
public:
    /// Weights every pixel of the step's areas by its distance from the area's centre, once per area.
    void drawCoverData();
    /// Weights one pixel (image pixels, y up from the bottom edge) by its distance from the area's centre.
    void drawCoverImage(const DrawRect& area, int x, int y);

protected:
    DrawCoverManager() = default;
};
