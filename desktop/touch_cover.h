#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace desktop {

/// Whether a window point (pixels, origin bottom-left) lies on the running window, edges included.
bool isOnWindow(const engine::Vec2& point);

/// The scrolling view above the node that clips its drawing and does not show the point: a strip's cell
/// scrolled out of sight. Null when every such view shows it.
const engine::Node* findHidingScrollView(const engine::Node* node, const engine::Vec2& point);

/// The node followed by its ancestors up to the root, taken before a touch: the touch may take the node off
/// the scene.
std::vector<const engine::Node*> lineageOf(const engine::Node* node);

/// Asked once a touch aimed at the first node of `lineage` has begun at `point`: the node shown at that point
/// that belongs to a listener which took the touch before any listener serving the aimed node (the node, an
/// ancestor or a descendant of it). Null when the aimed node's own listeners took it, when nothing took it,
/// and when the listeners that took it show nothing there (a painting layer that takes every touch, for
/// instance).
const engine::Node* findCoveringNode(const std::vector<const engine::Node*>& lineage,
                                     const engine::Vec2& point);

/// A short name for a node in messages: its own name and those of its nearest named ancestors, at most
/// three, joined by "/".
std::string describeNode(const engine::Node* node);

}  // namespace desktop
