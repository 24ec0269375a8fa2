#include "desktop/touch_cover.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/app/director.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/scroll_view.h"

namespace desktop {
namespace {

using engine::Node;
using engine::Vec2;

// Enough names to tell a button or a strip's cell apart without the whole path.
constexpr std::size_t kMostDescribedNames = 3;

// Whether the owner's listener serves the aimed node: the owner is the node or one of its ancestors, or
// lies below the node. Only addresses are compared, so the aimed node may have gone meanwhile.
bool servesTheAimedNode(const Node* owner, const std::vector<const Node*>& lineage) {
    if (std::find(lineage.begin(), lineage.end(), owner) != lineage.end()) return true;
    for (const Node* up = owner->getParent(); up != nullptr; up = up->getParent()) {
        if (up == lineage.front()) return true;
    }
    return false;
}

// The kinds of node a player sees; particles and streaks are passing effects, plain nodes hold others.
bool drawsPicture(const Node* node) {
    return dynamic_cast<const engine::Sprite*>(node) != nullptr ||
           dynamic_cast<const engine::Label*>(node) != nullptr ||
           dynamic_cast<const engine::LoadingBar*>(node) != nullptr ||
           dynamic_cast<const engine::DrawNode*>(node) != nullptr;
}

// Shown at the point: visible with every ancestor, not fully transparent, the point inside its box and
// inside the view of every scrolling ancestor that clips its content.
bool isShownAt(const Node* node, const Vec2& point) {
    if (node->getDisplayedOpacity() == 0 || findHidingScrollView(node, point) != nullptr) return false;
    for (const Node* up = node; up != nullptr; up = up->getParent()) {
        if (!up->isVisible()) return false;
    }
    const Vec2 local = node->convertToNodeSpace(point);
    const engine::Size size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// The top-most node below `root` (itself included) shown at the point.
const Node* topShownNodeAt(Node* root, const Vec2& point) {
    const Node* found = nullptr;
    root->walkDrawOrder([&](Node* node) {
        if (drawsPicture(node) && isShownAt(node, point)) found = node;
        return true;
    });
    return found;
}

}  // namespace

bool isOnWindow(const Vec2& point) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return point.x >= 0 && point.y >= 0 && point.x <= window.width && point.y <= window.height;
}

const Node* findHidingScrollView(const Node* node, const Vec2& point) {
    for (const Node* up = node->getParent(); up != nullptr; up = up->getParent()) {
        const auto* view = dynamic_cast<const engine::ScrollView*>(up);
        if (view != nullptr && view->isClippingToBounds() && !view->getViewRectInWorld().containsPoint(point))
            return view;
    }
    return nullptr;
}

std::vector<const Node*> lineageOf(const Node* node) {
    std::vector<const Node*> lineage;
    for (; node != nullptr; node = node->getParent()) lineage.push_back(node);
    return lineage;
}

const Node* findCoveringNode(const std::vector<const Node*>& lineage, const Vec2& point) {
    if (lineage.empty()) return nullptr;
    const engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const auto& listener : dispatcher->getTouchClaimers()) {
        // A listener taken out meanwhile may have lost its owner with it.
        Node* owner = listener->isRegistered() ? listener->getOwner() : nullptr;
        if (owner == nullptr) continue;
        if (servesTheAimedNode(owner, lineage)) return nullptr;
        if (const Node* shown = topShownNodeAt(owner, point)) return shown;
    }
    return nullptr;
}

std::string describeNode(const Node* node) {
    std::vector<std::string> names;
    for (; node != nullptr && names.size() < kMostDescribedNames; node = node->getParent()) {
        if (!node->getName().empty()) names.push_back(node->getName());
    }
    if (names.empty()) return "an unnamed node";
    std::string text;
    for (auto it = names.rbegin(); it != names.rend(); ++it) text += (text.empty() ? "" : "/") + *it;
    return text;
}

}  // namespace desktop
