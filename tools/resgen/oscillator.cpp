/*
 * Produces a periodic sound sample by sample as a sum of partials, all of the same waveform, each
 * with its own frequency ratio and gain. Each partial's phase is kept between calls, so the
 * frequency may change from one sample to the next without a break in the wave. partials_ and
 * phases_ run in parallel and must have the same length.
 */
#include "tools/resgen/oscillator.h"

#include <cmath>
#include <map>

#include "tools/resgen/json_view.h"

namespace resgen {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;

/// The band-limiting correction for a jump in the waveform at phase 0 (PolyBLEP).
double blep(double phase, double step) {
    // The step is the phase covered by one sample, so only samples within one step of the jump are
    // corrected. With a step of 0.1, phase 0.05 gives t = 0.5 and -0.25, and phase 0.95 gives t =
    // -0.5 and 0.25.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

Oscillator Oscillator::read(const JsonView& layer) {
    static const std::map<std::string, Wave> kWaves = {
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square}, {"saw", Wave::Saw}};
    Oscillator oscillator;
    if (auto wave = layer.find("wave")) {
        auto found = kWaves.find(wave->asString());
        if (found == kWaves.end()) wave->fail("the wave is sine, triangle, square or saw");
        oscillator.wave_ = found->second;
    }
    if (auto partials = layer.find("partials")) {
        // A given list replaces the default single partial instead of adding to it.
        oscillator.partials_.clear();
        for (std::size_t i = 0; i < partials->size(); ++i) {
            const std::vector<double> p = partials->element(i).asNumbers(2);
            if (p[0] <= 0) partials->element(i).fail("a frequency ratio is above 0");
            oscillator.partials_.emplace_back(p[0], p[1]);
        }
        if (oscillator.partials_.empty()) partials->fail("no partials");
        oscillator.phases_.assign(oscillator.partials_.size(), 0.0);
    }
    return oscillator;
}

double Oscillator::shape(Wave wave, double phase, double step) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            // Rises from -1 at phase 0 to 1 at 0.5 and falls back; it has corners but no jumps, so
            // it needs no correction.
            return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::Square: {
            const double raw = phase < 0.5 ? 1.0 : -1.0;
            // The square jumps up at phase 0 and down at 0.5, so one correction is added and the
            // other, shifted by half a period, is subtracted.
            return raw + blep(phase, step) - blep(std::fmod(phase + 0.5, 1.0), step);
        }
        case Wave::Saw:
            // The saw drops from 1 to -1 at phase 0, hence the minus sign.
            return 2 * phase - 1 - blep(phase, step);
    }
    return 0;
}

double Oscillator::next(double frequency, double sampleRate) {
    double sum = 0;
    for (std::size_t i = 0; i < partials_.size(); ++i) {
        const double step = frequency * partials_[i].first / sampleRate;
        // Partials above the Nyquist frequency would fold back as noise.
        if (step < 0.5) sum += partials_[i].second * shape(wave_, phases_[i], step);
        // The phase moves on even while the partial is left out, so it is still in step when a
        // lower frequency brings it back.
        phases_[i] = std::fmod(phases_[i] + step, 1.0);
    }
    return sum;
}

}  // namespace resgen
