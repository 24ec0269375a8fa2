#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/base/autorelease_pool.h"
#include "engine/event/event.h"
#include "engine/event/event_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace testing_support {

/// A headless engine for one test: a fresh director, a window of the default size with no renderer, and an
/// empty scene running. Time passes only through step(); touches and keys reach the dispatcher at once.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        if (director->getOpenGLView() == nullptr) {
            director->setOpenGLView(engine::GLView::createWithRenderer(
                "test",
                engine::Size(engine::GLView::kDefaultWidthPixels, engine::GLView::kDefaultHeightPixels),
                nullptr));
        }
        scene_ = engine::Scene::create();
        director->runWithScene(scene_);
    }

    void TearDown() override { engine::Director::getInstance()->reset(); }

    engine::Director* director() const { return engine::Director::getInstance(); }
    engine::EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }
    /// The running scene made for this test.
    engine::Scene* scene() const { return scene_; }

    /// Advances the virtual clock by `seconds`, frame by frame.
    void step(double seconds) { director()->step(seconds); }
    /// Advances by `frames` frames of 1/60 s.
    void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) director()->step(kFrameSeconds);
    }
    /// Empties the autorelease pool, so that the tree holds the only references, as in a running game.
    void settle() { engine::AutoreleasePool::getInstance().drain(); }

    /// One phase of the finger at (x, y) window pixels, dispatched now.
    void touchDown(float x, float y) {
        dispatcher()->dispatchTouch(engine::Event::TouchPhase::Began, {x, y});
    }
    void touchMove(float x, float y) {
        dispatcher()->dispatchTouch(engine::Event::TouchPhase::Moved, {x, y});
    }
    void touchUp(float x, float y) { dispatcher()->dispatchTouch(engine::Event::TouchPhase::Ended, {x, y}); }
    void touchCancel(float x, float y) {
        dispatcher()->dispatchTouch(engine::Event::TouchPhase::Cancelled, {x, y});
    }
    /// A key going down or up, dispatched now.
    void keyDown(engine::KeyCode key) { dispatcher()->dispatchKey(key, true); }
    void keyUp(engine::KeyCode key) { dispatcher()->dispatchKey(key, false); }

private:
    engine::Scene* scene_ = nullptr;
};

}  // namespace testing_support
