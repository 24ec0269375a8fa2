#pragma once

#include "engine/action/scale_by.h"

namespace engine {

/// Scales the node from its current X and Y scale to given ones; signs are kept as given (mirroring).
class ScaleTo final : public ScaleBy {
public:
    /// Scales both axes to `scale` over `seconds`.
    static ScaleTo* create(double seconds, float scale) { return create(seconds, scale, scale); }
    /// Scales X to `scaleX` and Y to `scaleY` over `seconds`.
    static ScaleTo* create(double seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleTo* clone() const override { return create(getDuration(), to_.x, to_.y); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    ScaleTo(double seconds, const Vec2& scale) : ScaleBy(seconds, Vec2(1, 1)), to_(scale) {}

    Vec2 to_;
};

}  // namespace engine
