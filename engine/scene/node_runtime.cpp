#include "engine/scene/node_runtime.h"

namespace engine {
namespace {

// What a node finds before anything is installed: an engine that keeps nothing and a window of no size.
// Trivially destroyed, so that a node released during static destruction still finds them.
class NoActions final : public NodeRuntime::Actions {
public:
    void addAction(Action*, Node*, bool) override {}
    void removeAction(Action*) override {}
    void removeAllActionsFromTarget(Node*) override {}
    void removeActionByTag(int, Node*) override {}
    void removeAllActionsByTag(int, Node*) override {}
    Action* getActionByTag(int, const Node*) const override { return nullptr; }
    std::size_t getNumberOfRunningActionsInTarget(const Node*) const override { return 0; }
    void pauseTarget(Node*) override {}
    void resumeTarget(Node*) override {}
};

class NoTimers final : public NodeRuntime::Timers {
public:
    void schedule(const Callback&, Node*, double, unsigned, double, bool, const std::string&) override {}
    void unschedule(const std::string&, const Node*) override {}
    void unscheduleAllForTarget(const Node*) override {}
    bool isScheduled(const std::string&, const Node*) const override { return false; }
    void pauseTarget(const Node*) override {}
    void resumeTarget(const Node*) override {}
};

class NoListeners final : public NodeRuntime::Listeners {
public:
    void removeEventListenersForTarget(const Node*) override {}
};

class NoWindow final : public NodeRuntime::Window {
public:
    const Size& getFrameSize() const override { return size_; }
    // The one null a caller can still meet here, so test the renderer before drawing.
    Renderer* getRenderer() const override { return nullptr; }

private:
    Size size_;
};

NoActions noActions;
NoTimers noTimers;
NoListeners noListeners;
const NoWindow noWindow;

// Initialised from constant addresses, so the pointers are already set when constructors of static
// objects in other source files run.
NodeRuntime::Actions* installedActions = &noActions;
NodeRuntime::Timers* installedTimers = &noTimers;
NodeRuntime::Listeners* installedListeners = &noListeners;
const NodeRuntime::Window* installedWindow = &noWindow;

}  // namespace

// Sets all three together: a null argument resets that service instead of keeping the earlier one.
// Only pointers change, so timers or actions held by the former managers are not carried over.
void NodeRuntime::install(Actions* actions, Timers* timers, Listeners* listeners) {
    installedActions = actions != nullptr ? actions : &noActions;
    installedTimers = timers != nullptr ? timers : &noTimers;
    installedListeners = listeners != nullptr ? listeners : &noListeners;
}

// Separate from install, so the window can change while the managers stay.
void NodeRuntime::setWindow(const Window* window) {
    installedWindow = window != nullptr ? window : &noWindow;
}

NodeRuntime::Actions& NodeRuntime::actions() {
    return *installedActions;
}

NodeRuntime::Timers& NodeRuntime::timers() {
    return *installedTimers;
}

NodeRuntime::Listeners& NodeRuntime::listeners() {
    return *installedListeners;
}

const NodeRuntime::Window& NodeRuntime::window() {
    return *installedWindow;
}

}  // namespace engine
