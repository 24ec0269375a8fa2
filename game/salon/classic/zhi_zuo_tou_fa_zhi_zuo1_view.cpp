/*
 * Plays hairstyle 1 on the shared style view. Completed comb paths lead one to the next and then
 * to the curler, whose finish swaps in the curled hair and ends the style.
 */
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo1_view.h"

namespace {
constexpr const char* kCurledFile = "2_toufa_1_13_animate.csb";
}

ZhiZuoTouFaZhiZuo1View* ZhiZuoTouFaZhiZuo1View::create(Owner* owner) {
    return engine::createAutoreleased<ZhiZuoTouFaZhiZuo1View>(owner);
}

void ZhiZuoTouFaZhiZuo1View::onRun() {
    ZhiZuoTouFaZhiZuoView::onRun();
    startStyle({false, false, ZHIZUO_COMB});
}

void ZhiZuoTouFaZhiZuo1View::onTiShiSuccess() {
    // The number of the path just completed, read before the state moves on. Paths 1 to 11 bring
    // another hint; 12 brings the curler.
    const int k = getHintIndex();
    finishPath();
    nextPath();
    if (k < kPathCount)
        addTiShiAction();
    else
        onChangeStep(ZHIZUO_CURLER);
}

engine::Node* ZhiZuoTouFaZhiZuo1View::getTangFaTarget() const {
    engine::Node* hair = getUIChild(kHairName);
    return hair != nullptr ? hair->getChildByName(kCurlTargetName) : nullptr;
}

void ZhiZuoTouFaZhiZuo1View::addTangFa() {
    swapHair(kCurledFile);
    hideWashedHair();
    onChangeStep(ZHIZUO_DONE);
}
