/*
 * Turns a fixed destination into the offset the base move needs, once the base start has recorded
 * the position.
 */
#include "engine/action/move_to.h"

namespace engine {

MoveTo* MoveTo::create(double seconds, const Vec2& position) {
    return createAutoreleased<MoveTo>(seconds, position);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    setDelta(end_ - getStart());
}

}  // namespace engine
