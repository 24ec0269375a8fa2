#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/geometry.h"

namespace engine {

class Action;
class Node;
class Renderer;

/// What a node asks of the engine that runs it: where its actions, timers and listeners are kept, and the
/// window it is drawn in. The scene knows only these faces; the layers above fill them (the director with
/// its managers when it is made, and with its view when one is set). Until then a node keeps no actions,
/// timers or listeners and the window has no size and no renderer.
class NodeRuntime final {
public:
    /// Runs the actions started on nodes.
    class Actions {
    public:
        /// Starts the action on the target; a paused one waits until the target is resumed.
        virtual void addAction(Action* action, Node* target, bool paused) = 0;
        virtual void removeAction(Action* action) = 0;
        virtual void removeAllActionsFromTarget(Node* target) = 0;
        /// Removes the first (or every) action of the target with that tag.
        virtual void removeActionByTag(int tag, Node* target) = 0;
        virtual void removeAllActionsByTag(int tag, Node* target) = 0;
        virtual Action* getActionByTag(int tag, const Node* target) const = 0;
        virtual std::size_t getNumberOfRunningActionsInTarget(const Node* target) const = 0;
        virtual void pauseTarget(Node* target) = 0;
        virtual void resumeTarget(Node* target) = 0;

    protected:
        ~Actions() = default;
    };

    /// Keeps the nodes' timers.
    class Timers {
    public:
        using Callback = std::function<void(double elapsedSeconds)>;
        /// Fires `callback` after `delaySeconds`, then every `intervalSeconds` (0: once a step), `repeat`
        /// more times (0xffffffff: for ever). The same key on the same target replaces the older timer.
        virtual void schedule(const Callback& callback, Node* target, double intervalSeconds, unsigned repeat,
                              double delaySeconds, bool paused, const std::string& key) = 0;
        virtual void unschedule(const std::string& key, const Node* target) = 0;
        virtual void unscheduleAllForTarget(const Node* target) = 0;
        virtual bool isScheduled(const std::string& key, const Node* target) const = 0;
        virtual void pauseTarget(const Node* target) = 0;
        virtual void resumeTarget(const Node* target) = 0;

    protected:
        ~Timers() = default;
    };

    /// Keeps the touch and key listeners tied to nodes.
    class Listeners {
    public:
        virtual void removeEventListenersForTarget(const Node* node) = 0;

    protected:
        ~Listeners() = default;
    };

    /// The window the scene is drawn in.
    class Window {
    public:
        /// Frame size in window pixels.
        virtual const Size& getFrameSize() const = 0;
        /// Where drawing goes; null when nothing is drawn.
        virtual Renderer* getRenderer() const = 0;

    protected:
        ~Window() = default;
    };

    /// Installs the managers nodes use from now on; a null one stands for none.
    static void install(Actions* actions, Timers* timers, Listeners* listeners);
    /// Installs the window nodes are drawn in; null for none.
    static void setWindow(const Window* window);

    static Actions& actions();
    static Timers& timers();
    static Listeners& listeners();
    static const Window& window();

    NodeRuntime() = delete;
};

}  // namespace engine
