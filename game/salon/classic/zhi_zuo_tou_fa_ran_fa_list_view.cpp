/*
 * Builds the strip of dye colours in two stages: onRun loads the node file, and onAddList later
 * creates the cells, hands them to the base list and starts the display.
 */
#include "game/salon/classic/zhi_zuo_tou_fa_ran_fa_list_view.h"

#include <string>
#include <vector>

#include "game/framework/reader_manager.h"
#include "game/salon/classic/zhi_zuo_tou_fa_ran_fa_list_icon_view.h"
#include "game/stage/screen_metrics.h"

namespace {
constexpr const char* kUIFile = "list2.csb";
constexpr const char* kIconPrefix = "2/2/yanse_ui";
constexpr const char* kCellNamePrefix = "yanse_ui";
constexpr const char* kPictureSuffix = ".png";
}  // namespace

ZhiZuoTouFaRanFaListView* ZhiZuoTouFaRanFaListView::create() {
    return engine::createAutoreleased<ZhiZuoTouFaRanFaListView>();
}

void ZhiZuoTouFaRanFaListView::onRun() {
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_BOTTOM, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
}

void ZhiZuoTouFaRanFaListView::onAddList() {
    std::vector<ListIconView*> icons;
    for (int n = 1; n <= kColourCount; ++n) {
        ZhiZuoTouFaRanFaListIconView* icon = ZhiZuoTouFaRanFaListIconView::create();
        // A cell that cannot be made leaves the strip shorter, but the others keep their own n, so
        // number and picture still agree.
        if (icon == nullptr) continue;
        icon->setIconName(kIconName);
        icon->setIconNum(n);
        icon->setIconStyle(kIconStyle);
        icon->setListView(this);
        // Named after its picture ("yanse_ui3"), so scripts and tools can find each colour.
        icon->setName(kCellNamePrefix + std::to_string(n));
        // For n = 3 the path becomes "2/2/yanse_ui3.png".
        icon->addFile(kIconPrefix + std::to_string(n) + kPictureSuffix, kIconScale);
        icons.push_back(icon);
    }
    // The cells go in before the strip is shown and its scroll starts, so that there is something
    // to move through.
    addIconView(icons, LIST_HORIZONTAL);
    onListVisible(true);
    onRunEndSlideStart();
}
