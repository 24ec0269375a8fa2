#pragma once

#include "engine/action/action.h"

namespace engine {

/// Waits; in a sequence it puts time between the parts around it.
class DelayTime final : public ActionInterval {
public:
    /// Waits `seconds` (a negative wait is none).
    static DelayTime* create(double seconds);
    void update(float) override {}
    DelayTime* clone() const override { return create(getDuration()); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    explicit DelayTime(double seconds) : ActionInterval(seconds) {}
    bool init() { return true; }
};

}  // namespace engine
