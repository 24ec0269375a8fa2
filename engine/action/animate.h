#pragma once

#include "engine/action/action.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/animation.h"

namespace engine {

/// Shows an animation's frames on a sprite; with restoring on, the first picture comes back at the end.
class Animate final : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init() { return true; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    explicit Animate(Animation* animation);

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    int shownIndex_ = -1;
};

}  // namespace engine
