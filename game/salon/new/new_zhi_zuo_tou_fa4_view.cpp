/*
 * Puts loadStyle before the parent's build in onRun, and ends a successful hint through
 * finishTiShi.
 */
#include "game/salon/new/new_zhi_zuo_tou_fa4_view.h"

NewZhiZuoTouFa4View* NewZhiZuoTouFa4View::create(Owner* owner) {
    return engine::createAutoreleased<NewZhiZuoTouFa4View>(owner);
}

void NewZhiZuoTouFa4View::onRun() {
    loadStyle();
    NewZhiZuoTouFaParentView::onRun();
}

void NewZhiZuoTouFa4View::onTiShiSuccess() {
    finishTiShi();
}
