/*
 * An instant action whose execute() turns its target's visible flag on.
 */
#include "engine/action/show.h"

#include "engine/scene/node.h"

namespace engine {

Show* Show::create() {
    return createAutoreleased<Show>();
}

void Show::execute() {
    getTarget()->setVisible(true);
}

}  // namespace engine
