/*
 * Builds the strip's cells for one kind of item from a small table of picture prefixes and icon
 * names. onAddList makes the clear cell, adds the items of the matching row and slides the strip
 * in. Every cell is created with the owner this view holds, so the view itself does nothing to the
 * customer.
 */
#include "game/salon/new/gu_ke_huan_zhuang_list_view.h"

#include <string>
#include <vector>

#include "game/framework/reader_manager.h"
#include "game/salon/new/gu_ke_huan_zhuang_list_icon_view.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kUIFile = "list.csb";
constexpr const char* kPictureSuffix = ".png";

// Each kind's cell pictures and the icon name the lock table knows it by.
struct KindCells {
    GUKE_HUANZHUANG_LIST kind;
    const char* picturePrefix;
    const char* iconName;
};
// A kind missing from this table gets no items, so its strip holds the clear cell alone and is
// slid out.
constexpr KindCells kKindCells[] = {
    {GUKE_LIST_EARRING, "4/2/erhuan_ui", "icon_guke_dressup_erhuan"},
    {GUKE_LIST_NECKLACE, "4/2/xianglian_ui", "icon_guke_dressup_xianglian"},
    {GUKE_LIST_STICKER, "4/2/tietu_ui", "icon_guke_dressup_tietu"},
};

}  // namespace

GuKeHuanZhuangListView* GuKeHuanZhuangListView::create(GuKeHuanZhuangListIconView::Owner* owner) {
    return engine::createAutoreleased<GuKeHuanZhuangListView>(owner);
}

void GuKeHuanZhuangListView::onRun() {
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_BOTTOM_RIGHT, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
}

void GuKeHuanZhuangListView::onAddList(GUKE_HUANZHUANG_LIST kind) {
    std::vector<ListIconView*> cells;
    auto addCell = [&](int number, const std::string& iconName, const std::string& picture) {
        GuKeHuanZhuangListIconView* cell = GuKeHuanZhuangListIconView::create(owner_);
        if (cell == nullptr) return;
        cell->setIconNum(number);
        cell->setName(kCellName);
        cell->setTag(number);
        cell->setIconStyle(kind);
        cell->setListView(this);
        cell->setIconName(iconName);
        cell->addFile(picture, kIconScale);
        cells.push_back(cell);
    };
    addCell(0, std::string(), kClearPicture);
    for (const KindCells& entry : kKindCells) {
        if (entry.kind != kind) continue;
        // Numbers start at 1 because 0 marks the clear cell: for GUKE_LIST_EARRING the first
        // picture is "4/2/erhuan_ui1.png" and the last "4/2/erhuan_ui10.png".
        for (int n = 1; n <= kItemCount; ++n)
            addCell(n, entry.iconName, entry.picturePrefix + std::to_string(n) + kPictureSuffix);
    }
    setIsDroped(true);
    // Fewer than two cells means there is no item to choose beside the clear cell.
    if (cells.size() < 2) {
        onListVisible(false);
        return;
    }
    addIconView(cells, LIST_VERTICAL);
    onListVisible(true);
    onRunEndSlideStart();
}
