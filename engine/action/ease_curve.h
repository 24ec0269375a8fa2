#pragma once

#include "engine/action/action_ease.h"
#include "engine/action/easing.h"

namespace engine {

/// An ease with a fixed curve from easing.h; the named eases below are its instances.
template <float (*Curve)(float)>
class EaseCurve final : public ActionEase {
public:
    /// Runs `inner` along the curve; null when `inner` is null.
    static EaseCurve* create(ActionInterval* inner) {
        return acceptsInner(inner) ? createAutoreleased<EaseCurve>(inner) : nullptr;
    }
    EaseCurve* clone() const override { return create(cloneInner()); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    explicit EaseCurve(ActionInterval* inner) : ActionEase(inner) {}
    bool init() { return true; }
    float ease(float t) const override { return Curve(t); }
};

using EaseBackIn = EaseCurve<easing::backIn>;
using EaseBackOut = EaseCurve<easing::backOut>;
using EaseExponentialOut = EaseCurve<easing::exponentialOut>;
using EaseSineIn = EaseCurve<easing::sineIn>;
using EaseSineOut = EaseCurve<easing::sineOut>;
using EaseSineInOut = EaseCurve<easing::sineInOut>;
using EaseElasticOut = EaseCurve<easing::elasticOut>;
using EaseBounceOut = EaseCurve<easing::bounceOut>;

}  // namespace engine
