#pragma once

#include "engine/action/action.h"

namespace engine {

/// Makes the node visible.
class Show final : public ActionInstant {
public:
    /// A new, unstarted action.
    static Show* create();
    void execute() override;
    Show* clone() const override { return create(); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    Show() = default;
    bool init() { return true; }
};

}  // namespace engine
