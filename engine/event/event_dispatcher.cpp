/*
 * Turns raw touch phases and keys into handler calls. Listeners are kept in registration order and
 * sorted anew for each touch start and key, while later phases go straight to the claimers
 * recorded when the touch began. Dispatch works on copies of these lists that hold references,
 * since a handler may add or remove listeners or nodes, so a listener's state is checked again
 * just before its call. Serial numbers give both the newest-first order and the cut-off for
 * listeners added during a dispatch.
 */
#include "engine/event/event_dispatcher.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/event/event_listener_keyboard.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/event/touch.h"
#include "engine/scene/node.h"

namespace engine {
namespace {
constexpr int kTouchId = 0;

// Rank for sorting: negative fixed priorities, then the scene graph, then positive ones.
enum class Band { Negative = 0, SceneGraph = 1, Positive = 2 };

// A node decides the band before any priority is looked at; the stored priority of a scene-graph
// listener is 0, which would otherwise count as positive.
Band bandOf(const EventListener* listener) {
    if (listener->getSceneGraphNode() != nullptr) return Band::SceneGraph;
    return listener->getFixedPriority() < 0 ? Band::Negative : Band::Positive;
}

// Drawing position of every node under the root; later means drawn above.
std::unordered_map<const Node*, int> drawOrderUnder(Node* root) {
    // Without a root the map is empty, and every scene-graph listener then ranks equal and falls
    // back to newest first.
    std::unordered_map<const Node*, int> order;
    if (root == nullptr) return order;
    int index = 0;
    root->walkDrawOrder([&](Node* node) {
        order[node] = index++;
        return true;
    });
    return order;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addListener(EventListener* listener) {
    if (listener->registered_) {
        Log::warning("EVENT", "a listener was registered twice; ignored");
        return;
    }
    listener->registered_ = true;
    // A listener that was removed and is added again gets a new serial, so it counts as the newest
    // of its rank.
    listener->serial_ = nextSerial_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (listener == nullptr) return;
    if (fixedPriority == 0) {
        Log::warning("EVENT", "fixed priority 0 is the scene graph's; listener not added");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    addListener(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr) return;
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    // The flag is cleared before the erase, which may drop the last reference. A dispatch under
    // way still holds its own copy and skips the listener by this flag.
    listener->registered_ = false;
    listeners_.erase(it);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    std::vector<RefPtr<EventListener>> kept;
    for (RefPtr<EventListener>& listener : listeners_) {
        if (listener->node_ == node) {
            listener->registered_ = false;
        } else {
            kept.push_back(std::move(listener));
        }
    }
    listeners_.swap(kept);
}

void EventDispatcher::removeAllEventListeners() {
    // Listeners can outlive the dispatcher's references, so each is marked as free to be
    // registered again.
    for (RefPtr<EventListener>& listener : listeners_) listener->registered_ = false;
    listeners_.clear();
    claimers_.clear();
}

// Asked just before each call and not while sorting, because an earlier handler in the same
// dispatch may have disabled the listener, removed it or paused its node.
bool EventDispatcher::isServable(const EventListener* listener) const {
    if (!listener->registered_ || !listener->enabled_) return false;
    const Node* node = listener->node_;
    return node == nullptr || (node->isRunning() && !node->isPaused());
}

std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(int kind) const {
    std::vector<RefPtr<EventListener>> chosen;
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (static_cast<int>(listener->getKind()) == kind && listener->serial_ <= dispatchSerialLimit_) {
            chosen.push_back(listener);
        }
    }
    // The tree is walked once per sort, so the comparisons below see one fixed drawing order.
    const auto drawOrder = drawOrderUnder(sceneRoot_);
    auto drawIndex = [&](const EventListener* l) {
        auto it = drawOrder.find(l->getSceneGraphNode());
        // A node outside the running scene gets the lowest index and so comes after all drawn
        // nodes, though still before the positive priorities.
        return it == drawOrder.end() ? std::numeric_limits<int>::min() : it->second;
    };
    // For example, priorities -5 and -1, nodes drawn at 2 and 9, and priority 3 are served as -5,
    // -1, the node at 9, the node at 2, then 3. Serials are unique, so no two listeners tie.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                         const Band bandA = bandOf(a.get()), bandB = bandOf(b.get());
                         if (bandA != bandB) return bandA < bandB;
                         if (bandA == Band::SceneGraph) {
                             const int drawA = drawIndex(a.get()), drawB = drawIndex(b.get());
                             if (drawA != drawB) return drawA > drawB;
                         } else if (a->getFixedPriority() != b->getFixedPriority()) {
                             return a->getFixedPriority() < b->getFixedPriority();
                         }
                         return a->serial_ > b->serial_;
                     });
    return chosen;
}

void EventDispatcher::dispatchTouch(Event::TouchPhase phase, const Vec2& location) {
    if (!enabled_) return;
    if (phase == Event::TouchPhase::Began) {
        beginTouch(location);
    } else {
        continueTouch(phase, location);
    }
}

void EventDispatcher::beginTouch(const Vec2& location) {
    // A second start without an end cancels the running touch first, so its claimers get a closing
    // call before claimers_ is emptied.
    if (touch_ != nullptr) continueTouch(Event::TouchPhase::Cancelled, touch_->getLocation());
    touch_ = std::make_unique<Touch>(kTouchId, location);
    claimers_.clear();
    // With nextSerial_ at 8 the limit is 7: a listener that a began handler registers gets 8 and
    // is left out. The limit is taken after the cancel above, so listeners registered by cancel
    // handlers still count.
    dispatchSerialLimit_ = nextSerial_ - 1;
    EventTouch event(Event::TouchPhase::Began);
    Touch* touch = touch_.get();
    for (const RefPtr<EventListener>& listener :
         orderedListeners(static_cast<int>(EventListener::Kind::TouchOneByOne))) {
        if (!isServable(listener.get())) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener.get());
        const RefPtr<Node> keep(listener->getSceneGraphNode());  // a handler may remove its own node
        if (!touchListener->onTouchBegan || !touchListener->onTouchBegan(touch, &event)) continue;
        claimers_.emplace_back(touchListener);
        if (touchListener->isSwallowTouches()) break;
    }
    // With no claimer the touch is dropped, and continueTouch ignores its later phases.
    if (claimers_.empty()) touch_.reset();
}

void EventDispatcher::continueTouch(Event::TouchPhase phase, const Vec2& location) {
    if (touch_ == nullptr) return;
    std::unique_ptr<Touch> ending;
    Touch* touch = touch_.get();
    touch->moveTo(location);
    const bool finishing = phase != Event::TouchPhase::Moved;
    // The loop runs over a copy because a handler may start a new touch or remove all listeners,
    // and both change claimers_.
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers = claimers_;
    if (finishing) {
        ending = std::move(touch_);  // kept alive through the handlers below
        claimers_.clear();
    }
    EventTouch event(phase);
    for (const RefPtr<EventListenerTouchOneByOne>& listener : claimers) {
        // Registration alone is checked here, not the enabled flag or a paused node, so a claimer
        // that was switched off in mid-touch still gets its end or cancel.
        if (!listener->isRegistered()) continue;
        const auto& handler = phase == Event::TouchPhase::Moved   ? listener->onTouchMoved
                              : phase == Event::TouchPhase::Ended ? listener->onTouchEnded
                                                                  : listener->onTouchCancelled;
        const RefPtr<Node> keep(listener->getSceneGraphNode());
        if (handler) handler(touch, &event);
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    dispatchSerialLimit_ = nextSerial_ - 1;
    EventKeyboard event(key, pressed);
    for (const RefPtr<EventListener>& listener :
         orderedListeners(static_cast<int>(EventListener::Kind::Keyboard))) {
        if (!isServable(listener.get())) continue;
        auto* keyListener = static_cast<EventListenerKeyboard*>(listener.get());
        const auto& handler = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        // The reference keeps the node alive until its handler has returned, even if the handler
        // removes it from the scene.
        const RefPtr<Node> keep(listener->getSceneGraphNode());
        if (handler) handler(key, &event);
        if (event.isStopped()) return;
    }
}

}  // namespace engine
