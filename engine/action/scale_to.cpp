/*
 * Reuses the base interpolation with a given end scale.
 */
#include "engine/action/scale_to.h"

namespace engine {

ScaleTo* ScaleTo::create(double seconds, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(seconds, Vec2(scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ScaleBy::startWithTarget(target);
    // Must follow the base start, which writes its own end.
    setEnd(to_);
}

}  // namespace engine
