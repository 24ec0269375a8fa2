/*
 * Builds the frame list, skipping null frames, so the duration counts only the kept ones: three
 * pointers with one null at 0.1 s each last 0.2 s.
 */
#include "engine/scene/animation.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, double secondsPerFrame,
                             bool restoreOriginalFrame) {
    Animation* animation = createAutoreleased<Animation>();
    for (SpriteFrame* frame : frames) {
        if (frame != nullptr) animation->frames_.emplace_back(frame);
    }
    animation->secondsPerFrame_ = secondsPerFrame < 0 ? 0 : secondsPerFrame;
    animation->restoreOriginalFrame_ = restoreOriginalFrame;
    return animation;
}

}  // namespace engine
