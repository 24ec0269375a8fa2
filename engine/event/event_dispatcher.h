#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/event/event.h"
#include "engine/scene/node_runtime.h"

namespace engine {

class EventListener;
class EventListenerTouchOneByOne;
class Node;
class Touch;

/// Hands the one finger and the keys to listeners.
///
/// Touch order: fixed negative priorities, lowest first; then scene-graph listeners, the top-most drawn node
/// first; then fixed positive priorities, lowest first. Listeners of equal rank (same fixed priority, or the
/// same node) are served most recently registered first, so the newest popup wins. A scene-graph listener
/// whose node is not running or is paused is skipped. A listener registered while a touch is being
/// dispatched is first offered the next touch. Keys go to every keyboard listener in the same order.
class EventDispatcher final : public NodeRuntime::Listeners {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers a listener tied to a node's place in the drawing order; removed with the node's cleanup.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Registers a listener at a fixed priority (not 0); its owner removes it.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node) override;
    void removeAllEventListeners();
    /// The node whose drawing order ranks the scene-graph listeners (the running scene), or null; whoever
    /// sets it clears it before letting it go.
    void setSceneRoot(Node* root) { sceneRoot_ = root; }
    /// Switches all dispatch on or off.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    /// Dispatches one phase of the single finger at a location in window pixels.
    void dispatchTouch(Event::TouchPhase phase, const Vec2& location);
    /// Dispatches a key press or release.
    void dispatchKey(KeyCode key, bool pressed);
    /// Whether a finger is down and claimed by some listener.
    bool hasClaimedTouch() const { return !claimers_.empty(); }
    /// The listeners that claimed the finger now down, in the order they were offered it; empty when none.
    const std::vector<RefPtr<EventListenerTouchOneByOne>>& getTouchClaimers() const { return claimers_; }
    std::size_t getListenerCount() const { return listeners_.size(); }

private:
    void addListener(EventListener* listener);
    std::vector<RefPtr<EventListener>> orderedListeners(int kind) const;
    bool isServable(const EventListener* listener) const;
    void beginTouch(const Vec2& location);
    void continueTouch(Event::TouchPhase phase, const Vec2& location);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers_;
    std::unique_ptr<Touch> touch_;
    Node* sceneRoot_ = nullptr;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t dispatchSerialLimit_ = 0;  ///< listeners registered after this wait for the next touch
    bool enabled_ = true;
};

}  // namespace engine
