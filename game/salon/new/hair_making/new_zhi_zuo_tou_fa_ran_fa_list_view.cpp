#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_ran_fa_list_view.h"

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/framework/reader_manager.h"
#include "game/framework/screen_manager.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_ran_fa_list_icon_view.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kUIFile = "list2.csb";

// Per kind of strip: the icons' pictures (the prefix, then the number and ".png"), their lock name and style.
struct StripKind {
    int kind;
    const char* picturePrefix;
    const char* iconName;
    int iconStyle;
};
constexpr StripKind kKinds[] = {
    {NEW_LIST_COLOR, "n_faxing/ui/ranse", "icon_newzhizuotoufa_yanse",
     NewZhiZuoTouFaRanFaListView::kColourStyle},
    {NEW_LIST_CLIP, "n_faxing/ui/toushi_ui", "icon_newzhizuotoufa_faka",
     NewZhiZuoTouFaRanFaListView::kClipStyle},
};

}  // namespace

NewZhiZuoTouFaRanFaListView* NewZhiZuoTouFaRanFaListView::create() {
    return engine::createAutoreleased<NewZhiZuoTouFaRanFaListView>();
}

void NewZhiZuoTouFaRanFaListView::onRun() {
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_BOTTOM, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
}

void NewZhiZuoTouFaRanFaListView::onAddList(int kind) {
    const StripKind* found = nullptr;
    for (const StripKind& each : kKinds) {
        if (each.kind == kind) found = &each;
    }
    if (found == nullptr) {
        engine::Log::warning("NEWHAIRMAKING",
                             "no strip of kind " + std::to_string(kind) + "; it stays empty");
        return;
    }
    std::vector<ListIconView*> icons;
    for (int n = 1; n <= kIconCount; ++n) {
        NewZhiZuoTouFaRanFaListIconView* icon = NewZhiZuoTouFaRanFaListIconView::create();
        if (icon == nullptr) continue;
        // The name and number come first: they decide the icon's lock badge.
        icon->setIconName(found->iconName);
        icon->setIconNum(n);
        icon->setIconStyle(found->iconStyle);
        icon->setListView(this);
        // Named and tagged as the lock table knows it, so that a road script can tap it.
        icon->setName(found->iconName);
        icon->setTag(n);
        icon->addFile(found->picturePrefix + std::to_string(n) + ".png", kIconScale);
        icons.push_back(icon);
    }
    addIconView(icons, LIST_HORIZONTAL);
    onListVisible(true);
    onRunEndSlideStart();
}

void NewZhiZuoTouFaRanFaListView::chooseClip(int clip) const {
    if (onClip_) onClip_(clip);
}
