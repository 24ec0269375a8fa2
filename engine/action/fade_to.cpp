#include "engine/action/fade_to.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {
namespace {
constexpr float kOpaque = 255;
}  // namespace

FadeTo* FadeTo::create(double seconds, std::uint8_t opacity) {
    return createAutoreleased<FadeTo>(seconds, opacity);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // Eased progress may overshoot, so the value is clamped as well as rounded.
    const float value =
        static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    getTarget()->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, kOpaque))));
}

}  // namespace engine
