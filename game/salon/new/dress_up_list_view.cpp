/*
 * Fills the dress-up strip from an item count and name prefixes, so one routine serves different
 * cell types through the `makeCell` callback. fillList builds the clear cell and the numbered
 * cells, then hands them to the list view and slides the strip in, or slides it out when there is
 * nothing beside the clear cell.
 */
#include "game/salon/new/dress_up_list_view.h"

#include <cstddef>
#include <string>
#include <vector>

#include "game/framework/list_icon_view.h"
#include "game/framework/reader_manager.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kUIFile = "list.csb";
constexpr const char* kPictureSuffix = ".png";
/// A strip shows only with an item beside its clear cell.
constexpr std::size_t kFewestCells = 2;

}  // namespace

void DressUpListView::onRun() {
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_BOTTOM_RIGHT, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
}

void DressUpListView::fillList(int kind, const KindItems* items,
                               const std::function<ListIconView*()>& makeCell) {
    std::vector<ListIconView*> cells;
    // A null from `makeCell` drops that one cell; the others keep their numbers, since the number
    // comes from the loop and not from the cell's place in `cells`.
    auto addCell = [&](int number, const std::string& iconName, const std::string& picture) {
        ListIconView* cell = makeCell();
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
    if (items != nullptr) {
        for (int n = 1; n <= items->count; ++n)
            addCell(n, items->iconName, items->picturePrefix + std::to_string(n) + kPictureSuffix);
    }
    setIsDroped(true);
    if (cells.size() < kFewestCells) {
        onListVisible(false);
        return;
    }
    addIconView(cells, LIST_VERTICAL);
    onListVisible(true);
    onRunEndSlideStart();
}
