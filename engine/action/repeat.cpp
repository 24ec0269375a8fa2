/*
 * Runs an inner action for a counted number of rounds. Starting resets the count and starts the
 * first round; step() then passes time through the rounds and returns what the last one left.
 */
#include "engine/action/repeat.h"

#include "engine/base/log.h"

namespace engine {

Repeat* Repeat::create(Action* action, unsigned times) {
    if (action == nullptr) {
        Log::warning("ACTION", "Repeat given no action to repeat");
        return nullptr;
    }
    return createAutoreleased<Repeat>(action, times);
}

void Repeat::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    completed_ = 0;
    // With zero times the inner action is not started, and step() finishes without touching it.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    inner_->stop();
    ActionComposite::stop();
}

double Repeat::step(double seconds) {
    if (isDone()) return seconds;
    const unsigned run = getRun();
    double left = seconds;
    while (completed_ < times_) {
        // With a 1 s inner interval and 3 times, a 2.5 s step completes two rounds and gives the
        // third 0.5 s.
        left = inner_->step(left);
        if (interrupted(run) || !inner_->isDone()) return 0;
        inner_->stop();
        // The last round is not followed by a restart.
        if (++completed_ < times_) inner_->startWithTarget(getTarget());
    }
    finish();
    return left;
}

double Repeat::getDuration() const {
    if (times_ == 0) return 0;
    const double inner = inner_->getDuration();
    return inner == kUnbounded ? kUnbounded : inner * times_;
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

}  // namespace engine
