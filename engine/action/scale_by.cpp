/*
 * Fixes the start and end scales when the action starts, then interpolates between them.
 */
#include "engine/action/scale_by.h"

#include "engine/scene/node.h"

namespace engine {

ScaleBy* ScaleBy::create(double seconds, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(seconds, Vec2(factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = Vec2(target->getScaleX(), target->getScaleY());
    // A scale of (2, 1) with factors (0.5, 3) ends at (1, 3).
    end_ = Vec2(start_.x * factor_.x, start_.y * factor_.y);
}

void ScaleBy::update(float t) {
    const Vec2 scale = start_ + (end_ - start_) * t;
    getTarget()->setScale(scale.x, scale.y);
}

}  // namespace engine
