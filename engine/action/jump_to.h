#pragma once

#include "engine/action/jump_by.h"

namespace engine {

/// Hops the node along parabolas to a position; jumping to where it is hops in place.
class JumpTo final : public JumpBy {
public:
    /// Moves to `position` (parent space) over `seconds` in `jumps` hops `height` units high.
    static JumpTo* create(double seconds, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override { return create(getDuration(), end_, getHeight(), getJumps()); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    JumpTo(double seconds, const Vec2& position, float height, int jumps)
        : JumpBy(seconds, Vec2(), height, jumps), end_(position) {}

    Vec2 end_;
};

}  // namespace engine
