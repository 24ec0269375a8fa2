#pragma once

#include <string>
#include <utility>
#include <vector>

namespace resgen {

class JsonView;

/// One periodic voice: a waveform over a set of partials, band-limited at the corners so high notes stay
/// clean.
class Oscillator final {
public:
    enum class Wave { Sine, Triangle, Square, Saw };

    /// Reads "wave" and "partials" ([[frequency ratio, gain], ...]) of a layer.
    static Oscillator read(const JsonView& layer);
    /// The next sample for the given frequency (Hz) at the sample rate (Hz).
    double next(double frequency, double sampleRate);

private:
    static double shape(Wave wave, double phase, double step);

    Wave wave_ = Wave::Sine;
    std::vector<std::pair<double, double>> partials_ = {{1.0, 1.0}};
    std::vector<double> phases_ = {0.0};
};

}  // namespace resgen
