#pragma once

#include "engine/action/action.h"
#include "engine/base/ref_ptr.h"

namespace engine {

/// Runs an interval action along an easing curve: the inner action is shown at the eased progress. The
/// curves themselves live in easing.h; EaseCurve and EaseRateCurve bind one to this class.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    /// Stops the inner action, then the ease.
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    explicit ActionEase(ActionInterval* inner);
    /// Logs and returns false when there is no action to ease.
    static bool acceptsInner(const ActionInterval* inner);
    /// A fresh copy of the inner action, for clone().
    ActionInterval* cloneInner() const;
    /// The eased progress for the linear progress t.
    virtual float ease(float t) const = 0;

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
