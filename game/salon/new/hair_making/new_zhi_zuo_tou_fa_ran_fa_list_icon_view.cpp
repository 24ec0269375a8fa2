/*
 * Turns a tap on a strip icon into a choice: a colour icon stores its number in the play data,
 * while other icons pass theirs to the strip that holds them.
 */
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_ran_fa_list_icon_view.h"

#include "game/framework/data_manager.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_ran_fa_list_view.h"

NewZhiZuoTouFaRanFaListIconView* NewZhiZuoTouFaRanFaListIconView::create() {
    return engine::createAutoreleased<NewZhiZuoTouFaRanFaListIconView>();
}

void NewZhiZuoTouFaRanFaListIconView::onClick() {
    if (getIconStyle() == NewZhiZuoTouFaRanFaListView::kColourStyle) {
        DataManager::getInstance()->setSelectTouFaYanSe(getIconNum());
    } else if (auto* strip = dynamic_cast<NewZhiZuoTouFaRanFaListView*>(getListView())) {
        strip->chooseClip(getIconNum());
    }
}
