#pragma once

#include "engine/action/action.h"

namespace engine {

/// Turns the node by an angle from its rotation when the action starts; positive is clockwise.
class RotateBy : public ActionInterval {
public:
    /// Turns by `degrees` (clockwise) over `seconds`.
    static RotateBy* create(double seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override { return create(getDuration(), delta_); }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    RotateBy(double seconds, float degrees) : ActionInterval(seconds), delta_(degrees) {}
    bool init() { return true; }
    float getStart() const { return start_; }
    void setDelta(float degrees) { delta_ = degrees; }

private:
    float start_ = 0;
    float delta_ = 0;
};

}  // namespace engine
