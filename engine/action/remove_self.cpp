#include "engine/action/remove_self.h"

#include "engine/scene/node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() {
    return createAutoreleased<RemoveSelf>();
}

// The action manager holds the node until the frame's actions are done, so the caller may go on safely.
void RemoveSelf::execute() {
    getTarget()->removeFromParentAndCleanup(true);
}

}  // namespace engine
