/*
 * Turns a tap on a list cell into a stored choice and a repainted slot, using a table that pairs
 * each kind with its DataManager setter.
 */
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_list_icon_view.h"

#include "game/framework/data_manager.h"

namespace {

// The play-data field a cell of each kind changes.
struct KindField {
    GUKE_HUANZHUANG_LIST kind;
    void (DataManager::*store)(int);
};
constexpr KindField kKindFields[] = {
    {GUKE_LIST_EARRING, &DataManager::setGuKeErHuan},
    {GUKE_LIST_NECKLACE, &DataManager::setGuKeXiangLian},
    {GUKE_LIST_STICKER, &DataManager::setGuKeTieTu},
};

}  // namespace

GuKeHuanZhuangListIconView* GuKeHuanZhuangListIconView::create(Owner* owner) {
    return engine::createAutoreleased<GuKeHuanZhuangListIconView>(owner);
}

void GuKeHuanZhuangListIconView::onClick() {
    for (const KindField& field : kKindFields) {
        if (field.kind != getIconStyle()) continue;
        // The number is stored first because the repaint reads the play data. Number 4 is stored
        // and sparkles; number 0 clears the kind without a sparkle.
        const int number = getIconNum();
        (DataManager::getInstance()->*field.store)(number);
        if (owner_ != nullptr) owner_->repaintSlot(field.kind, number != 0);
        return;
    }
}
