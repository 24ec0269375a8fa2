#pragma once

#include <functional>

#include "engine/event/event.h"
#include "engine/event/event_listener.h"

namespace engine {

/// Hears every key press and release; keys are never swallowed.
class EventListenerKeyboard final : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

}  // namespace engine
