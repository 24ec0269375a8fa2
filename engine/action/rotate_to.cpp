/*
 * Converts a target angle into the signed turn the base rotation applies, once the start angle is
 * known.
 */
#include "engine/action/rotate_to.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kFullTurnDegrees = 360;
constexpr float kHalfTurnDegrees = 180;
}  // namespace

RotateTo* RotateTo::create(double seconds, float degrees) {
    return createAutoreleased<RotateTo>(seconds, degrees);
}

float RotateTo::shortestTurn(float fromDegrees, float toDegrees) {
    // fmod keeps the sign and stays within a full turn, so one correction is enough: 350 to 10
    // gives -340, then 20.
    float turn = std::fmod(toDegrees - fromDegrees, kFullTurnDegrees);
    if (turn > kHalfTurnDegrees) turn -= kFullTurnDegrees;
    if (turn <= -kHalfTurnDegrees) turn += kFullTurnDegrees;
    return turn;
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    setDelta(shortestTurn(getStart(), to_));
}

}  // namespace engine
