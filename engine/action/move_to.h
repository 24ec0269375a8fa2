#pragma once

#include "engine/action/move_by.h"

namespace engine {

/// Moves the node in a straight line to a position.
class MoveTo final : public MoveBy {
public:
    /// Moves to `position` (parent space) over `seconds`.
    static MoveTo* create(double seconds, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override { return create(getDuration(), end_); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    MoveTo(double seconds, const Vec2& position) : MoveBy(seconds, Vec2()), end_(position) {}

    Vec2 end_;
};

}  // namespace engine
