#pragma once

#include <cstdint>

#include "engine/action/action.h"

namespace engine {

/// Fades the node's own opacity from its value at the start to a target, rounding each step to the
/// nearest whole value so the last step lands exactly on the target.
class FadeTo : public ActionInterval {
public:
    /// Fades to `opacity` (0-255) over `seconds`.
    static FadeTo* create(double seconds, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(getDuration(), end_); }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    FadeTo(double seconds, std::uint8_t opacity) : ActionInterval(seconds), end_(opacity) {}
    bool init() { return true; }

private:
    std::uint8_t start_ = 0;
    std::uint8_t end_ = 0;
};

}  // namespace engine
