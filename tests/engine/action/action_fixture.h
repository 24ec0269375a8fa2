#pragma once

#include <gtest/gtest.h>

#include "engine/app/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace action_testing {

/// A node that reports its own destruction, to show who keeps it alive.
class ProbeNode final : public engine::Node {
public:
    static ProbeNode* create(bool* destroyed) { return engine::createAutoreleased<ProbeNode>(destroyed); }
    explicit ProbeNode(bool* destroyed) : destroyed_(destroyed) {}

protected:
    ~ProbeNode() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

/// A fresh director with a running scene, so nodes added to it run their actions.
class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override { startScene(); }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    /// Resets the director and runs a new, empty scene.
    void startScene() {
        engine::Director::getInstance()->reset();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
    }
    /// A plain node added to the running scene.
    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        scene_->addChild(node);
        return node;
    }
    /// Runs `count` frames of 1/60 s.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->stepFrame();
    }
    /// Advances the virtual clock by `seconds`, in frames of at most 1/60 s.
    static void step(double seconds) { engine::Director::getInstance()->step(seconds); }
    /// Frames finished so far.
    static int frameCount() { return static_cast<int>(engine::Director::getInstance()->getTotalFrames()); }

    engine::Scene* scene_ = nullptr;
};

}  // namespace action_testing
