#include "engine/action/jump_by.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

JumpBy* JumpBy::create(double seconds, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(seconds, delta, height, jumps);
}

JumpBy::JumpBy(double seconds, const Vec2& delta, float height, int jumps)
    : ActionInterval(seconds), delta_(delta), height_(height), jumps_(jumps) {
    if (jumps_ < 0) {
        Log::warning("ACTION",
                     "a jump was given " + std::to_string(jumps) + " hops; it slides without hopping");
        jumps_ = 0;
    }
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    // Within each hop the lift is the parabola 4 h f (1 - f), 0 at both ends and h at the middle.
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float lift = 4 * height_ * hop * (1 - hop);
    getTarget()->setPosition(start_ + delta_ * t + Vec2(0, lift));
}

}  // namespace engine
