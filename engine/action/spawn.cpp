/*
 * Plays actions side by side on one node. Every part that has not ended gets the full time of the
 * step, and the spawn finishes in the step in which the last of them ends. Ended parts stay in the
 * list and are recognised by isDone().
 */
#include "engine/action/spawn.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {

Spawn* Spawn::create(const std::vector<Action*>& parts) {
    return createAutoreleased<Spawn>(parts);
}

Spawn::Spawn(const std::vector<Action*>& parts) {
    for (Action* part : parts) {
        if (part == nullptr) {
            Log::warning("ACTION", "Spawn given a null part; it is left out");
            continue;
        }
        parts_.emplace_back(part);
    }
}

void Spawn::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    for (const RefPtr<Action>& part : parts_) part->startWithTarget(target);
}

void Spawn::stop() {
    // Parts that ended earlier were already stopped in step(), so they get a second stop() here.
    for (const RefPtr<Action>& part : parts_) part->stop();
    ActionComposite::stop();
}

double Spawn::step(double seconds) {
    if (isDone()) return seconds;
    const unsigned run = getRun();
    // The spawn hands back what the part that ends last leaves over; parts that ended before are skipped.
    double left = seconds;
    // Stays true with no parts, so an empty spawn finishes at once and returns the whole step.
    bool allDone = true;
    for (const RefPtr<Action>& part : parts_) {
        if (part->isDone()) continue;
        const double partLeft = part->step(seconds);
        if (interrupted(run)) return 0;
        if (part->isDone()) {
            part->stop();
            // The smallest remainder belongs to the part that ran longest: parts of 0.2 and 0.5
            // seconds in a step of 0.6 leave 0.4 and 0.1, so 0.1 is returned.
            left = std::min(left, partLeft);
        } else {
            allDone = false;
        }
    }
    if (!allDone) return 0;
    finish();
    return left;
}

double Spawn::getDuration() const {
    double longest = 0;
    for (const RefPtr<Action>& part : parts_) {
        const double duration = part->getDuration();
        if (duration == kUnbounded) return kUnbounded;
        longest = std::max(longest, duration);
    }
    return longest;
}

Spawn* Spawn::clone() const {
    std::vector<Action*> copies;
    copies.reserve(parts_.size());
    for (const RefPtr<Action>& part : parts_) copies.push_back(part->clone());
    return create(copies);
}

}  // namespace engine
