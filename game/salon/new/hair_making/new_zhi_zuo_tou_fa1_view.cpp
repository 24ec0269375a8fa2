/*
 * Runs hairstyle 1 on the shared parent; the style's file must load before the parent's build,
 * which hides the nodes that loading found.
 */
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa1_view.h"

NewZhiZuoTouFa1View* NewZhiZuoTouFa1View::create(NewZhiZuoTouFaParentView::Owner* screen) {
    return engine::createAutoreleased<NewZhiZuoTouFa1View>(screen);
}

void NewZhiZuoTouFa1View::onRun() {
    loadStyle();
    NewZhiZuoTouFaParentView::onRun();
}

void NewZhiZuoTouFa1View::onTiShiSuccess() {
    finishTiShi();
}
