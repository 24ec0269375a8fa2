/*
 * Plays a node file's timeline on a live node tree. startWithTarget resolves each track's index
 * path to a node once, and step then turns elapsed seconds into a frame position and has show
 * sample the tracks and set the values through kApply. nodes_ runs parallel to the timeline's
 * tracks, with null for a track to skip, so the two must stay in the same order. The goto methods
 * may be called before or during a run, as they reset the frame state and leave the nodes alone.
 */
#include "engine/nodefile/action_timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

constexpr const char* kSubsystem = "NODEFILE";
// Frame positions this close to a whole frame are that frame, so sums of 1/60 s land on keys exactly.
constexpr double kFrameEpsilon = 1e-6;

// The cast holds because findNodes leaves null for a picture track whose node is not a Sprite.
// Comparing names first avoids setting the same texture again on each step between two keys.
void setPicture(Node& node, const TimelineValue& value) {
    auto& sprite = static_cast<Sprite&>(node);
    if (sprite.getPictureName() != value.picture) sprite.setTexture(value.picture);
}

using Apply = void (*)(Node&, const TimelineValue&);

// Indexed by TimelineProperty.
const Apply kApply[] = {
    [](Node& n, const TimelineValue& v) { n.setPosition(v.numbers[0], v.numbers[1]); },
    [](Node& n, const TimelineValue& v) { n.setScale(v.numbers[0], v.numbers[1]); },
    [](Node& n, const TimelineValue& v) { n.setRotation(v.numbers[0]); },
    [](Node& n, const TimelineValue& v) {
        n.setRotationSkewX(v.numbers[0]);
        n.setRotationSkewY(v.numbers[1]);
    },
    [](Node& n, const TimelineValue& v) { n.setOpacity(static_cast<std::uint8_t>(v.numbers[0])); },
    [](Node& n, const TimelineValue& v) {
        // The casts drop fractions, so a channel sampled at 127.9 is set as 127.
        n.setColor({static_cast<std::uint8_t>(v.numbers[0]), static_cast<std::uint8_t>(v.numbers[1]),
                    static_cast<std::uint8_t>(v.numbers[2])});
    },
    [](Node& n, const TimelineValue& v) { n.setVisible(v.numbers[0] != 0); },
    setPicture,
};

std::string describe(std::size_t index, const TimelineTrack& track) {
    return track.where + ": timeline tracks[" + std::to_string(index) + "] (" +
           getTimelinePropertyTraits(track.property).name + ")";
}

}  // namespace

ActionTimeline* ActionTimeline::create(std::shared_ptr<const TimelineDescription> timeline,
                                       const std::string& file) {
    if (timeline == nullptr) return nullptr;
    return createAutoreleased<ActionTimeline>(std::move(timeline), file);
}

ActionTimeline::ActionTimeline(std::shared_ptr<const TimelineDescription> timeline, std::string file)
    : timeline_(std::move(timeline)), file_(std::move(file)) {}

// The copy starts at the start frame even when this action is halfway through, and it holds no
// nodes until it is started itself.
ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create(timeline_, file_);
    if (copy == nullptr) return nullptr;
    copy->frame_ = startFrame_;
    copy->startFrame_ = startFrame_;
    copy->loop_ = loop_;
    copy->playing_ = playing_;
    return copy;
}

int ActionTimeline::clampFrame(int frame) const {
    const int clamped = std::clamp(frame, 0, timeline_->frames);
    if (clamped != frame) {
        Log::warning(kSubsystem, "[" + file_ + "]: timeline: frame " + std::to_string(frame) +
                                     " is outside 0.." + std::to_string(timeline_->frames) + "; using " +
                                     std::to_string(clamped));
    }
    return clamped;
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) {
    startFrame_ = clampFrame(startFrame);
    frame_ = startFrame_;
    loop_ = loop;
    playing_ = true;
    done_ = false;
    // Before a start nodes_ is empty and startWithTarget will show the frame, so only a running
    // action needs its nodes updated here.
    if (isRunning()) show();
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    startFrame_ = clampFrame(frame);
    frame_ = startFrame_;
    playing_ = false;
    done_ = false;
    if (isRunning()) show();
}

int ActionTimeline::getCurrentFrame() const {
    // A sum that ends at 11.9999999 reads as frame 12, not 11.
    return static_cast<int>(std::floor(frame_ + kFrameEpsilon));
}

double ActionTimeline::getDuration() const {
    if (loop_ || !playing_) return kUnbounded;
    // With 90 frames and start frame 30, this gives 60 / 60 = 1 second.
    return static_cast<double>(timeline_->frames - startFrame_) / kFramesPerSecond;
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    findNodes(target);
    frame_ = startFrame_;
    done_ = false;
    show();
}

void ActionTimeline::stop() {
    nodes_.clear();
    Action::stop();
}

// Returns the seconds left over after the end: all of them once done, none while paused or
// looping.
double ActionTimeline::step(double seconds) {
    if (done_) return seconds;
    if (!playing_) return 0;
    const double last = timeline_->frames;
    frame_ += seconds * kFramesPerSecond;
    // Snapping removes the rounding error of many small additions, which could otherwise leave the
    // position just short of a key or of the last frame.
    const double whole = std::round(frame_);
    if (std::abs(frame_ - whole) < kFrameEpsilon) frame_ = whole;
    double leftover = 0;
    if (frame_ >= last) {
        const double span = last - startFrame_;
        if (loop_ && span > 0) {
            // With start frame 10 and last frame 40, position 45 wraps to 10 + fmod(35, 30) = 15.
            frame_ = startFrame_ + std::fmod(frame_ - startFrame_, span);
        } else {
            // Played once to frame 40, a position of 43 leaves 3 / 60 = 0.05 seconds. A loop that
            // starts on the last frame has no span to wrap in, so it holds that frame and is never
            // done.
            leftover = loop_ ? 0 : (frame_ - last) / kFramesPerSecond;
            frame_ = last;
            done_ = !loop_;
        }
    }
    show();
    return leftover;
}

void ActionTimeline::findNodes(Node* target) {
    nodes_.clear();
    for (std::size_t i = 0; i < timeline_->tracks.size(); ++i) {
        const TimelineTrack& track = timeline_->tracks[i];
        Node* node = target;
        for (int index : track.treePath) {
            const std::vector<Node*>& children = node->getChildren();
            // A negative index becomes a huge unsigned number in the cast and so fails the bounds
            // test as well.
            node = static_cast<std::size_t>(index) < children.size() ? children[index] : nullptr;
            if (node == nullptr) break;
        }
        // The root is the target itself, which code may rename; below it the name guards against a tree
        // that is not the file's.
        const bool matches =
            node != nullptr && (track.treePath.empty() || node->getName() == track.nodeName) &&
            (track.property != TimelineProperty::Picture || dynamic_cast<Sprite*>(node) != nullptr);
        if (!matches) {
            Log::warning(kSubsystem, "[" + file_ + "]: " + describe(i, track) +
                                         ": the tree it runs on has no such " +
                                         (track.property == TimelineProperty::Picture ? "sprite" : "node") +
                                         " at \"" + track.pathText + "\"; the track is skipped");
            node = nullptr;
        }
        // A skipped track still adds its null entry, since show pairs nodes_[i] with tracks[i].
        nodes_.emplace_back(node);
    }
}

void ActionTimeline::show() {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i] == nullptr) continue;
        const TimelineTrack& track = timeline_->tracks[i];
        kApply[static_cast<int>(track.property)](*nodes_[i], sampleTimelineTrack(track, frame_));
    }
}

}  // namespace engine
