#pragma once

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

/// The slides of a tray that waits off the window's left edge: in to its home with a little overshoot, and
/// back out past the edge, where it hides. A slide cuts short the one before it.
class TraySlide {
public:
    /// Seconds a slide takes.
    static constexpr double kSlideSeconds = 0.5;

    /// Shows the tray at the mirror of its home across the left edge and slides it home; nothing on null.
    static void slideIn(engine::Node* tray, const engine::Vec2& home);
    /// Slides the tray from where it is to the mirror of its home, then hides it; nothing on null.
    static void slideOut(engine::Node* tray, const engine::Vec2& home);
};
