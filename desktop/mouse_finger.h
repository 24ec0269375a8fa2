#pragma once

#include <optional>

#include "engine/base/geometry.h"
#include "engine/event/event.h"

namespace desktop {

/// The mouse in a resizable window as the game's one finger. Window points go through the same letterbox
/// as the picture, so the finger lands on what is drawn under the pointer. A press on the black bars
/// starts no touch; a touch that has begun follows the pointer onto the bars at the picture's edge.
class MouseFinger final {
public:
    /// One touch for the game: its phase and where, in game window pixels (origin bottom-left, y up).
    struct Touch {
        engine::Event::TouchPhase phase;
        engine::Vec2 location;
    };

    /// `gamePixels` is the game's own window size, the size it lays its screens out for.
    explicit MouseFinger(const engine::Size& gamePixels) : game_(gamePixels) {}

    /// The left button pressed at a window point (origin top-left, y down) of a window `windowPoints` big.
    std::optional<Touch> press(const engine::Vec2& windowPoint, const engine::Size& windowPoints);
    /// The pointer moved with the left button held.
    std::optional<Touch> move(const engine::Vec2& windowPoint, const engine::Size& windowPoints);
    /// The left button released.
    std::optional<Touch> release(const engine::Vec2& windowPoint, const engine::Size& windowPoints);

private:
    engine::Size game_;
    bool down_ = false;  ///< a touch has begun and not yet ended
};

}  // namespace desktop
