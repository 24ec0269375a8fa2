/*
 * Applies a tap on a dress-up cell to the stylist. The cell reaches the screen through its list's
 * parent, finds its icon style in kKindEffects, stores a number in DataManager and has the screen
 * repaint that one slot. A new kind needs a row here as well as in the list's and the tool bar's
 * tables.
 */
#include "game/salon/new/li_fa_shi_huan_zhuang_list_icon_view.h"

#include "engine/base/log.h"
#include "game/framework/data_manager.h"
#include "game/salon/new/li_fa_shi_huan_zhuang_list_view.h"
#include "game/salon/new/li_fa_shi_huan_zhuang_view.h"

namespace {

constexpr const char* kLogTag = "LIFASHIDRESSUP";

// What a cell of each kind changes: the play-data field, the value the clear cell stores (the stylist always
// wears a hairstyle and a dress) and the stylist's slot painter.
struct KindEffect {
    int style;
    void (DataManager::*store)(int);
    int clearedValue;
    void (SaveFaceView::*repaint)(bool);
};
constexpr KindEffect kKindEffects[] = {
    {LIFASHI_LIST_HAIR, &DataManager::setLiFaShiTouFa, 1, &SaveFaceView::addLiFaShiTouFa},
    {LIFASHI_LIST_DRESS, &DataManager::setLiFaShiLianYiQun, 1, &SaveFaceView::addLiFaShiLianYiQun},
    {LIFASHI_LIST_HANDHELD, &DataManager::setLiFaShiShouChi, 0, &SaveFaceView::addLiFaShiShouChi},
    {LIFASHI_LIST_EARRING, &DataManager::setLiFaShiErHuan, 0, &SaveFaceView::addLiFaShiErHuan},
    {LIFASHI_LIST_NECKLACE, &DataManager::setLiFaShiXiangLian, 0, &SaveFaceView::addLiFaShiXiangLian},
};

}  // namespace

LiFaShiHuanZhuangListIconView* LiFaShiHuanZhuangListIconView::create() {
    return engine::createAutoreleased<LiFaShiHuanZhuangListIconView>();
}

void LiFaShiHuanZhuangListIconView::onClick() {
    // The cell keeps no pointer to the screen, so the list must be a direct child of it; otherwise
    // the tap is logged and changes nothing.
    engine::Node* list = getListView();
    auto* screen = dynamic_cast<LiFaShiHuanZhuangView*>(list != nullptr ? list->getParent() : nullptr);
    if (screen == nullptr) {
        engine::Log::warning(kLogTag, "a cell's list is not on the stylist dress-up screen");
        return;
    }
    for (const KindEffect& effect : kKindEffects) {
        if (effect.style != getIconStyle()) continue;
        // The painter gets only a flag, so the number is stored first. Dress cell 7 stores 7 and
        // repaints with true; the clear cell stores 1 for a dress or 0 for earrings and repaints
        // with false.
        const bool item = getIconNum() != 0;
        (DataManager::getInstance()->*effect.store)(item ? getIconNum() : effect.clearedValue);
        (screen->*effect.repaint)(item);
        return;
    }
}
