#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {

/// A node property a timeline track animates.
enum class TimelineProperty { Position, Scale, Rotation, Skew, Opacity, Color, Visible, Picture };

/// How a track's value moves from one key to the next.
enum class TimelineEase { Linear, In, Out, InOut, Constant };

/// A track's value: up to three numbers (x, y; a number; r, g, b; 0 or 1 for visible) or a picture.
struct TimelineValue {
    std::array<float, 3> numbers{};
    std::string picture;
};

/// One key frame of a track.
struct TimelineKey {
    int frame = 0;
    TimelineValue value;
    TimelineEase ease = TimelineEase::Linear;
};

/// The keys of one property of one node, the node given by child indices from the root.
struct TimelineTrack {
    std::vector<int> path;      ///< indices into the file's children arrays
    std::vector<int> treePath;  ///< the same node by index in a built tree's child order (z, then file order)
    std::string pathText;       ///< the path as written in the file, "0/2"
    std::string nodeName;       ///< the node's name in the file, checked when the track finds its node
    std::string where;          ///< the node's path by names, for log lines
    TimelineProperty property = TimelineProperty::Position;
    std::vector<TimelineKey> keys;  ///< at least one, frames increasing
};

/// A node file's timeline as read.
struct TimelineDescription {
    int frames = 0;  ///< length; the last frame
    std::vector<TimelineTrack> tracks;
};

/// Facts about a property that reading and sampling need.
struct TimelinePropertyTraits {
    const char* name;
    int components;  ///< numbers in a value; 0 for a picture
    bool rounded;    ///< tweened values are rounded to integers
    bool held;       ///< never tweened: each key lasts until the next
};

/// The traits of a property.
const TimelinePropertyTraits& getTimelinePropertyTraits(TimelineProperty property);

/// The track's value at a frame (fractions allowed): keys exact, eased between them, ends held.
TimelineValue sampleTimelineTrack(const TimelineTrack& track, double frame);

}  // namespace engine
