#pragma once

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

/// Moves the node in a straight line by an offset from where it is when the action starts.
class MoveBy : public ActionInterval {
public:
    /// Moves by `delta` (parent space) over `seconds`.
    static MoveBy* create(double seconds, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override { return create(getDuration(), delta_); }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    MoveBy(double seconds, const Vec2& delta) : ActionInterval(seconds), delta_(delta) {}
    bool init() { return true; }
    const Vec2& getStart() const { return start_; }
    void setDelta(const Vec2& delta) { delta_ = delta; }

private:
    Vec2 start_;
    Vec2 delta_;
};

}  // namespace engine
