#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/ref_ptr.h"
#include "engine/nodefile/timeline_description.h"

namespace engine {

class Node;

/// A node file's timeline as an action: run on the root of a tree read from the same file, it sets the keyed
/// properties of that tree's nodes frame by frame. Unless told otherwise it plays once from frame 0.
class ActionTimeline final : public Action {
public:
    /// Frames a second of every timeline.
    static constexpr int kFramesPerSecond = 60;

    /// A timeline playing `timeline` once from frame 0; `file` names it in log lines.
    static ActionTimeline* create(std::shared_ptr<const TimelineDescription> timeline,
                                  const std::string& file);

    /// Plays from `startFrame` to the last frame, then holds it and is done, or (looping) goes round from
    /// `startFrame` again for ever.
    void gotoFrameAndPlay(int startFrame, bool loop);
    /// Shows `frame` and stays on it.
    void gotoFrameAndPause(int frame);
    /// The frame shown now (whole frames).
    int getCurrentFrame() const;
    /// The timeline's length in frames, which is also its last frame.
    int getDurationInFrames() const { return timeline_->frames; }
    bool isLooping() const { return loop_; }
    bool isPlaying() const { return playing_; }

    /// Finds the tracks' nodes below `target` by their index paths and shows the start frame.
    void startWithTarget(Node* target) override;
    /// Lets go of the nodes; they keep the look of the last frame shown.
    void stop() override;
    double step(double seconds) override;
    bool isDone() const override { return done_; }
    ActionTimeline* clone() const override;
    /// Seconds from the start frame to the end when played once; kUnbounded when looping or paused.
    double getDuration() const override;

private:
    ActionTimeline(std::shared_ptr<const TimelineDescription> timeline, std::string file);
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    bool init() { return true; }

    int clampFrame(int frame) const;
    void findNodes(Node* target);
    void show();

    std::shared_ptr<const TimelineDescription> timeline_;
    std::string file_;
    std::vector<RefPtr<Node>> nodes_;  ///< one a track; null where the track found no node
    double frame_ = 0;                 ///< the frame shown now, fractions allowed
    int startFrame_ = 0;
    bool loop_ = false;
    bool playing_ = true;
    bool done_ = false;
};

}  // namespace engine
