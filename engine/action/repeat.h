#pragma once

#include "engine/action/action_composite.h"
#include "engine/base/ref_ptr.h"

namespace engine {

/// Runs an action a number of times; each new round starts in the same frame with the time the last one
/// left over.
class Repeat final : public ActionComposite {
public:
    /// Runs `action` `times` times (0: done at the first step); null when `action` is null.
    static Repeat* create(Action* action, unsigned times);

    void startWithTarget(Node* target) override;
    /// Stops the inner action, then the repeat.
    void stop() override;
    double step(double seconds) override;
    /// The inner duration times the count, in seconds; kUnbounded when the inner action never ends.
    double getDuration() const override;
    Repeat* clone() const override;
    /// Rounds finished in the current run.
    unsigned getCompletedRounds() const { return completed_; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    Repeat(Action* action, unsigned times) : inner_(action), times_(times) {}
    bool init() { return true; }

    RefPtr<Action> inner_;
    unsigned times_ = 0;
    unsigned completed_ = 0;
};

}  // namespace engine
