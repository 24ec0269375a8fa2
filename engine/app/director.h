#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/event/event.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Image;
class Scene;
class Scheduler;

/// Owns the running scene and the virtual clock.
///
/// step(seconds) splits the time into frames of at most the frame interval and runs, for each frame and in
/// this order: work posted with runOnMainThread, queued input (touches and keys, as they came), the HTTP
/// client's finished replies, schedules, actions, and last the autorelease drain. So one long step runs
/// exactly what as many short steps would. The clock reads the frame's time throughout the frame, and an
/// action or timer started anywhere in it (or between frames) counts from that time: a delay of d seconds
/// ends on the first frame at or after d seconds from its start. Nothing is drawn by stepping: drawScene()
/// draws a frame when one is shown or a picture is asked for.
class Director final {
public:
    static Director* getInstance();

    // The view -------------------------------------------------------------------------------------------
    GLView* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(GLView* view);
    /// Window size in pixels (the view's frame size).
    Size getWinSize() const;
    /// The safe-area rectangle of the view, in window pixels.
    Rect getSafeAreaRect() const;
    void setDisplayStats(bool shown) { displayStats_ = shown; }
    bool isDisplayStats() const { return displayStats_; }

    // The clock ------------------------------------------------------------------------------------------
    /// Seconds per frame (1/60 by default).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    /// Advances the game by `seconds` of virtual time; does nothing while the frame loop is stopped.
    void step(double seconds);
    /// Advances by exactly one frame interval.
    void stepFrame() { step(animationInterval_); }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// Virtual seconds stepped since start (or reset); inside a frame, the time of that frame.
    double getTotalTime() const { return totalTime_; }
    /// Frames finished since start (or reset); inside a frame, those before it.
    std::uint64_t getTotalFrames() const { return totalFrames_; }

    // Scenes ---------------------------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }

    // Input ----------------------------------------------------------------------------------------------
    /// Queues a phase of the one finger (window pixels, origin bottom-left) for the next frame.
    void queueTouch(Event::TouchPhase phase, const Vec2& location);
    /// Queues a key press or release for the next frame.
    void queueKey(KeyCode key, bool pressed);

    // Threads ----------------------------------------------------------------------------------
    /// Runs `work` on the main thread at the start of the next frame; callable from any thread.
    void runOnMainThread(std::function<void()> work);

    // Drawing and caches ---------------------------------------------------------------------------------
    /// Draws the running scene into the view's renderer; false when there is no renderer.
    bool drawScene();
    /// Draws a frame and returns its pixels, the first row at the top; null without a renderer.
    RefPtr<Image> screenshot();
    /// Drops cached textures that nothing uses any more.
    void purgeCachedData();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    /// Ends the running scene and clears every manager, timer, queue and hook; for tests and shutdown.
    void reset();

private:
    Director();
    ~Director();
    void runFrame(double seconds);
    void runPostedWork();
    void runQueuedInput();

    struct QueuedInput {
        bool isKey = false;
        Event::TouchPhase phase = Event::TouchPhase::Began;
        Vec2 location;
        KeyCode key = KeyCode::None;
        bool pressed = false;
    };

    RefPtr<GLView> view_;
    RefPtr<Scene> runningScene_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::vector<QueuedInput> input_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    double animationInterval_ = 1.0 / 60.0;
    double totalTime_ = 0;
    std::uint64_t totalFrames_ = 0;
    bool animating_ = true;
    bool displayStats_ = false;
};

}  // namespace engine
