#pragma once

#include <functional>

namespace engine {
class Node;
}

/// The pop of a hint path the player traces: it grows from almost nothing to its size with a little
/// overshoot, and shrinks back before it goes. A path keeps its mirroring (the sign of its x scale).
class HintPathPop {
public:
    /// Seconds a pop takes; a path pops from this scale.
    static constexpr double kPopSeconds = 0.5;
    static constexpr float kHiddenScale = 0.01f;

    /// Shows the path and grows it to `size`; nothing on null.
    static void popIn(engine::Node* path, float size);
    /// Shrinks the path, then calls `shrunk` (which hides what is then shown); nothing on null.
    static void popOut(engine::Node* path, std::function<void()> shrunk);
};
