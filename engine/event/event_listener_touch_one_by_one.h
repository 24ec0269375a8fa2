#pragma once

#include <functional>

#include "engine/event/event_listener.h"

namespace engine {

class Event;
class Touch;

/// A one-finger listener. A began handler that returns true claims the touch: the claimer alone then gets its
/// moves, end and cancel, and with swallowing on no later listener is offered it.
class EventListenerTouchOneByOne final : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    bool swallowTouches_ = false;
};

}  // namespace engine
