/*
 * Reaches a fixed position by handing the base jump an offset worked out at each start.
 */
#include "engine/action/jump_to.h"

namespace engine {

JumpTo* JumpTo::create(double seconds, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(seconds, position, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Needs the start position that the base call has just recorded.
    setDelta(end_ - getStart());
}

}  // namespace engine
