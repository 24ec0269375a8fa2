#pragma once

#include <functional>

#include "engine/action/action.h"
#include "engine/base/ref.h"

namespace testing_support {

/// An action of a given length that hands each update (node, t from 0 to 1) to a function.
class ProbeAction final : public engine::ActionInterval {
public:
    using Update = std::function<void(engine::Node* target, float t)>;

    /// Long enough never to end within a test.
    static constexpr double kEndlessSeconds = 1e9;

    static ProbeAction* create(double seconds, Update update) {
        return engine::createAutoreleased<ProbeAction>(seconds, std::move(update));
    }
    /// Calls `callback` once, when `seconds` have passed.
    static ProbeAction* after(double seconds, std::function<void(engine::Node*)> callback) {
        return create(seconds, [callback](engine::Node* target, float t) {
            if (t >= 1.0f) callback(target);
        });
    }

    ProbeAction(double seconds, Update update) : ActionInterval(seconds), update_(std::move(update)) {}
    bool init() { return true; }

    void update(float t) override { update_(getTarget(), t); }
    engine::Action* clone() const override { return create(getDuration(), update_); }

private:
    Update update_;
};

}  // namespace testing_support
