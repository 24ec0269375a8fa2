#include "engine/app/scheduler.h"

#include <algorithm>

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace engine {
namespace {
constexpr unsigned kForever = 0xffffffffu;
constexpr double kTimeEpsilonSeconds = 1e-9;
}  // namespace

void Scheduler::schedule(const Callback& callback, Node* target, double intervalSeconds, unsigned repeat,
                         double delaySeconds, bool paused, const std::string& key) {
    unschedule(key, target);
    Timer timer;
    timer.callback = callback;
    timer.target = target;
    timer.key = key;
    timer.interval = std::max(0.0, intervalSeconds);
    timer.delay = std::max(0.0, delaySeconds);
    timer.remaining = repeat;
    timer.paused = paused;
    timer.pass = updating_ ? pass_ : (framePending_ ? pass_ + 1 : 0);
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    for (Timer& timer : timers_) {
        if (timer.target == target && timer.key == key) timer.removed = true;
    }
    // Erasing during an update would shift the indices that update() and tick() are using.
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (Timer& timer : timers_) {
        if (timer.target == target) timer.removed = true;
    }
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (Timer& timer : timers_) timer.removed = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) {
        return !timer.removed && timer.target == target && timer.key == key;
    });
}

void Scheduler::pauseTarget(const Node* target) {
    for (Timer& timer : timers_) {
        if (timer.target == target) timer.paused = true;
    }
}

void Scheduler::resumeTarget(const Node* target) {
    for (Timer& timer : timers_) {
        if (timer.target == target) timer.paused = false;
    }
}

void Scheduler::update(double seconds) {
    ++pass_;
    updating_ = true;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].removed || timers_[i].paused || timers_[i].pass == pass_) continue;
        tick(i, seconds);
    }
    updating_ = false;
    framePending_ = false;
    compact();
}

// Fires the timer once for every period that has passed. Callbacks may add or remove timers, so the timer
// is looked up by index again after each call.
void Scheduler::tick(std::size_t index, double seconds) {
    timers_[index].elapsed += seconds;
    for (;;) {
        Timer& timer = timers_[index];
        if (timer.removed || timer.paused) return;
        // The delay replaces the first interval. With a delay of 0.5 and an interval of 1, a step
        // of 2.6 fires three times and keeps 0.1.
        const double due = timer.started || timer.delay <= 0 ? timer.interval : timer.delay;
        if (due <= 0) {
            // An interval of 0 fires once with all the time gathered, as no number of periods
            // could use it up.
            const double elapsed = timer.elapsed;
            timer.elapsed = 0;
            timer.started = true;
            fire(index, elapsed);
            return;
        }
        if (timer.elapsed + kTimeEpsilonSeconds < due) return;
        // The epsilon lets a timer fire slightly early, which could leave a tiny negative
        // remainder.
        timer.elapsed = std::max(0.0, timer.elapsed - due);
        timer.started = true;
        const bool oncePerStep = timer.interval <= 0;
        fire(index, due);
        if (oncePerStep) return;  // the step that ends its delay is its first step
    }
}

void Scheduler::fire(std::size_t index, double elapsedSeconds) {
    Timer& timer = timers_[index];
    // With a repeat of 2 the count goes 2, 1, 0, so the timer fires three times. It is marked
    // before the last call, so isScheduled() is already false inside the callback.
    if (timer.remaining == 0) {
        timer.removed = true;
    } else if (timer.remaining != kForever) {
        --timer.remaining;
    }
    // Copied because the callback may schedule another timer, and growing the list would move the
    // function while it runs.
    const Callback callback = timer.callback;
    const RefPtr<Node> keep(timer.target);  // a callback may remove its own node
    callback(elapsedSeconds);
}

void Scheduler::compact() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }),
                  timers_.end());
}

}  // namespace engine
