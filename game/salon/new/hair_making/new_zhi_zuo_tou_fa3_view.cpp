/*
 * Runs hairstyle 3 on the shared parent; its script ends in NEW_STEP_DONE, so the finished look
 * comes without a panel.
 */
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa3_view.h"

NewZhiZuoTouFa3View* NewZhiZuoTouFa3View::create(NewZhiZuoTouFaParentView::Owner* screen) {
    return engine::createAutoreleased<NewZhiZuoTouFa3View>(screen);
}

void NewZhiZuoTouFa3View::onRun() {
    loadStyle();
    NewZhiZuoTouFaParentView::onRun();
}

void NewZhiZuoTouFa3View::onTiShiSuccess() {
    finishTiShi();
}
