/*
 * Runs hairstyle 4 on the shared parent; its script leads from the eleventh path to the dye panel.
 */
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa4_view.h"

NewZhiZuoTouFa4View* NewZhiZuoTouFa4View::create(NewZhiZuoTouFaParentView::Owner* screen) {
    return engine::createAutoreleased<NewZhiZuoTouFa4View>(screen);
}

void NewZhiZuoTouFa4View::onRun() {
    loadStyle();
    NewZhiZuoTouFaParentView::onRun();
}

void NewZhiZuoTouFa4View::onTiShiSuccess() {
    finishTiShi();
}
