/*
 * Turns the progress of an interval action into a frame of an animation and sets it on the target
 * sprite, touching the sprite only when the frame changes. A target that is not a sprite is left
 * alone.
 */
#include "engine/action/animate.h"

#include <algorithm>

#include "engine/scene/sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (animation == nullptr) return nullptr;
    return createAutoreleased<Animate>(animation);
}

Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shownIndex_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    // A null frame here also means that nothing is to be restored.
    originalFrame_ =
        sprite != nullptr && animation_->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr;
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    // An action stopped early leaves the sprite on its current frame. The target is read before
    // the base stop() forgets it.
    if (sprite != nullptr && originalFrame_ && isDone()) sprite->setSpriteFrame(originalFrame_.get());
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const auto& frames = animation_->getFrames();
    if (sprite == nullptr || frames.empty()) return;
    if (t >= 1.0f && originalFrame_) {
        sprite->setSpriteFrame(originalFrame_.get());
        // Should easing bring t back below 1, the next update then sets its frame again.
        shownIndex_ = -1;
        return;
    }
    // With 4 frames, t = 0.6 gives 2.4, so index 2; t = 1 gives 4, clamped to 3.
    const int count = static_cast<int>(frames.size());
    // Easing may push t outside 0..1.
    const int index = std::clamp(static_cast<int>(t * static_cast<float>(count)), 0, count - 1);
    if (index == shownIndex_) return;
    shownIndex_ = index;
    sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)].get());
}

Animate* Animate::clone() const {
    return create(animation_.get());
}

}  // namespace engine
