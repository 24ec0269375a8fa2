#pragma once

#include <string>

#include "engine/action/action_ease.h"
#include "engine/action/easing.h"
#include "engine/base/log.h"

namespace engine {

/// An ease whose curve from easing.h takes a rate (the power of t); EaseIn and EaseOut are its instances.
template <float (*Curve)(float, float)>
class EaseRateCurve final : public ActionEase {
public:
    /// Runs `inner` along the curve with `rate`; a rate that is not positive is logged and taken as 1 (no
    /// easing). Null when `inner` is null.
    static EaseRateCurve* create(ActionInterval* inner, float rate) {
        if (!acceptsInner(inner)) return nullptr;
        if (!(rate > 0)) {
            Log::warning("ACTION", "an ease was given the rate " + std::to_string(rate) + "; it runs linear");
            rate = 1;
        }
        return createAutoreleased<EaseRateCurve>(inner, rate);
    }
    EaseRateCurve* clone() const override { return create(cloneInner(), rate_); }
    float getRate() const { return rate_; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    EaseRateCurve(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
    bool init() { return true; }
    float ease(float t) const override { return Curve(t, rate_); }

    float rate_ = 1;
};

using EaseIn = EaseRateCurve<easing::rateIn>;
using EaseOut = EaseRateCurve<easing::rateOut>;

}  // namespace engine
