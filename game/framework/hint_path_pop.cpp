/*
 * Both pops stop whatever the node is running before they start, so two scalings never pull on it
 * at once.
 */
#include "game/framework/hint_path_pop.h"

#include <utility>

#include "engine/action/call_func.h"
#include "engine/action/ease_curve.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/scene/node.h"

namespace {

float mirrorOf(const engine::Node* path) {
    return path->getScaleX() < 0 ? -1.0f : 1.0f;
}

}  // namespace

void HintPathPop::popIn(engine::Node* path, float size) {
    if (path == nullptr) return;
    const float mirror = mirrorOf(path);
    path->stopAllActions();
    path->setVisible(true);
    // The sign goes on x only: a mirrored path popped to 0.8 runs from (-0.01, 0.01) to (-0.8,
    // 0.8).
    path->setScale(kHiddenScale * mirror, kHiddenScale);
    path->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopSeconds, size * mirror, size)));
}

void HintPathPop::popOut(engine::Node* path, std::function<void()> shrunk) {
    if (path == nullptr) return;
    const float mirror = mirrorOf(path);
    path->stopAllActions();
    // A popIn during the shrink stops this sequence, and `shrunk` is then never called.
    path->runAction(engine::Sequence::create({
        engine::EaseBackIn::create(engine::ScaleTo::create(kPopSeconds, kHiddenScale * mirror, kHiddenScale)),
        engine::CallFunc::create(std::move(shrunk)),
    }));
}
