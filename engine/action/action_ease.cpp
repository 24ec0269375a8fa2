/*
 * Passes eased progress to an inner action, which is started and stopped with the ease but never
 * stepped, so only the ease's clock counts.
 */
#include "engine/action/action_ease.h"

#include "engine/base/log.h"

namespace engine {

// `inner` is read at once, so callers must rule out null with acceptsInner first.
ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {}

bool ActionEase::acceptsInner(const ActionInterval* inner) {
    if (inner != nullptr) return true;
    Log::warning("ACTION", "an ease was given no action to ease");
    return false;
}

ActionInterval* ActionEase::cloneInner() const {
    return dynamic_cast<ActionInterval*>(inner_->clone());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    inner_->update(ease(t));
}

}  // namespace engine
