/*
 * Stateless helpers that find tools by name in a tool bar's UI, move them, and change the
 * opacities that record how far a part has got. Chained look-ups go through findChild, which
 * passes a null parent on silently, so a gap is logged where it occurs and the callers simply
 * return.
 */
#include "game/salon/classic/hair_making_tools.h"

#include <algorithm>

#include "engine/action/call_func.h"
#include "engine/action/ease_curve.h"
#include "engine/action/move_to.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "game/framework/effect_manager.h"
#include "game/framework/tool_view.h"

namespace {

constexpr const char* kLogTag = "HAIRMAKING";

engine::Node* toolPage(const ToolView* bar) {
    engine::Node* ui = bar != nullptr ? bar->getUINode() : nullptr;
    engine::Node* root = HairMakingTools::findChild(ui, ToolView::kToolRootName, "tool bar");
    return HairMakingTools::findChild(root, HairMakingTools::kToolPageName, "tool bar");
}

// Where the tool was when the bar entered the scene; its current place when it was never recorded.
engine::Vec2 homeOf(const ToolView* bar, const engine::Node* tool) {
    // Records are keyed by page name and tool name together: a tool named "a" is looked up as
    // "tool1a". The tag must match as well.
    const std::string key = std::string(HairMakingTools::kToolPageName) + tool->getName();
    for (const TOOLPOSITION& record : bar->getToolPositions()) {
        if (record.name == key && record.tag == tool->getTag()) return record.position;
    }
    return tool->getPosition();
}

}  // namespace

void HairMakingTools::hideTools(ToolView* bar) {
    engine::Node* page = toolPage(bar);
    if (page == nullptr) return;
    for (engine::Node* tool : page->getChildren()) {
        // A tool leaving keeps no rocking or entrance of its own, so a second entrance starts clean.
        tool->stopAllActions();
        tool->setVisible(false);
        tool->setOpacity(kGone);
    }
}

void HairMakingTools::flyInTool(ToolView* bar, const char* toolName) {
    hideTools(bar);
    if (toolName == nullptr) return;
    engine::Node* tool = findChild(toolPage(bar), toolName, "tool bar");
    if (tool == nullptr) return;
    // The recorded place is used because an entrance cut short by hideTools leaves the tool part
    // way, where its current position would be a wrong home.
    const engine::Vec2 home = homeOf(bar, tool);
    tool->setVisible(true);
    tool->setOpacity(kDone);
    // A home at x = 200 gives a start at x = -200 on the same height.
    tool->setPosition(-home.x, home.y);
    tool->runAction(engine::Sequence::create({
        engine::EaseBackOut::create(engine::MoveTo::create(kToolFlyInSeconds, home)),
        engine::CallFunc::create([tool] { EffectManager::getInstance()->playShake(tool); }),
    }));
}

engine::Vec2 HairMakingTools::tipOffset(const engine::Vec2& finger, const engine::Node* dragPicture,
                                        const TipFactors& factors) {
    if (dragPicture == nullptr) return finger;
    const engine::Size size = dragPicture->getContentSize();
    // For example, kx = -0.4 with a picture 100 wide at scale 0.5 moves the point 20 to the left.
    return {finger.x + factors.kx * size.width * dragPicture->getScaleX(),
            finger.y + factors.ky * size.height * dragPicture->getScaleY()};
}

void HairMakingTools::crossFade(engine::Node* from, engine::Node* to, int step) {
    if (from == nullptr || to == nullptr) return;
    // Tested before subtracting, so no faint remainder is left: from 255 with step 100, the calls
    // give 155, 55 and then 0. The last call also lifts `to` to 255, however far its own steps had
    // brought it.
    if (from->getOpacity() <= step) {
        from->setOpacity(kGone);
        to->setOpacity(kDone);
        return;
    }
    addOpacity(from, -step);
    addOpacity(to, step);
}

void HairMakingTools::addOpacity(engine::Node* node, int delta) {
    if (node == nullptr) return;
    // The sum is clamped as an int before it is narrowed: 250 + 10 becomes 255, where a bare cast
    // would wrap to 4.
    node->setOpacity(static_cast<std::uint8_t>(std::clamp(node->getOpacity() + delta, 0, 255)));
}

engine::Node* HairMakingTools::findChild(const engine::Node* parent, const std::string& name,
                                         const char* where) {
    if (parent == nullptr) return nullptr;
    engine::Node* child = parent->getChildByName(name);
    if (child == nullptr) {
        engine::Log::warning(
            kLogTag, std::string(where) + " \"" + parent->getName() + "\": no child named \"" + name + "\"");
    }
    return child;
}
