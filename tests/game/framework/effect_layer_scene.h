#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/stage/effect_layer.h"
#include "tests/support/game_fixture.h"

namespace framework_effects {

/// A game test on a bare running scene: the effect layer and, beside it, one plain node for the test's own
/// nodes, standing where a screen would.
class EffectLayerSceneTest : public testing_support::GameTest {
protected:
    /// Runs a fresh scene holding the effect layer and a plain node at `position`; returns that node.
    engine::Node* runEffectLayerScene(const engine::Vec2& position) {
        engine::Scene* root = engine::Scene::create();
        director()->runWithScene(root);
        root->addChild(EffectLayer::getInstance());
        engine::Node* holder = engine::Node::create();
        holder->setPosition(position);
        root->addChild(holder);
        settle();
        return holder;
    }
};

}  // namespace framework_effects
