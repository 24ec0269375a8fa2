/*
 * Turns window points into game touches through a letterbox built from the window size passed in,
 * so a resize in mid-drag counts from the next event. A press inside the picture sets the flag
 * that move and release need, and release clears it.
 */
#include "desktop/mouse_finger.h"

#include "engine/render/letterbox.h"

namespace desktop {

using Phase = engine::Event::TouchPhase;

std::optional<MouseFinger::Touch> MouseFinger::press(const engine::Vec2& windowPoint,
                                                     const engine::Size& windowPoints) {
    const engine::Letterbox box(game_, windowPoints);
    const engine::Vec2 location = box.toPicture(windowPoint);
    // Leaving before the flag is set makes the moves and the release that follow yield nothing.
    if (!box.containsPicturePoint(location)) return std::nullopt;
    down_ = true;
    return Touch{Phase::Began, location};
}

std::optional<MouseFinger::Touch> MouseFinger::move(const engine::Vec2& windowPoint,
                                                    const engine::Size& windowPoints) {
    if (!down_) return std::nullopt;
    const engine::Letterbox box(game_, windowPoints);
    return Touch{Phase::Moved, box.clampToPicture(box.toPicture(windowPoint))};
}

std::optional<MouseFinger::Touch> MouseFinger::release(const engine::Vec2& windowPoint,
                                                       const engine::Size& windowPoints) {
    if (!down_) return std::nullopt;
    down_ = false;
    const engine::Letterbox box(game_, windowPoints);
    return Touch{Phase::Ended, box.clampToPicture(box.toPicture(windowPoint))};
}

}  // namespace desktop
