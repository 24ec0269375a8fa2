#pragma once

#include "engine/action/action.h"

namespace engine {

/// An action that steps other actions. A part's callback may stop it (by removing the node) or even stop and
/// run it again; each run is numbered so the composite notices and does not step on with stale state.
class ActionComposite : public Action {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }

protected:
    ActionComposite() = default;
    /// The number of the current run, to hold while stepping parts.
    unsigned getRun() const { return run_; }
    /// Whether the run numbered `run` was stopped or replaced by a new run since.
    bool interrupted(unsigned run) const { return run != run_ || !isRunning(); }
    void finish() { done_ = true; }

private:
    unsigned run_ = 0;
    bool done_ = false;
};

}  // namespace engine
