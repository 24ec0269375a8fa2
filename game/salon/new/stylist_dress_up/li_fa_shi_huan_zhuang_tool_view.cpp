/*
 * Loads the bar and turns a tap on one of its tools into a request to the owner for that kind's
 * list. The name of the tapped node picks the kind through kToolKinds, while paging and the click
 * node come from the base class.
 */
#include "game/salon/new/stylist_dress_up/li_fa_shi_huan_zhuang_tool_view.h"

#include <string>

#include "engine/base/log.h"
#include "game/framework/reader_manager.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kUIFile = "5_ui.csb";
constexpr const char* kLogTag = "LIFASHIDRESSUP";

// Ties a tool's node name in the UI file to a kind, so renaming a node there means changing its
// entry here.
struct ToolKind {
    const char* tool;
    LIFASHI_HUANZHUANG_LIST kind;
};
constexpr ToolKind kToolKinds[] = {
    {"toufa", LIFASHI_LIST_HAIR},         {"erhuan", LIFASHI_LIST_EARRING},
    {"xianglian", LIFASHI_LIST_NECKLACE}, {"lianyiqun", LIFASHI_LIST_DRESS},
    {"shouchi", LIFASHI_LIST_HANDHELD},
};

}  // namespace

LiFaShiHuanZhuangToolView* LiFaShiHuanZhuangToolView::create(Owner* owner) {
    return engine::createAutoreleased<LiFaShiHuanZhuangToolView>(owner);
}

void LiFaShiHuanZhuangToolView::onRun() {
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_BOTTOM, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
    if (getToolRoot() == nullptr) {
        engine::Log::warning(kLogTag, std::string(kUIFile) + " has no \"tool\"");
        return;
    }
    setMaxPage(kPages);
    onInitPage(false);
}

void LiFaShiHuanZhuangToolView::onToolClick(engine::Touch*) {
    engine::Node* tool = getClickNode();
    if (tool == nullptr) return;
    onInitTool();
    onToolClickShake();
    if (owner_ == nullptr) {
        engine::Log::warning(kLogTag, "the tool bar has no stylist dress-up screen to open a list on");
        return;
    }
    // The names in the table differ, so at most one entry matches and one list opens; a node with
    // another name has only been shaken.
    for (const ToolKind& entry : kToolKinds) {
        if (tool->getName() == entry.tool) owner_->onAddList(entry.kind);
    }
}
