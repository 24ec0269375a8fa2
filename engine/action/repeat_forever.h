#pragma once

#include "engine/action/action_composite.h"
#include "engine/base/ref_ptr.h"

namespace engine {

/// Runs an action again and again until stopped; each round starts with the time the last one left over.
/// A round of zero length runs once a step, and no step runs more than kMaxRoundsPerStep rounds.
class RepeatForever final : public ActionComposite {
public:
    /// Bounds the work of one step when the inner action is very short.
    static constexpr int kMaxRoundsPerStep = 1000;

    /// Runs `action` for ever; null when `action` is null.
    static RepeatForever* create(Action* action);

    void startWithTarget(Node* target) override;
    /// Stops the inner action, then the repeat.
    void stop() override;
    double step(double seconds) override;
    bool isDone() const override { return false; }
    double getDuration() const override { return kUnbounded; }
    RepeatForever* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    explicit RepeatForever(Action* action) : inner_(action) {}
    bool init() { return true; }

    RefPtr<Action> inner_;
};

}  // namespace engine
