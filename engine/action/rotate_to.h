#pragma once

#include "engine/action/rotate_by.h"

namespace engine {

/// Turns the node to an angle the short way round. A half turn goes clockwise (+180), so rotating to 180
/// and then to 360 spins on the same way. It ends at start + turn, which shows the same as the angle given.
class RotateTo final : public RotateBy {
public:
    /// Turns to `degrees` (clockwise) over `seconds`.
    static RotateTo* create(double seconds, float degrees);
    /// The turn in degrees, in (-180, 180], that takes `fromDegrees` to `toDegrees`.
    static float shortestTurn(float fromDegrees, float toDegrees);
    void startWithTarget(Node* target) override;
    RotateTo* clone() const override { return create(getDuration(), to_); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    RotateTo(double seconds, float degrees) : RotateBy(seconds, 0), to_(degrees) {}

    float to_ = 0;
};

}  // namespace engine
