/*
 * Creates keyboard listeners through the engine's shared autorelease factory.
 */
#include "engine/event/event_listener_keyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleased<EventListenerKeyboard>();
}

}  // namespace engine
