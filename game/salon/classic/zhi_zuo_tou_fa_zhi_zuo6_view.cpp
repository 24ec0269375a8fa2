/*
 * Scripts hairstyle 6 as a chain of steps: each completed path swaps in its hair animation, then
 * either shows the next path or changes the tool, and the clip and curler callbacks carry the
 * chain on to the end.
 */
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo6_view.h"

namespace {
constexpr const char* kCurledFile = "2_toufa_6_16_animate.csb";
}

ZhiZuoTouFaZhiZuo6View* ZhiZuoTouFaZhiZuo6View::create(Owner* owner) {
    return engine::createAutoreleased<ZhiZuoTouFaZhiZuo6View>(owner);
}

void ZhiZuoTouFaZhiZuo6View::onRun() {
    ZhiZuoTouFaZhiZuoView::onRun();
    startStyle({false, true, ZHIZUO_COMB});
}

void ZhiZuoTouFaZhiZuo6View::onTiShiSuccess() {
    const int k = getHintIndex();
    const ZHIZUOTOUFA_STEP step = getStyleStep();
    finishPath();
    if (step != ZHIZUO_COMB && step != ZHIZUO_COMB_AGAIN) return;
    if (step == ZHIZUO_COMB_AGAIN && k == kPathsBeforeClip + 1) hideWashedHair();
    nextPath();
    // Paths 1 to 5 belong to the first combing and 6 to 15 to the second, so k = 5 brings the clip
    // and k = 15 the curler.
    const bool lastOfStep = step == ZHIZUO_COMB ? k >= kPathsBeforeClip : k >= kPathCount;
    if (!lastOfStep)
        addTiShiAction();
    else
        onChangeStep(step == ZHIZUO_COMB ? ZHIZUO_FLOWER_CLIP : ZHIZUO_CURLER);
}

void ZhiZuoTouFaZhiZuo6View::onClipPlaced() {
    onChangeStep(ZHIZUO_COMB_AGAIN);
}

engine::Node* ZhiZuoTouFaZhiZuo6View::getTangFaTarget() const {
    engine::Node* hair = getUIChild(kHairName);
    return hair != nullptr ? hair->getChildByName(kCurlTargetName) : nullptr;
}

void ZhiZuoTouFaZhiZuo6View::addTangFa() {
    swapHair(kCurledFile);
    onChangeStep(ZHIZUO_DONE);
}
