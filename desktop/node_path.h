#pragma once

#include <string>

namespace engine {
class Node;
}

namespace desktop {

/// Finds a node by a script path: node names joined by "/", each found depth-first below the match of the
/// one before, "name#tag" (or "#tag") to pick by tag too, "name@N" for the Nth such node (from 1, in the
/// same depth-first order), starting below `root`. Null when a part is not found; `error` then says which.
engine::Node* findNodeByPath(engine::Node* root, const std::string& path, std::string* error = nullptr);

/// Whether the node and every ancestor are visible.
bool isShownOnScreen(const engine::Node* node);

}  // namespace desktop
