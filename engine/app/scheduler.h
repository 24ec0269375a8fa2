#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/node_runtime.h"

namespace engine {

class Node;

/// Per-node repeating callbacks on the virtual clock. A timer of interval I fires once for every I seconds
/// that pass, so one long step fires it as often as many short ones. A timer scheduled during a frame
/// starts ticking on the next one, so it counts its time from the frame it was scheduled in. Timers tick
/// only while not paused; nodes pause theirs when they leave the running scene.
class Scheduler final : public NodeRuntime::Timers {
public:
    using Callback = std::function<void(double elapsedSeconds)>;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Fires `callback` after `delaySeconds`, then every `intervalSeconds` (0: once a step), `repeat` more
    /// times (0xffffffff: for ever). The same key on the same target replaces the older timer.
    void schedule(const Callback& callback, Node* target, double intervalSeconds, unsigned repeat,
                  double delaySeconds, bool paused, const std::string& key) override;
    void unschedule(const std::string& key, const Node* target) override;
    void unscheduleAllForTarget(const Node* target) override;
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Node* target) const override;
    void pauseTarget(const Node* target) override;
    void resumeTarget(const Node* target) override;
    /// A frame has begun: timers scheduled from now until its update wait for the next frame.
    void beginFrame() { framePending_ = true; }
    /// Advances every timer by `seconds`, in the order they were scheduled. Ends the frame begun.
    void update(double seconds);

private:
    struct Timer {
        Callback callback;
        Node* target = nullptr;
        std::string key;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned remaining = 0;  ///< firings left after the next one; 0xffffffff for ever
        bool started = false;    ///< the first firing has happened
        bool paused = false;
        bool removed = false;
        std::uint64_t pass = 0;
    };

    void tick(std::size_t index, double seconds);
    void fire(std::size_t index, double elapsedSeconds);
    void compact();

    std::vector<Timer> timers_;
    std::uint64_t pass_ = 0;
    bool updating_ = false;
    bool framePending_ = false;  ///< a frame has begun whose update has not run yet
};

}  // namespace engine
