#include "game/salon/new/stylist_dress_up/li_fa_shi_huan_zhuang_list_icon_view.h"

#include "game/framework/data_manager.h"

namespace {

// What a cell of each kind changes: the play-data field and the value the clear cell stores (the stylist
// always wears a hairstyle and a dress).
struct KindField {
    LIFASHI_HUANZHUANG_LIST kind;
    void (DataManager::*store)(int);
    int clearedValue;
};
constexpr KindField kKindFields[] = {
    {LIFASHI_LIST_HAIR, &DataManager::setLiFaShiTouFa, 1},
    {LIFASHI_LIST_DRESS, &DataManager::setLiFaShiLianYiQun, 1},
    {LIFASHI_LIST_HANDHELD, &DataManager::setLiFaShiShouChi, 0},
    {LIFASHI_LIST_EARRING, &DataManager::setLiFaShiErHuan, 0},
    {LIFASHI_LIST_NECKLACE, &DataManager::setLiFaShiXiangLian, 0},
};

}  // namespace

LiFaShiHuanZhuangListIconView* LiFaShiHuanZhuangListIconView::create(Owner* owner) {
    return engine::createAutoreleased<LiFaShiHuanZhuangListIconView>(owner);
}

void LiFaShiHuanZhuangListIconView::onClick() {
    for (const KindField& field : kKindFields) {
        if (field.kind != getIconStyle()) continue;
        const bool item = getIconNum() != 0;
        (DataManager::getInstance()->*field.store)(item ? getIconNum() : field.clearedValue);
        if (owner_ != nullptr) owner_->repaintSlot(field.kind, item);
        return;
    }
}
