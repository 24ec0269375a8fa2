#pragma once

namespace engine {
class Node;
}

/// The window against the 680 x 1024 design every layout is written for: the scales that convert one to the
/// other, and what the window's shape asks of a layout.
class ScreenMetrics final {
public:
    ScreenMetrics() = delete;

    // Window scales (W, H = window size in pixels; w, h = design size)
    // ------------------------------------------

    /// max(W / w, H / h): the scale that covers the window.
    static float getScreenBigScale(float w, float h);
    /// min(W / w, H / h): the scale that fits inside the window.
    static float getScreenSmallScale(float w, float h);
    /// W / w.
    static float getScreenFullScaleX(float w);
    /// H / h.
    static float getScreenFullScaleY(float h);
    /// The same four for the 680 x 1024 design.
    static float getScreenBigScale680_1024();
    static float getScreenSmallScale680_1024();
    static float getScreenFullScaleX680_1024();
    static float getScreenFullScaleY680_1024();
    /// The node's X (Y) scale times those of all its ancestors; 1 for null.
    static float getScreenNodeScaleX(const engine::Node* node);
    static float getScreenNodeScaleY(const engine::Node* node);
    /// Whether every ancestor of the node is visible (its own visibility is not looked at); false for null.
    static bool getScreenNodeVisible(const engine::Node* node);
    /// Whether the window is at least 1.5 times as tall as it is wide.
    static bool getOffsetMoveUp();

    /// The design every layout is written for, in design points.
    static constexpr float kDesignWidth = 680;
    static constexpr float kDesignHeight = 1024;
    /// Height-to-width ratio from which getOffsetMoveUp answers true.
    static constexpr float kMoveUpAspect = 1.5f;
};
