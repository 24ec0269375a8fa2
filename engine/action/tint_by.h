#pragma once

#include "engine/action/action.h"
#include "engine/base/color.h"

namespace engine {

/// Shifts the node's own colour by signed amounts per channel from its colour at the start; each channel is
/// rounded and kept within 0-255.
class TintBy : public ActionInterval {
public:
    /// Signed change of each channel, in 0-255 units.
    struct Shift {
        int r = 0, g = 0, b = 0;
    };

    /// Shifts red, green and blue by `red`, `green` and `blue` over `seconds`.
    static TintBy* create(double seconds, int red, int green, int blue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override { return create(getDuration(), shift_.r, shift_.g, shift_.b); }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    TintBy(double seconds, const Shift& shift) : ActionInterval(seconds), shift_(shift) {}
    bool init() { return true; }
    const Color3B& getStart() const { return start_; }
    void setShift(const Shift& shift) { shift_ = shift; }

private:
    Color3B start_;
    Shift shift_;
};

}  // namespace engine
