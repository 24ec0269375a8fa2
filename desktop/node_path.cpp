#include "desktop/node_path.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/scene/node.h"

namespace desktop {
namespace {

struct PathPart {
    std::string name;
    bool hasTag = false;
    int tag = 0;
};

bool parsePart(const std::string& text, PathPart* part) {
    const auto hash = text.find('#');
    part->name = text.substr(0, hash);
    if (hash == std::string::npos) return !part->name.empty();
    const std::string tagText = text.substr(hash + 1);
    char* end = nullptr;
    const long tag = std::strtol(tagText.c_str(), &end, 10);
    if (tagText.empty() || *end != '\0') return false;
    part->hasTag = true;
    part->tag = static_cast<int>(tag);
    return true;
}

bool matches(const engine::Node* node, const PathPart& part) {
    if (!part.name.empty() && node->getName() != part.name) return false;
    return !part.hasTag || node->getTag() == part.tag;
}

engine::Node* findBelow(engine::Node* node, const PathPart& part) {
    for (engine::Node* child : node->getChildren()) {
        if (matches(child, part)) return child;
        if (engine::Node* found = findBelow(child, part)) return found;
    }
    return nullptr;
}

}  // namespace

engine::Node* findNodeByPath(engine::Node* root, const std::string& path, std::string* error) {
    engine::Node* current = root;
    std::stringstream parts(path);
    std::string text;
    std::string walked;
    while (current != nullptr && std::getline(parts, text, '/')) {
        PathPart part;
        if (!parsePart(text, &part)) {
            if (error != nullptr) *error = "bad path part \"" + text + "\"";
            return nullptr;
        }
        current = findBelow(current, part);
        walked += (walked.empty() ? "" : "/") + text;
        if (current == nullptr && error != nullptr) *error = "no node \"" + walked + "\"";
    }
    if (current == root) {
        if (error != nullptr) *error = "empty path";
        return nullptr;
    }
    return current;
}

bool isShownOnScreen(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

}  // namespace desktop
