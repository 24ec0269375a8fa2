#pragma once

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

/// Puts the node at a position at once.
class Place final : public ActionInstant {
public:
    /// Puts the node at `position`, in its parent's space.
    static Place* create(const Vec2& position);
    void execute() override;
    Place* clone() const override { return create(position_); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    explicit Place(const Vec2& position) : position_(position) {}
    bool init() { return true; }

    Vec2 position_;
};

}  // namespace engine
