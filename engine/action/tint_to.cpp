/*
 * Reuses TintBy by turning the target colour into a shift at each start.
 */
#include "engine/action/tint_to.h"

namespace engine {

TintTo* TintTo::create(double seconds, const Color3B& color) {
    return createAutoreleased<TintTo>(seconds, color);
}

void TintTo::startWithTarget(Node* target) {
    // Must come first, as it saves the colour that getStart() returns.
    TintBy::startWithTarget(target);
    const Color3B& from = getStart();
    setShift({to_.r - from.r, to_.g - from.g, to_.b - from.b});
}

}  // namespace engine
