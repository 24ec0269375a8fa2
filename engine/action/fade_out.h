#pragma once

#include "engine/action/fade_to.h"

namespace engine {

/// Fades the node's opacity down to fully transparent (0).
class FadeOut final : public FadeTo {
public:
    /// Fades out over `seconds`.
    static FadeOut* create(double seconds);
    FadeOut* clone() const override { return create(getDuration()); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    explicit FadeOut(double seconds) : FadeTo(seconds, kTransparent) {}

    static constexpr std::uint8_t kTransparent = 0;
};

}  // namespace engine
