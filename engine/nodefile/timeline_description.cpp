/*
 * Samples a keyed track at a frame by finding the keys on either side and blending their numbers.
 * The traits and easing tables are indexed by casting an enum, so their rows must keep the order
 * of `TimelineProperty` and `TimelineEase`.
 */
#include "engine/nodefile/timeline_description.h"

#include <algorithm>
#include <cmath>

#include "engine/action/easing.h"

namespace engine {
namespace {

constexpr TimelinePropertyTraits kTraits[] = {
    {"position", 2, false, false}, {"scale", 2, false, false},  {"rotation", 1, false, false},
    {"skew", 2, false, false},     {"opacity", 1, true, false}, {"color", 3, true, false},
    {"visible", 1, false, true},   {"picture", 0, false, true},
};

// Indexed by TimelineEase; a constant key stays on its own value until the next key.
using Ease = float (*)(float);
const Ease kEases[] = {
    easing::linear, easing::sineIn, easing::sineOut, easing::sineInOut, [](float) { return 0.0f; },
};

}  // namespace

const TimelinePropertyTraits& getTimelinePropertyTraits(TimelineProperty property) {
    return kTraits[static_cast<int>(property)];
}

TimelineValue sampleTimelineTrack(const TimelineTrack& track, double frame) {
    const std::vector<TimelineKey>& keys = track.keys;
    // Finds the first key strictly after `frame`, so a frame exactly on a key starts from that
    // key. The keys must be sorted and not empty.
    const auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                       [](double f, const TimelineKey& key) { return f < key.frame; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const TimelineKey& from = *(next - 1);
    const TimelinePropertyTraits& traits = getTimelinePropertyTraits(track.property);
    if (traits.held) return from.value;

    // The divisor is positive, as `next` lies after `frame` and `from` does not. With linear keys
    // 10 and 20 holding 100 and 200, frame 15 gives 0.5 and so 150.
    const double linear = (frame - from.frame) / (next->frame - from.frame);
    const double t = kEases[static_cast<int>(from.ease)](static_cast<float>(linear));
    TimelineValue value;
    for (int i = 0; i < traits.components; ++i) {
        const double a = from.value.numbers[i];
        const double mixed = a + (next->value.numbers[i] - a) * t;
        value.numbers[i] = static_cast<float>(traits.rounded ? std::round(mixed) : mixed);
    }
    return value;
}

}  // namespace engine
