/*
 * Sums samples as doubles, so overlapping sounds may pass -1..1 while mixing; scaling and clipping
 * wait until finish, which leaves the buffer itself unchanged.
 */
#include "tools/resgen/mix_buffer.h"

#include <cmath>

namespace resgen {

MixBuffer::MixBuffer(std::size_t length, bool loop)
    : samples_(length, 0.0), fixed_(length > 0), loop_(loop) {}

void MixBuffer::add(std::size_t index, double value) {
    if (fixed_ && index >= samples_.size()) {
        if (!loop_) return;
        // In a loop of 4 samples, index 5 lands on sample 1.
        index %= samples_.size();
    }
    if (index >= samples_.size()) samples_.resize(index + 1, 0.0);
    samples_[index] += value;
}

std::vector<float> MixBuffer::finish(double peak) const {
    double loudest = 0;
    for (double s : samples_) loudest = std::fmax(loudest, std::fabs(s));
    // A mix whose loudest sample is 2.0 gets a gain of 0.25 for a peak of 0.5. Silence or a peak
    // of 0 keeps the gain at 1, which also avoids a division by zero.
    const double gain = peak > 0 && loudest > 0 ? peak / loudest : 1.0;
    std::vector<float> out;
    out.reserve(samples_.size());
    for (double s : samples_) out.push_back(static_cast<float>(std::fmax(-1.0, std::fmin(1.0, s * gain))));
    return out;
}

}  // namespace resgen
