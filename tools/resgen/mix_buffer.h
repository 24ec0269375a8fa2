#pragma once

#include <cstddef>
#include <vector>

namespace resgen {

/// Samples being mixed. A looping buffer has a fixed length and folds whatever runs past its end back to the
/// start, so a loop joins without a click; otherwise it grows to fit.
class MixBuffer final {
public:
    /// A buffer of `length` samples (0: grows as needed); `loop` folds overflow to the start.
    MixBuffer(std::size_t length, bool loop);

    /// Adds a value to one sample; beyond a fixed, non-looping length it is dropped.
    void add(std::size_t index, double value);
    /// Scales to the given peak (nothing when silent) and hands out the samples as floats.
    std::vector<float> finish(double peak) const;
    /// Samples held so far.
    std::size_t size() const { return samples_.size(); }

private:
    std::vector<double> samples_;
    bool fixed_ = false;
    bool loop_ = false;
};

}  // namespace resgen
