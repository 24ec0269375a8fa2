#pragma once

#include <functional>
#include <utility>

#include "engine/action/action.h"

namespace engine {

/// Calls a function at its point in a sequence; it is never called once the node's actions are stopped.
class CallFunc final : public ActionInstant {
public:
    using Callback = std::function<void()>;

    /// An action that calls `callback` once when reached; an empty callback is logged and does nothing.
    static CallFunc* create(Callback callback);
    /// Calls the function; the action stays alive through the call even if the callback stops it.
    void execute() override;
    CallFunc* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    explicit CallFunc(Callback callback) : callback_(std::move(callback)) {}
    bool init() { return true; }

    Callback callback_;
};

}  // namespace engine
