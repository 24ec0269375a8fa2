#pragma once

#include <string>

namespace engine {
class ActionTimeline;
class Node;
}  // namespace engine

/// Where ReaderManager places a loaded node after scaling; other values leave it at (0, 0).
enum ALIGNTYPE {
    ALIGN_NONE = 1,
    ALIGN_CENTER = 2,
    ALIGN_BOTTOM_LEFT = 3,
    ALIGN_TOP_LEFT = 4,
    ALIGN_LEFT = 5,
    ALIGN_TOP = 6,
    ALIGN_BOTTOM_RIGHT = 7,
    ALIGN_TOP_RIGHT = 8,
    ALIGN_RIGHT = 9,
    ALIGN_BOTTOM = 10,
};

/// How ReaderManager scales a loaded node; other values leave it unscaled.
enum SCALETYPE {
    SCALE_NONE = 1,
    SCALE_COVER = 2,
    SCALE_FIT = 3,
    SCALE_STRETCH = 4,
    SCALE_WIDTH = 5,
    SCALE_HEIGHT = 6,
};

/// Loads editor node files, with or without their timeline, scaled and placed for the window.
/// A fitted node (SCALE_FIT) whose fit the window's height above the main layer's banner strip limits more
/// than its width is fitted and placed in the window above that strip, which the lifted main layer fills;
/// where the width limits, the strip changes nothing.
/// Every loader answers null (after the engine's log line) for a file that cannot be loaded.
class ReaderManager final {
public:
    ReaderManager() = delete;

    /// The file's node scaled by `scale` (a SCALETYPE) for a w x h design and placed by `align` (an
    /// ALIGNTYPE); the centre and bottom alignments set the node's anchor. Not added to any parent.
    static engine::Node* getNodeFromStudio(const std::string& file, int align, int scale, float w, float h);
    /// The same for the 680 x 1024 design, never changing the node's anchor.
    static engine::Node* getNodeFromStudio680_1024(const std::string& file, int align, int scale);
    /// getNodeFromStudio for 680 x 1024 with the file's timeline (tag 1101) running from frame 0.
    static engine::Node* getActionNodeFromStudio(const std::string& file, int align, int scale, bool loop);
    /// getNodeFromStudio680_1024 with the file's timeline (tag 1101) running from frame 0.
    static engine::Node* getActionNodeFromStudio680_1024(const std::string& file, int align, int scale,
                                                         bool loop);
    /// The file's timeline alone (tag 1101), set to play from frame 0; the caller runs it on a node.
    static engine::ActionTimeline* getActionFromStudio(const std::string& file, bool loop);

    /// Tag of every timeline started from a node file, by which screens find and stop it.
    static constexpr int kTimelineTag = 1101;
};
