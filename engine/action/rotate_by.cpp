/*
 * Records the node's rotation at start and sets each later angle from it.
 */
#include "engine/action/rotate_by.h"

#include "engine/scene/node.h"

namespace engine {

RotateBy* RotateBy::create(double seconds, float degrees) {
    return createAutoreleased<RotateBy>(seconds, degrees);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // Progress beyond 1 from an overshooting ease turns past the end.
    getTarget()->setRotation(start_ + delta_ * t);
}

}  // namespace engine
