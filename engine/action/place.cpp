/*
 * Builds an instant action that sets its target's position in one call.
 */
#include "engine/action/place.h"

#include "engine/scene/node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    return createAutoreleased<Place>(position);
}

void Place::execute() {
    getTarget()->setPosition(position_);
}

}  // namespace engine
