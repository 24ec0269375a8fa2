/*
 * Ends a touch listener's registration and clears the caller's reference, so a second drop does
 * nothing.
 */
#include "game/stage/touch_forwarder.h"

#include "engine/app/director.h"
#include "engine/event/event_dispatcher.h"

void TouchForwarder::drop(engine::RefPtr<engine::EventListenerTouchOneByOne>& listener) {
    if (!listener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    listener.reset();
}
