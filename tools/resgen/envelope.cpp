/*
 * Reads the envelope settings and works out loudness at a given moment, with level handling the
 * release and heldLevel the part before it.
 */
#include "tools/resgen/envelope.h"

#include <cmath>

#include "tools/resgen/json_view.h"

namespace resgen {
namespace {

// After one decay time the fall towards the sustain level is 99 % done.
constexpr double kDecaySteepness = 4.6;
constexpr double kMaxSeconds = 60;

}  // namespace

Envelope Envelope::read(const JsonView& value, Envelope defaults) {
    value.requireKeys({"attack", "decay", "sustain", "release"});
    Envelope e;
    e.attack = value.number("attack", defaults.attack);
    e.decay = value.number("decay", defaults.decay);
    e.sustain = value.number("sustain", defaults.sustain);
    e.release = value.number("release", defaults.release);
    for (double seconds : {e.attack, e.decay, e.release}) {
        if (seconds < 0 || seconds > kMaxSeconds) value.fail("envelope times are 0 to 60 s");
    }
    if (e.sustain < 0 || e.sustain > 1) value.at("sustain").fail("the sustain level is 0 to 1");
    return e;
}

double Envelope::heldLevel(double t) const {
    // With no attack this branch is skipped for t at or above 0, so nothing divides by zero.
    if (t < attack) return t / attack;
    if (decay <= 0) return sustain;
    return sustain + (1 - sustain) * std::exp(-kDecaySteepness * (t - attack) / decay);
}

double Envelope::level(double t, double held) const {
    if (t < 0) return 0;
    if (t < held) return heldLevel(t);
    if (release <= 0 || t >= held + release) return 0;
    // The release starts from the level reached, even mid-attack: attack 0.1, held 0.05 and
    // release 0.2 start it at 0.5, and 0.1 s later it is at 0.25.
    return heldLevel(held) * (1 - (t - held) / release);
}

}  // namespace resgen
