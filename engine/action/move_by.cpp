/*
 * Records the node's position at start and places the node relative to it on every update.
 */
#include "engine/action/move_by.h"

#include "engine/scene/node.h"

namespace engine {

MoveBy* MoveBy::create(double seconds, const Vec2& delta) {
    return createAutoreleased<MoveBy>(seconds, delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Measured from the start, not the last position, so rounding errors do not add up.
    getTarget()->setPosition(start_ + delta_ * t);
}

}  // namespace engine
