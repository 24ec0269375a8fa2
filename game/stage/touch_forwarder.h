#pragma once

#include "engine/base/ref_ptr.h"
#include "engine/event/event_listener_touch_one_by_one.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

/// The one-finger listener a layer, the loading cover or a view keeps to hear its own touches.
class TouchForwarder final {
public:
    TouchForwarder() = delete;

    /// A new listener that swallows the touches it claims and passes all four touch events to the handlers
    /// of the same names on `target`, which must outlive the listener's registration and is its owner.
    template <class Target>
    static engine::EventListenerTouchOneByOne* make(Target* target) {
        engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->setOwner(target);
        listener->onTouchBegan = [target](engine::Touch* touch, engine::Event* event) {
            return target->onTouchBegan(touch, event);
        };
        listener->onTouchMoved = [target](engine::Touch* touch, engine::Event* event) {
            target->onTouchMoved(touch, event);
        };
        listener->onTouchEnded = [target](engine::Touch* touch, engine::Event* event) {
            target->onTouchEnded(touch, event);
        };
        listener->onTouchCancelled = [target](engine::Touch* touch, engine::Event* event) {
            target->onTouchCancelled(touch, event);
        };
        return listener;
    }

    /// Takes the listener out of the event dispatcher and forgets it; nothing for null.
    static void drop(engine::RefPtr<engine::EventListenerTouchOneByOne>& listener);
};
