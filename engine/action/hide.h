#pragma once

#include "engine/action/action.h"

namespace engine {

/// Hides the node; its actions go on.
class Hide final : public ActionInstant {
public:
    /// A new, unstarted action.
    static Hide* create();
    void execute() override;
    Hide* clone() const override { return create(); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    Hide() = default;
    bool init() { return true; }
};

}  // namespace engine
