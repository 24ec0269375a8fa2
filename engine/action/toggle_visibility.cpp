/*
 * An instant action that sets its target's visible flag to the opposite of its present value.
 */
#include "engine/action/toggle_visibility.h"

#include "engine/scene/node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() {
    return createAutoreleased<ToggleVisibility>();
}

void ToggleVisibility::execute() {
    getTarget()->setVisible(!getTarget()->isVisible());
}

}  // namespace engine
