#pragma once

#include "engine/action/action.h"

namespace engine {

/// Removes the node from its parent with cleanup, which stops every action of its subtree, this one included.
class RemoveSelf final : public ActionInstant {
public:
    /// A new, unstarted action.
    static RemoveSelf* create();
    void execute() override;
    RemoveSelf* clone() const override { return create(); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    RemoveSelf() = default;
    bool init() { return true; }
};

}  // namespace engine
