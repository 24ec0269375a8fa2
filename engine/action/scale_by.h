#pragma once

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

/// Multiplies the node's X and Y scale, as they are when the action starts, by factors.
class ScaleBy : public ActionInterval {
public:
    /// Multiplies both scales by `factor` over `seconds`.
    static ScaleBy* create(double seconds, float factor) { return create(seconds, factor, factor); }
    /// Multiplies the X scale by `factorX` and the Y scale by `factorY` over `seconds`.
    static ScaleBy* create(double seconds, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override { return create(getDuration(), factor_.x, factor_.y); }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    /// Scales are kept as (X scale, Y scale) pairs.
    ScaleBy(double seconds, const Vec2& factor) : ActionInterval(seconds), factor_(factor) {}
    bool init() { return true; }
    void setEnd(const Vec2& scale) { end_ = scale; }

private:
    Vec2 factor_;
    Vec2 start_;
    Vec2 end_;
};

}  // namespace engine
