/*
 * Works out each colour from the one saved at the start and the progress t, not from the previous
 * update, so rounding errors do not add up.
 */
#include "engine/action/tint_by.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/scene/node.h"

namespace engine {
namespace {
constexpr float kFullChannel = 255;

std::uint8_t shiftedChannel(std::uint8_t start, int shift, float t) {
    const float value = static_cast<float>(start) + static_cast<float>(shift) * t;
    // Clamping comes before the narrowing cast, which would otherwise wrap: 200 shifted by 100 is
    // 250 at t = 0.5, and 300 at t = 1 becomes 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, kFullChannel)));
}
}  // namespace

TintBy* TintBy::create(double seconds, int red, int green, int blue) {
    return createAutoreleased<TintBy>(seconds, Shift{red, green, blue});
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    getTarget()->setColor({shiftedChannel(start_.r, shift_.r, t), shiftedChannel(start_.g, shift_.g, t),
                           shiftedChannel(start_.b, shift_.b, t)});
}

}  // namespace engine
