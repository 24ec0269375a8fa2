/*
 * Builds the strip of choices for one kind of item from a constant table. onAddList looks the kind
 * up there, makes a clear cell numbered 0 and one cell per item, and hands them to the base list.
 * getItemCount reads the same table, so the strip and its callers agree on how many items a kind
 * has.
 */
#include "game/salon/new/li_fa_shi_huan_zhuang_list_view.h"

#include <string>
#include <vector>

#include "game/framework/reader_manager.h"
#include "game/salon/new/li_fa_shi_huan_zhuang_list_icon_view.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kUIFile = "list.csb";
constexpr const char* kPictureSuffix = ".png";

// Each kind's item count, cell pictures and the icon name the lock table knows it by.
struct KindCells {
    LIFASHI_HUANZHUANG_LIST kind;
    // Items are numbered 1 to count and the number is appended to picturePrefix, so raising a
    // count calls for picture files up to that number.
    int count;
    const char* picturePrefix;
    const char* iconName;
};
constexpr KindCells kKindCells[] = {
    {LIFASHI_LIST_HAIR, 10, "5/2/toufa", "icon_lifashi_dressup_toufa"},
    {LIFASHI_LIST_DRESS, 16, "5/2/yifu", "icon_lifashi_dressup_lianyiqun"},
    {LIFASHI_LIST_HANDHELD, 10, "5/2/shouchi", "icon_lifashi_dressup_shouchi"},
    {LIFASHI_LIST_EARRING, 10, "5/2/erhuan", "icon_lifashi_dressup_erhuan"},
    {LIFASHI_LIST_NECKLACE, 10, "5/2/xianglian", "icon_lifashi_dressup_xianglian"},
};

// Takes a plain int so that values outside the enum can be asked about; they match no row and give
// null, which both callers handle.
const KindCells* cellsOf(int kind) {
    for (const KindCells& entry : kKindCells) {
        if (entry.kind == kind) return &entry;
    }
    return nullptr;
}

}  // namespace

LiFaShiHuanZhuangListView* LiFaShiHuanZhuangListView::create(LiFaShiHuanZhuangListIconView::Owner* owner) {
    return engine::createAutoreleased<LiFaShiHuanZhuangListView>(owner);
}

int LiFaShiHuanZhuangListView::getItemCount(int kind) {
    const KindCells* entry = cellsOf(kind);
    return entry != nullptr ? entry->count : 0;
}

void LiFaShiHuanZhuangListView::onRun() {
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_BOTTOM_RIGHT, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
}

void LiFaShiHuanZhuangListView::onAddList(LIFASHI_HUANZHUANG_LIST kind) {
    std::vector<ListIconView*> cells;
    auto addCell = [&](int number, const std::string& iconName, const std::string& picture) {
        // A cell that cannot be made is left out without shifting the others, because numbers come
        // from the loop and not from the position in cells.
        LiFaShiHuanZhuangListIconView* cell = LiFaShiHuanZhuangListIconView::create(owner_);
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
    // The clear cell goes in first, with no icon name. For hair, cells 1 to 10 follow, from
    // "5/2/toufa1.png" to "5/2/toufa10.png", 11 cells in all.
    addCell(0, std::string(), kClearPicture);
    if (const KindCells* entry = cellsOf(kind)) {
        for (int n = 1; n <= entry->count; ++n)
            addCell(n, entry->iconName, entry->picturePrefix + std::to_string(n) + kPictureSuffix);
    }
    setIsDroped(true);
    // Fewer than two cells means there is nothing to choose, so the strip goes out and the
    // autoreleased cells are dropped.
    if (cells.size() < 2) {
        onListVisible(false);
        return;
    }
    addIconView(cells, LIST_VERTICAL);
    onListVisible(true);
    onRunEndSlideStart();
}
