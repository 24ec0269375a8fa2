/*
 * Keeps the target and the clock behind every action. Starting binds the node and resets progress,
 * stepping advances it and hands back unused time, and stopping only forgets the node.
 */
#include "engine/action/action.h"

#include <algorithm>

namespace engine {
namespace {
// Times within this of an end count as reaching it, so sums of 1/60 s land on round delays.
constexpr double kTimeEpsilonSeconds = 1e-9;
}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

ActionInterval::ActionInterval(double durationSeconds) {
    setDuration(durationSeconds);
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

double ActionInterval::step(double seconds) {
    if (done_) return seconds;
    elapsed_ += seconds;
    if (elapsed_ + kTimeEpsilonSeconds >= duration_) {
        // With a duration of 1 s, 0.9 s elapsed and a step of 0.25 s, 0.15 s is handed back. A
        // zero duration ends here too, never reaching the division below.
        const double leftover = std::max(0.0, elapsed_ - duration_);
        elapsed_ = duration_;
        done_ = true;
        update(1.0f);
        return leftover;
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

double ActionInstant::step(double seconds) {
    if (done_) return seconds;
    done_ = true;
    execute();
    return seconds;
}

}  // namespace engine
