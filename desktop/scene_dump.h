#pragma once

#include <string>

namespace engine {
class Node;
}

namespace desktop {

/// The tree below `root` as JSON: per node its kind, name, tag, visible, opacity, z, position, content
/// size, scale, world bounding box and picture name, children nested; the game's screen number at the top.
std::string dumpSceneJson(const engine::Node* root, int screen);

/// The kind of an engine node as the dump names it ("sprite", "layer", "node", ...).
std::string nodeKindName(const engine::Node* node);

}  // namespace desktop
