/*
 * Builds an instant action that turns its target's visibility off when executed.
 */
#include "engine/action/hide.h"

#include "engine/scene/node.h"

namespace engine {

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}

void Hide::execute() {
    getTarget()->setVisible(false);
}

}  // namespace engine
