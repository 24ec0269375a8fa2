#pragma once

#include <cstdint>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

class ToolView;

/// Where a dragged tool works: fractions of its drag picture's scaled width and height added to the finger.
struct TipFactors {
    float kx = 0;
    float ky = 0;
};

/// What the washing and styling phases of the hair-making screen share: the opacities that stand for the
/// state of a part, the tool entrance of both tool bars, the working point of a dragged tool, the turning of
/// one hair layer into another, and look-ups that name a missing node.
class HairMakingTools final {
public:
    HairMakingTools() = delete;

    /// A part waiting for its tool: practically invisible, still hittable.
    static constexpr std::uint8_t kWaiting = 1;
    /// A part that is done (foamed, shown, cut, marked, fully turned).
    static constexpr std::uint8_t kDone = 255;
    /// A part that is gone (taken out, fully replaced).
    static constexpr std::uint8_t kGone = 0;
    /// A part counts as not done below this opacity.
    static constexpr std::uint8_t kNotDoneBelow = 2;

    /// The entrance of a tool: from the mirror of its recorded x back home, in seconds.
    static constexpr double kToolFlyInSeconds = 0.5;
    /// The page of the tool bars that holds the tools.
    static constexpr const char* kToolPageName = "tool1";

    /// Hides every tool of the bar's first page (its actions stopped, opacity 0); then, when `toolName` is
    /// given, shows that tool at full opacity, puts it at the mirror of its recorded x and moves it home,
    /// after which it rocks for ever.
    static void flyInTool(ToolView* bar, const char* toolName);
    /// Hides every tool of the bar's first page (its actions stopped, opacity 0).
    static void hideTools(ToolView* bar);
    /// The working point (window pixels): the finger plus the factors times the drag picture's content size
    /// and current scale.
    static engine::Vec2 tipOffset(const engine::Vec2& finger, const engine::Node* dragPicture,
                                  const TipFactors& factors);
    /// Turns `from` into `to` by `step` of opacity; when `from` has `step` or less left it goes to 0 and
    /// `to` to 255 at once. `to` never passes 255.
    static void crossFade(engine::Node* from, engine::Node* to, int step);
    /// Changes the node's opacity by `delta`, kept within 0..255; nothing for null.
    static void addOpacity(engine::Node* node, int delta);
    /// The first child of that name; null, with a log line naming `where` and the name, when there is none.
    static engine::Node* findChild(const engine::Node* parent, const std::string& name, const char* where);
    /// Whether every child of the group satisfies `test` (true for no children, and for a null group).
    template <class Test>
    static bool allChildren(const engine::Node* group, Test test);
    /// Whether no child of the group satisfies `test`.
    template <class Test>
    static bool noChild(const engine::Node* group, Test test) {
        return allChildren(group, [&](const engine::Node* child) { return !test(child); });
    }
};

template <class Test>
bool HairMakingTools::allChildren(const engine::Node* group, Test test) {
    if (group == nullptr) return true;
    for (const engine::Node* child : group->getChildren()) {
        if (!test(child)) return false;
    }
    return true;
}
