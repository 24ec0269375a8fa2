/*
 * Shows the tool bar and turns a tapped tool into a request for its kind's list. The tool's node
 * name is looked up in a table, and the owner is asked to fill the list.
 */
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_tool_view.h"

#include <cstring>
#include <string>

#include "engine/base/log.h"
#include "game/framework/reader_manager.h"

namespace {

constexpr const char* kUIFile = "4_ui.csb";
constexpr const char* kLogTag = "GUKEDRESSUP";

struct ToolKind {
    const char* tool;
    GUKE_HUANZHUANG_LIST kind;
};
// The names must equal the node names in the bar's file, as onToolClick() finds the kind by
// comparing them.
constexpr ToolKind kToolKinds[] = {
    {"erhuan", GUKE_LIST_EARRING},
    {"xianglian", GUKE_LIST_NECKLACE},
    {"tietu", GUKE_LIST_STICKER},
};

}  // namespace

GuKeHuanZhuangToolView* GuKeHuanZhuangToolView::create(Owner* owner) {
    return engine::createAutoreleased<GuKeHuanZhuangToolView>(owner);
}

void GuKeHuanZhuangToolView::onRun() {
    engine::Node* ui = ReaderManager::getActionNodeFromStudio(kUIFile, ALIGN_BOTTOM, SCALE_FIT, true);
    addUINode(ui);
    if (getToolRoot() == nullptr) engine::Log::warning(kLogTag, std::string(kUIFile) + " has no \"tool\"");
}

void GuKeHuanZhuangToolView::onToolClick(engine::Touch*) {
    engine::Node* tool = getClickNode();
    if (tool == nullptr) return;
    onInitTool();
    onToolClickShake();
    // Checked after the shake, so a bar without an owner still answers the tap but opens no list.
    if (owner_ == nullptr) {
        engine::Log::warning(kLogTag, "the tool bar has no customer dress-up screen to open a list on");
        return;
    }
    for (const ToolKind& entry : kToolKinds) {
        if (tool->getName() == entry.tool) owner_->onAddList(entry.kind);
    }
}
