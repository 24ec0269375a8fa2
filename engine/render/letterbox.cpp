/*
 * Works out the scale and centred box that fit a picture into an output, and maps output points
 * back onto the picture. The constructor fixes both once, and toPicture undoes them; its result
 * may lie outside the picture, so callers can test it with containsPicturePoint or pull it in with
 * clampToPicture. fitWindowToArea is separate and sizes a window.
 */
#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox::Letterbox(const Size& picture, const Size& output) : picture_(picture) {
    // scale_ keeps its default of 1 here, so toPicture never divides by zero.
    if (picture.width <= 0 || picture.height <= 0 || output.width <= 0 || output.height <= 0) {
        box_ = Rect(0, 0, picture.width, picture.height);
        return;
    }
    // A 680 x 1024 picture in a 1360 x 1024 output gets min(2, 1) = 1, leaving bars 340 wide left
    // and right.
    scale_ = std::min(output.width / picture.width, output.height / picture.height);
    const Size shown(picture.width * scale_, picture.height * scale_);
    box_ =
        Rect((output.width - shown.width) / 2, (output.height - shown.height) / 2, shown.width, shown.height);
}

Vec2 Letterbox::toPicture(const Vec2& outputPoint) const {
    const float x = (outputPoint.x - box_.origin.x) / scale_;
    const float yDown = (outputPoint.y - box_.origin.y) / scale_;
    return Vec2(x, picture_.height - yDown);
}

bool Letterbox::containsPicturePoint(const Vec2& picturePoint) const {
    return picturePoint.x >= 0 && picturePoint.y >= 0 && picturePoint.x <= picture_.width &&
           picturePoint.y <= picture_.height;
}

Vec2 Letterbox::clampToPicture(const Vec2& picturePoint) const {
    return Vec2(std::clamp(picturePoint.x, 0.0f, picture_.width),
                std::clamp(picturePoint.y, 0.0f, picture_.height));
}

Size fitWindowToArea(const Size& picture, const Size& area, const Size& decoration) {
    if (picture.width <= 0 || picture.height <= 0) return picture;
    const Size room(std::max(area.width - decoration.width, 1.0f),
                    std::max(area.height - decoration.height, 1.0f));
    // The 1.0 in the list prevents enlarging. Rounding down keeps the result within the room, but
    // no side drops below 1.
    const float scale = std::min({1.0f, room.width / picture.width, room.height / picture.height});
    return Size(std::max(1.0f, std::floor(picture.width * scale)),
                std::max(1.0f, std::floor(picture.height * scale)));
}

}  // namespace engine
