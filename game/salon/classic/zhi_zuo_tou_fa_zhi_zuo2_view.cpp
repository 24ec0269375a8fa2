/*
 * Plays hairstyle 2 on the shared style view, starting with the iron. Completed paths lead to the
 * curler, whose finish swaps in the curled hair and ends the style.
 */
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo2_view.h"

namespace {
constexpr const char* kCurledFile = "2_toufa_2_8_animate.csb";
// The first lock covers the washed hair.
constexpr int kPathHidingWashedHair = 1;
}  // namespace

ZhiZuoTouFaZhiZuo2View* ZhiZuoTouFaZhiZuo2View::create(Owner* owner) {
    return engine::createAutoreleased<ZhiZuoTouFaZhiZuo2View>(owner);
}

void ZhiZuoTouFaZhiZuo2View::onRun() {
    ZhiZuoTouFaZhiZuoView::onRun();
    startStyle({true, false, ZHIZUO_IRON});
}

void ZhiZuoTouFaZhiZuo2View::onTiShiSuccess() {
    const int k = getHintIndex();
    finishPath();
    // Hiding the washed hair here is why addTangFa has no need to do it.
    if (k == kPathHidingWashedHair) hideWashedHair();
    nextPath();
    // Paths 1 to 6 bring another hint; 7 brings the curler.
    if (k < kPathCount)
        addTiShiAction();
    else
        onChangeStep(ZHIZUO_CURLER);
}

engine::Node* ZhiZuoTouFaZhiZuo2View::getTangFaTarget() const {
    engine::Node* hair = getUIChild(kHairName);
    return hair != nullptr ? hair->getChildByName(kCurlTargetName) : nullptr;
}

void ZhiZuoTouFaZhiZuo2View::addTangFa() {
    swapHair(kCurledFile);
    onChangeStep(ZHIZUO_DONE);
}
