/*
 * Plays hairstyle 3 on the shared style view as a chain of callbacks: the last comb path brings
 * the flower clip, placing it brings the spray, and the spray ends the style.
 */
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo3_view.h"

ZhiZuoTouFaZhiZuo3View* ZhiZuoTouFaZhiZuo3View::create(Owner* owner) {
    return engine::createAutoreleased<ZhiZuoTouFaZhiZuo3View>(owner);
}

void ZhiZuoTouFaZhiZuo3View::onRun() {
    ZhiZuoTouFaZhiZuoView::onRun();
    startStyle({false, true, ZHIZUO_COMB});
}

void ZhiZuoTouFaZhiZuo3View::onTiShiSuccess() {
    const int k = getHintIndex();
    finishPath();
    // The last lock covers the washed hair.
    if (k == kPathCount) hideWashedHair();
    nextPath();
    // Path 7 still asks for another hint; path 8 moves on to the clip.
    if (k < kPathCount)
        addTiShiAction();
    else
        onChangeStep(ZHIZUO_FLOWER_CLIP);
}

void ZhiZuoTouFaZhiZuo3View::onClipPlaced() {
    onChangeStep(ZHIZUO_SPRAY);
}

void ZhiZuoTouFaZhiZuo3View::addDingXing() {
    onChangeStep(ZHIZUO_DONE);
}
