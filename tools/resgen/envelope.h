#pragma once

namespace resgen {

class JsonView;

/// The loudness shape of one sound: a linear rise, a fall towards the sustain level, a linear release
/// once the sound is let go. Times in seconds, levels 0-1.
struct Envelope {
    double attack = 0.005;
    double decay = 0;
    double sustain = 1;
    double release = 0.02;

    /// Reads {"attack", "decay", "sustain", "release"}, keeping these values where a key is absent.
    static Envelope read(const JsonView& value, Envelope defaults);
    /// The level t seconds after the start of a sound held for `held` seconds.
    double level(double t, double held) const;
    /// How long a sound held for `held` seconds is heard, release included.
    double span(double held) const { return held + release; }

private:
    double heldLevel(double t) const;
};

}  // namespace resgen
