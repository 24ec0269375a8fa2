/*
 * Plays hairstyle 4 on the shared style view, with two combing steps around the hair tie. Tying
 * swaps in the tied hair and brings the comb back; the curler's finish swaps the hair once more
 * and ends the style.
 */
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo4_view.h"

namespace {
constexpr const char* kTiedFile = "2_toufa_4_1_2_animate.csb";
constexpr const char* kCurledFile = "2_toufa_4_11_animate.csb";
}  // namespace

ZhiZuoTouFaZhiZuo4View* ZhiZuoTouFaZhiZuo4View::create(Owner* owner) {
    return engine::createAutoreleased<ZhiZuoTouFaZhiZuo4View>(owner);
}

void ZhiZuoTouFaZhiZuo4View::onRun() {
    ZhiZuoTouFaZhiZuoView::onRun();
    startStyle({false, false, ZHIZUO_COMB});
}

void ZhiZuoTouFaZhiZuo4View::onTiShiSuccess() {
    const int k = getHintIndex();
    const ZHIZUOTOUFA_STEP step = getStyleStep();
    finishPath();
    // A path completed outside the two combing steps is finished but does not advance the style.
    if (step != ZHIZUO_COMB && step != ZHIZUO_COMB_AGAIN) return;
    nextPath();
    // The first combing step hands over to the tie after a single path, whatever its number. In
    // the second, path 9 brings another hint and path 10 the curler.
    if (step == ZHIZUO_COMB)
        onChangeStep(ZHIZUO_HAIR_TIE);
    else if (k < kPathCount)
        addTiShiAction();
    else
        onChangeStep(ZHIZUO_CURLER);
}

void ZhiZuoTouFaZhiZuo4View::addPinJin() {
    swapHair(kTiedFile);
    onChangeStep(ZHIZUO_COMB_AGAIN);
}

engine::Node* ZhiZuoTouFaZhiZuo4View::getTangFaTarget() const {
    engine::Node* hair = getUIChild(kHairName);
    return hair != nullptr ? hair->getChildByName(kCurlTargetName) : nullptr;
}

void ZhiZuoTouFaZhiZuo4View::addTangFa() {
    swapHair(kCurledFile);
    hideWashedHair();
    onChangeStep(ZHIZUO_DONE);
}
