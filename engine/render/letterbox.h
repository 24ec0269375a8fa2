#pragma once

#include "engine/base/geometry.h"

namespace engine {

/// A picture shown in a bigger or smaller output at one scale, as large as fits, centred, with bars on
/// the two sides it does not fill. Output units are whatever the output is measured in (window points for
/// the mouse, drawable pixels for drawing); both give the same box in proportion.
class Letterbox final {
public:
    /// Fits a picture of `picture` size into an output of `output` size; an empty picture or output gives
    /// scale 1 and a box at the output's corner.
    Letterbox(const Size& picture, const Size& output);

    /// Output units per picture unit.
    float getScale() const { return scale_; }
    /// The picture's box in the output, origin at the output's top-left, y down.
    const Rect& getBox() const { return box_; }
    /// The picture point (origin bottom-left, y up) under an output point (origin top-left, y down);
    /// points on the bars give points outside the picture.
    Vec2 toPicture(const Vec2& outputPoint) const;
    /// Whether a picture point lies on the picture (edges included).
    bool containsPicturePoint(const Vec2& picturePoint) const;
    /// The nearest point of the picture to a picture point.
    Vec2 clampToPicture(const Vec2& picturePoint) const;

private:
    Size picture_;
    float scale_ = 1;
    Rect box_;
};

/// The largest size of the picture's shape, at most the picture's own size, that fits into `area`
/// (window points) once `decoration` (the window's frame and title bar) is added around it.
Size fitWindowToArea(const Size& picture, const Size& area, const Size& decoration);

}  // namespace engine
