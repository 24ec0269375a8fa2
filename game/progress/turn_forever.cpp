/*
 * Spins a node for as long as it runs its actions; a half turn of 1.0 s makes a full turn every 2
 * s.
 */
#include "game/progress/turn_forever.h"

#include "engine/action/call_func.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_to.h"
#include "engine/action/sequence.h"
#include "engine/scene/node.h"

namespace {

constexpr float kHalfTurnDegrees = 180.0f;
constexpr float kFullTurnDegrees = 360.0f;

}  // namespace

void turnForever(engine::Node* node, double halfTurnSeconds) {
    if (node == nullptr) return;
    // The closing reset to 0 looks the same as 360 and starts each round alike.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::RotateTo::create(halfTurnSeconds, kHalfTurnDegrees),
        engine::RotateTo::create(halfTurnSeconds, kFullTurnDegrees),
        engine::CallFunc::create([node] { node->setRotation(0); }),
    })));
}
