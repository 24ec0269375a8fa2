/*
 * Drives the engine's main loop and ties its services to the running scene. A time step is cut
 * into frames, and each frame runs posted work, input, network and settings updates, timers and
 * actions in a fixed order before the autorelease pool is drained. Drawing is separate and
 * advances no time. Input and posted work are only queued when they arrive and take effect in a
 * later frame; only the posted-work queue is guarded by a mutex.
 */
#include "engine/app/director.h"

#include <algorithm>

#include "engine/action/action_manager.h"
#include "engine/app/gl_view.h"
#include "engine/app/scheduler.h"
#include "engine/base/autorelease_pool.h"
#include "engine/event/event_dispatcher.h"
#include "engine/io/user_default.h"
#include "engine/net/http_client.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node_runtime.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {
// A remainder of a step shorter than this is rounding, not time.
constexpr double kStepEpsilonSeconds = 1e-9;
const Color4B kClearColor{0, 0, 0, 255};
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction may still ask for it.
    static Director* instance = new Director;
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
    // Nodes reach these services through raw pointers, while the director's unique_ptrs keep
    // ownership.
    NodeRuntime::install(actionManager_.get(), scheduler_.get(), eventDispatcher_.get());
}

Director::~Director() = default;

void Director::setOpenGLView(GLView* view) {
    view_ = view;
    NodeRuntime::setWindow(view);
}

Size Director::getWinSize() const {
    return view_ ? view_->getFrameSize() : Size();
}

Rect Director::getSafeAreaRect() const {
    return view_ ? view_->getSafeAreaRect() : Rect();
}

void Director::setAnimationInterval(double seconds) {
    // A zero interval would leave step() subtracting nothing and looping for ever, so only
    // positive values are taken.
    if (seconds > 0) animationInterval_ = seconds;
}

void Director::step(double seconds) {
    if (!animating_ || seconds <= 0) return;
    double remaining = seconds;
    while (remaining > kStepEpsilonSeconds) {
        // The last frame takes whatever is left: at 1/60 s, a step of 0.04 s runs two full frames
        // and one of about 0.0067 s. A remainder within the epsilon of a full interval is taken
        // whole, so no sliver frame follows.
        const double frame =
            remaining - animationInterval_ < kStepEpsilonSeconds ? remaining : animationInterval_;
        runFrame(frame);
        remaining -= frame;
    }
}

void Director::runFrame(double seconds) {
    // Everything in the frame happens at its time, and what it starts counts from there.
    totalTime_ += seconds;
    scheduler_->beginFrame();
    actionManager_->beginFrame();
    runPostedWork();
    runQueuedInput();
    HttpClient::getInstance().update();
    UserDefault::getInstance().update(seconds);
    scheduler_->update(seconds);
    actionManager_->update(seconds);
    // Drained last, so autoreleased objects made by any stage above last until the frame's work is
    // over.
    AutoreleasePool::getInstance().drain();
    ++totalFrames_;
}

void Director::runPostedWork() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        // Swapping the list out lets the items run without the lock. An item may then call
        // runOnMainThread() without deadlocking, and what it posts waits for the next frame.
        work.swap(posted_);
    }
    for (auto& item : work) item();
}

void Director::runQueuedInput() {
    std::vector<QueuedInput> input;
    // Handlers may queue more input while this loop runs; it goes into the emptied input_ and is
    // dispatched next frame.
    input.swap(input_);
    for (const QueuedInput& item : input) {
        if (item.isKey) {
            eventDispatcher_->dispatchKey(item.key, item.pressed);
        } else {
            eventDispatcher_->dispatchTouch(item.phase, item.location);
        }
    }
}

void Director::runWithScene(Scene* scene) {
    if (scene == runningScene_.get()) return;
    if (runningScene_) {
        // The old scene exits and cleans up while it is still the running one; the new scene
        // becomes the event root before its onEnter(). A null scene just ends the old one.
        runningScene_->onExit();
        runningScene_->cleanup();
    }
    runningScene_ = scene;
    eventDispatcher_->setSceneRoot(scene);
    if (runningScene_) runningScene_->onEnter();
}

void Director::queueTouch(Event::TouchPhase phase, const Vec2& location) {
    QueuedInput item;
    item.phase = phase;
    item.location = location;
    input_.push_back(item);
}

void Director::queueKey(KeyCode key, bool pressed) {
    QueuedInput item;
    item.isKey = true;
    item.key = key;
    item.pressed = pressed;
    input_.push_back(item);
}

void Director::runOnMainThread(std::function<void()> work) {
    // Even a call from the main thread only queues the work; it never runs inside this call.
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(work));
}

bool Director::drawScene() {
    Renderer* renderer = view_ ? view_->getRenderer() : nullptr;
    if (renderer == nullptr) return false;
    renderer->beginFrame(kClearColor);
    if (runningScene_) runningScene_->visit(*renderer, DrawState{});
    renderer->endFrame();
    return true;
}

RefPtr<Image> Director::screenshot() {
    Renderer* renderer = view_ ? view_->getRenderer() : nullptr;
    if (renderer == nullptr) return nullptr;
    renderer->beginFrame(kClearColor);
    if (runningScene_) runningScene_->visit(*renderer, DrawState{});
    // The pixels are read from a frame drawn just for this, before endFrame() closes it.
    RefPtr<Image> pixels = renderer->readPixels();
    renderer->endFrame();
    return pixels;
}

void Director::purgeCachedData() {
    TextureCache::getInstance().removeUnusedTextures();
}

void Director::reset() {
    // The scene leaves first, while actions, timers and listeners still exist; those are then
    // cleared. Queued input and posted work are dropped without running, and the view stays set.
    if (runningScene_) {
        runningScene_->onExit();
        runningScene_->cleanup();
        eventDispatcher_->setSceneRoot(nullptr);
        runningScene_.reset();
    }
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    input_.clear();
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted_.clear();
    }
    AutoreleasePool::getInstance().drain();
    totalTime_ = 0;
    totalFrames_ = 0;
    animating_ = true;
    animationInterval_ = 1.0 / 60.0;
}

}  // namespace engine
