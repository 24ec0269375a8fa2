/*
 * Gives widget tests a running scene on a headless window, together with helpers that advance
 * time, send touches and read pixels. Set-up resets the engine's singletons, installs the window,
 * points file lookups at the widget pictures and then starts the scene; tear-down resets the
 * singletons again. Derived fixtures that override SetUp must call this one first, because scene()
 * is empty until then.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/base/color.h"
#include "engine/base/random.h"
#include "engine/base/ref_ptr.h"
#include "engine/event/event_dispatcher.h"
#include "engine/io/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"

namespace widget_testing {

/// A running scene on a small headless window, with the widget fixtures as the resource root.
class WidgetScene : public ::testing::Test {
protected:
    static constexpr float kWindowWidth = 320;
    static constexpr float kWindowHeight = 240;
    // A fixed seed makes the random numbers drawn in a test the same on every run.
    static constexpr std::uint64_t kSeed = 7;

    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        // The reset comes before the new window is installed, so the scene starts on a director
        // without state from an earlier test.
        director->reset();
        director->setOpenGLView(engine::GLView::createWithRenderer(
            "widgets", engine::Size(kWindowWidth, kWindowHeight),
            engine::SdlRenderer::createHeadless(static_cast<int>(kWindowWidth),
                                                static_cast<int>(kWindowHeight))));
        engine::FileUtils::getInstance().reset();
        engine::FileUtils::getInstance().setResourceRoot(std::string(BRIMLOWE_TEST_DATA_DIR) + "/widgets");
        engine::TextureCache::getInstance().reset();
        engine::Random::getInstance().seed(kSeed);
        scene_ = engine::Scene::create();
        director->runWithScene(scene_.get());
    }

    void TearDown() override {
        engine::Director* director = engine::Director::getInstance();
        // The director is reset while its window is still installed; the window goes next, and the
        // texture cache and file settings after it.
        director->reset();
        director->setOpenGLView(nullptr);
        engine::TextureCache::getInstance().reset();
        engine::FileUtils::getInstance().reset();
    }

    engine::Scene* scene() const { return scene_.get(); }
    /// Advances the virtual clock.
    void step(double seconds) { engine::Director::getInstance()->step(seconds); }
    /// Hands one phase of the finger (window pixels) to the dispatcher at once.
    void touch(engine::Event::TouchPhase phase, const engine::Vec2& location) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, location);
    }
    // Both phases are sent at the same point with no clock step between them, so a tap takes no
    // virtual time.
    void tap(const engine::Vec2& location) {
        touch(engine::Event::TouchPhase::Began, location);
        touch(engine::Event::TouchPhase::Ended, location);
    }
    /// A drawn frame's pixel at a window point (origin bottom-left).
    engine::Color4B pixelAt(const engine::Image& frame, int x, int y) const {
        // Image rows run from the top while y runs from the bottom, so the row is flipped: in a
        // frame 240 high, y 0 reads row 239 and y 100 reads row 139. The point must lie inside the
        // frame, as there is no bounds check.
        const unsigned char* p = frame.getData() + ((frame.getHeight() - 1 - y) * frame.getWidth() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    engine::RefPtr<engine::Image> drawFrame() { return engine::Director::getInstance()->screenshot(); }

private:
    // Holds a reference to the scene, so the pointer from scene() stays valid throughout the test
    // body.
    engine::RefPtr<engine::Scene> scene_;
};

}  // namespace widget_testing
