/*
 * Creates one-finger touch listeners through the engine's shared autorelease factory.
 */
#include "engine/event/event_listener_touch_one_by_one.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

}  // namespace engine
