/*
 * Plays actions back to back on one node. The parts share a cursor, current_, and a flag telling
 * whether the part under it has started. A step gives its time to the current part and passes what
 * is left to the next, so one step can end several parts. With parts of 0.2 and 0.3 seconds, a
 * step of 0.6 runs both and returns 0.1.
 */
#include "engine/action/sequence.h"

#include "engine/base/log.h"

namespace engine {

Sequence* Sequence::create(const std::vector<Action*>& parts) {
    return createAutoreleased<Sequence>(parts);
}

Sequence::Sequence(const std::vector<Action*>& parts) {
    for (Action* part : parts) {
        if (part == nullptr) {
            Log::warning("ACTION", "Sequence given a null part; it is left out");
            continue;
        }
        parts_.emplace_back(part);
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // A part not yet reached was never started, and one that ended was already stopped by step().
    if (currentStarted_ && current_ < parts_.size()) parts_[current_]->stop();
    ActionComposite::stop();
}

double Sequence::step(double seconds) {
    if (isDone()) return seconds;
    const unsigned run = getRun();
    double left = seconds;
    while (current_ < parts_.size()) {
        Action* part = parts_[current_].get();
        // A part starts only when reached, so it reads the node as the parts before it left it.
        if (!currentStarted_) {
            part->startWithTarget(getTarget());
            currentStarted_ = true;
        }
        left = part->step(left);
        // A callback inside the part may have stopped this sequence, so the cursor must not move
        // on then.
        if (interrupted(run) || !part->isDone()) return 0;
        part->stop();
        ++current_;
        currentStarted_ = false;
    }
    finish();
    return left;
}

double Sequence::getDuration() const {
    double total = 0;
    for (const RefPtr<Action>& part : parts_) {
        const double duration = part->getDuration();
        if (duration == kUnbounded) return kUnbounded;
        total += duration;
    }
    return total;
}

Sequence* Sequence::clone() const {
    std::vector<Action*> copies;
    copies.reserve(parts_.size());
    // Cloned parts keep the two sequences from stepping the same action objects.
    for (const RefPtr<Action>& part : parts_) copies.push_back(part->clone());
    return create(copies);
}

}  // namespace engine
