#pragma once

#include "engine/action/tint_by.h"

namespace engine {

/// Tints the node's own colour from its colour at the start to a target colour.
class TintTo final : public TintBy {
public:
    /// Tints to `color` over `seconds`.
    static TintTo* create(double seconds, const Color3B& color);
    void startWithTarget(Node* target) override;
    TintTo* clone() const override { return create(getDuration(), to_); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    TintTo(double seconds, const Color3B& color) : TintBy(seconds, Shift{}), to_(color) {}

    Color3B to_;
};

}  // namespace engine
