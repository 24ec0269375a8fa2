/*
 * Restarts an inner action whenever it finishes, carrying leftover time into the next round. It
 * has no end, so step() always reports no time left.
 */
#include "engine/action/repeat_forever.h"

#include "engine/base/log.h"

namespace engine {

RepeatForever* RepeatForever::create(Action* action) {
    if (action == nullptr) {
        Log::warning("ACTION", "RepeatForever given no action to repeat");
        return nullptr;
    }
    return createAutoreleased<RepeatForever>(action);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionComposite::stop();
}

double RepeatForever::step(double seconds) {
    const unsigned run = getRun();
    // A zero-length round uses up no time, so without this the loop would spin to its cap on every
    // step.
    const bool instantRounds = inner_->getDuration() == 0;
    double left = seconds;
    for (int round = 0; round < kMaxRoundsPerStep; ++round) {
        left = inner_->step(left);
        // Checked before the restart, so an interrupted run does not start the inner action again.
        if (interrupted(run) || !inner_->isDone()) return 0;
        inner_->stop();
        inner_->startWithTarget(getTarget());
        if (instantRounds) return 0;
    }
    // At the cap, the time still left is dropped.
    return 0;
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

}  // namespace engine
