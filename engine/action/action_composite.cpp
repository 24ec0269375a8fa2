/*
 * Gives each start a new number, so older runs show as interrupted.
 */
#include "engine/action/action_composite.h"

namespace engine {

void ActionComposite::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    ++run_;
    done_ = false;
}

}  // namespace engine
