/*
 * Calls loadStyle ahead of the parent's onRun, and passes a successful hint straight on to
 * finishTiShi.
 */
#include "game/salon/new/new_zhi_zuo_tou_fa3_view.h"

NewZhiZuoTouFa3View* NewZhiZuoTouFa3View::create(Owner* owner) {
    return engine::createAutoreleased<NewZhiZuoTouFa3View>(owner);
}

void NewZhiZuoTouFa3View::onRun() {
    loadStyle();
    NewZhiZuoTouFaParentView::onRun();
}

void NewZhiZuoTouFa3View::onTiShiSuccess() {
    finishTiShi();
}
