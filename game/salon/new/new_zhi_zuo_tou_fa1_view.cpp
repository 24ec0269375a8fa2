/*
 * Runs loadStyle before the parent's onRun builds the screen, and answers a successful hint with
 * finishTiShi.
 */
#include "game/salon/new/new_zhi_zuo_tou_fa1_view.h"

NewZhiZuoTouFa1View* NewZhiZuoTouFa1View::create(Owner* owner) {
    return engine::createAutoreleased<NewZhiZuoTouFa1View>(owner);
}

void NewZhiZuoTouFa1View::onRun() {
    loadStyle();
    NewZhiZuoTouFaParentView::onRun();
}

void NewZhiZuoTouFa1View::onTiShiSuccess() {
    finishTiShi();
}
