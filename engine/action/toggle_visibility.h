#pragma once

#include "engine/action/action.h"

namespace engine {

/// Flips the node between shown and hidden.
class ToggleVisibility final : public ActionInstant {
public:
    /// A new, unstarted action.
    static ToggleVisibility* create();
    void execute() override;
    ToggleVisibility* clone() const override { return create(); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    ToggleVisibility() = default;
    bool init() { return true; }
};

}  // namespace engine
