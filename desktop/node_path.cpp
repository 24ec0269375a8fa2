/*
 * Resolves a path one part at a time, each search starting below the node the previous part found.
 * A part is split into name, tag and ordinal, then matched by a recursive walk that visits a node
 * before its children. The first match is final: the search does not go back to try another one
 * when a later part fails.
 */
#include "desktop/node_path.h"

#include <climits>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/scene/node.h"

namespace desktop {
namespace {

// Most matches a part may skip ("name@N"); far beyond any scene.
constexpr long kMostOrdinal = 100000;

struct PathPart {
    std::string name;
    bool hasTag = false;
    int tag = 0;
    int ordinal = 1;  ///< the match to take, counted from 1 in depth-first order
};

// The whole text has to be a number in range. Empty text is refused separately, since strtol would
// stop at its end at once and look successful.
bool parseNumber(const std::string& text, long least, long most, long* value) {
    char* end = nullptr;
    *value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && *value >= least && *value <= most;
}

bool parsePart(std::string text, PathPart* part) {
    long value = 0;
    // The ordinal is cut off first, so "coin#3@2" leaves "coin#3" and then splits into name "coin"
    // and tag 3.
    const auto at = text.find('@');
    if (at != std::string::npos) {
        if (!parseNumber(text.substr(at + 1), 1, kMostOrdinal, &value)) return false;
        part->ordinal = static_cast<int>(value);
        text.erase(at);
    }
    const auto hash = text.find('#');
    part->name = text.substr(0, hash);
    // A part with neither name nor tag would match every node, so it is refused. "#7" is allowed
    // and matches tag 7 under whatever name.
    if (hash == std::string::npos) return !part->name.empty();
    if (!parseNumber(text.substr(hash + 1), INT_MIN, INT_MAX, &value)) return false;
    part->hasTag = true;
    part->tag = static_cast<int>(value);
    return true;
}

bool matches(const engine::Node* node, const PathPart& part) {
    if (!part.name.empty() && node->getName() != part.name) return false;
    return !part.hasTag || node->getTag() == part.tag;
}

// The `*skip`-th match below the node, depth-first; `skip` counts the matches passed.
engine::Node* findBelow(engine::Node* node, const PathPart& part, int* skip) {
    for (engine::Node* child : node->getChildren()) {
        // The counter is shared by the whole recursion, so matches in one subtree count for the
        // next. For "coin@2" it starts at 2, the first coin lowers it to 1, and the second brings
        // it to 0 and is returned.
        if (matches(child, part) && --*skip == 0) return child;
        if (engine::Node* found = findBelow(child, part, skip)) return found;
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
        int skip = part.ordinal;
        current = findBelow(current, part, &skip);
        walked += (walked.empty() ? "" : "/") + text;
        if (current == nullptr && error != nullptr) *error = "no node \"" + walked + "\"";
    }
    // A search returns only nodes below its start, so still being at the root means that no part
    // was read.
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
