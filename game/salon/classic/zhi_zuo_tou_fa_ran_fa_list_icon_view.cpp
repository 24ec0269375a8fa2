/*
 * Each cell of the dye strip answers a click by storing its own number as the selected dye colour.
 */
#include "game/salon/classic/zhi_zuo_tou_fa_ran_fa_list_icon_view.h"

#include "game/framework/data_manager.h"

ZhiZuoTouFaRanFaListIconView* ZhiZuoTouFaRanFaListIconView::create() {
    return engine::createAutoreleased<ZhiZuoTouFaRanFaListIconView>();
}

void ZhiZuoTouFaRanFaListIconView::onClick() {
    DataManager::getInstance()->setSelectTouFaYanSe(getIconNum());
}
