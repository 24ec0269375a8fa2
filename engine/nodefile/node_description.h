#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace engine {

/// What a node of a node file is built as.
enum class NodeKind { Node, Sprite, Label, LoadingBar, Particle };

/// The edge a loading bar fills from.
enum class LoadingBarDirection { Left, Right };

/// One node of a node file as read, before any engine node exists; every default already applied
/// except the content size, which for pictures and text is only known once they are loaded.
struct NodeDescription {
    NodeKind kind = NodeKind::Node;
    std::string name;
    int tag = -1;
    Vec2 position;
    Vec2 anchor;
    std::optional<Size> size;
    Vec2 scale{1, 1};
    Vec2 rotationSkew;  ///< clockwise degrees, X then Y
    bool visible = true;
    int opacity = 255;
    Color3B color;
    int z = 0;
    bool flipX = false;
    bool flipY = false;

    std::string picture;      ///< sprite and loading bar
    std::string text;         ///< label
    std::string font;         ///< label: a .ttf or .fnt file
    bool bitmapFont = false;  ///< label: the font is a .fnt
    float fontSize = 0;       ///< label, points
    float textWidth = 0;      ///< label, design points; 0 means no wrapping
    float percent = 100;      ///< loading bar, 0-100
    LoadingBarDirection direction = LoadingBarDirection::Left;
    std::string plist;  ///< particle

    std::vector<NodeDescription> children;
};

}  // namespace engine
