#pragma once

#include "engine/action/fade_to.h"

namespace engine {

/// Fades the node's opacity up to fully opaque (255).
class FadeIn final : public FadeTo {
public:
    /// Fades in over `seconds`.
    static FadeIn* create(double seconds);
    FadeIn* clone() const override { return create(getDuration()); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    explicit FadeIn(double seconds) : FadeTo(seconds, kOpaque) {}

    static constexpr std::uint8_t kOpaque = 255;
};

}  // namespace engine
