#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/calendar.h"
#include "engine/base/random.h"
#include "engine/event/event.h"
#include "engine/event/event_dispatcher.h"
#include "engine/io/file_utils.h"
#include "engine/io/user_default.h"
#include "engine/net/http_client.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/base/singleton.h"
#include "game/framework/jia_zhang_view.h"
#include "game/services/yin_si_view.h"
#include "game/shell/app_delegate.h"
#include "game/shell/game_main.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

/// A headless game for one test: a fresh director with a 720 x 1280 window, the built resources on the
/// game's search paths, an empty store in a temporary folder, a recording audio backend, a seeded random
/// source, every game singleton reset and the game's parts connected as the shell connects them. Nothing of
/// the game is built until buildGame() or launchGame().
class GameTest : public ::testing::Test {
protected:
    static constexpr float kWindowWidthPixels = 720;
    static constexpr float kWindowHeightPixels = 1280;
    static constexpr std::uint64_t kRandomSeed = 1234;
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    /// Override to draw into a headless software renderer, for tests that read pixels.
    virtual bool wantsRenderer() const { return false; }

    void SetUp() override {
        resetEverything();
        engine::Director* director = engine::Director::getInstance();
        std::unique_ptr<engine::Renderer> renderer;
        if (wantsRenderer()) {
            renderer = engine::SdlRenderer::createHeadless(static_cast<int>(kWindowWidthPixels),
                                                           static_cast<int>(kWindowHeightPixels));
        }
        director->setOpenGLView(engine::GLView::createWithRenderer(
            "test", engine::Size(kWindowWidthPixels, kWindowHeightPixels), std::move(renderer)));

        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(BRIMLOWE_RESOURCE_DIR);
        for (const char* path : {"common", "sound", "particle"}) files.addSearchPath(path);
        files.setWritablePath(folder_ / "data");
        engine::UserDefault::getInstance().openAt(folder_ / "UserDefault.sqlite");

        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        audio_ = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        engine::Random::getInstance().seed(kRandomSeed);
        GameMain::connect();
    }

    void TearDown() override {
        resetEverything();
        audio_ = nullptr;
    }

    // The game ---------------------------------------------------------------------------------------------

    /// Builds the scene with its layers (GameMain::onRun), as launch does, without entering a screen.
    void buildGame() {
        GameMain::onRun();
        settle();
    }
    /// Runs the delegate's whole launch.
    bool launchGame() {
        const bool launched = delegate_.applicationDidFinishLaunching();
        settle();
        return launched;
    }
    AppDelegate& delegate() { return delegate_; }
    /// Stores the privacy agreement, so that launch goes to the logo screen.
    void agreePrivacy() {
        engine::UserDefault::getInstance().setBoolForKey(YinSiView::kPrivacyAgreedKey, true);
    }

    // The engine -------------------------------------------------------------------------------------------

    engine::Director* director() const { return engine::Director::getInstance(); }
    engine::Scene* scene() const { return director()->getRunningScene(); }
    engine::EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }
    /// The recording audio backend of this test.
    engine::RecordingAudioBackend& audio() const { return *audio_; }
    /// Effects played so far, in order, as the player was given them (found paths).
    std::vector<std::string> playedEffects() const {
        std::vector<std::string> files;
        for (const engine::AudioCall& call : audio_->calls()) {
            if (call.kind == engine::AudioCallKind::Effect) files.push_back(call.file);
        }
        return files;
    }
    /// The temporary folder of this test.
    const TempFolder& folder() const { return folder_; }

    /// Advances the virtual clock by `seconds`, frame by frame.
    void step(double seconds) { director()->step(seconds); }
    /// Empties the autorelease pool, so that the tree holds the only references.
    void settle() { engine::AutoreleasePool::getInstance().drain(); }

    /// One phase of the finger at a window point, dispatched now.
    void touchDown(const engine::Vec2& point) {
        dispatcher()->dispatchTouch(engine::Event::TouchPhase::Began, point);
    }
    void touchMove(const engine::Vec2& point) {
        dispatcher()->dispatchTouch(engine::Event::TouchPhase::Moved, point);
    }
    void touchUp(const engine::Vec2& point) {
        dispatcher()->dispatchTouch(engine::Event::TouchPhase::Ended, point);
    }
    /// A finger put down and lifted at a window point.
    void tap(const engine::Vec2& point) {
        touchDown(point);
        touchUp(point);
    }
    /// A release of a key, dispatched now (down first).
    void pressKey(engine::KeyCode key) {
        dispatcher()->dispatchKey(key, true);
        dispatcher()->dispatchKey(key, false);
    }

    /// Waits for the open grown-up check to pop in and types its answer on the number keys, the right one
    /// or (`right` false) one too many; false when no check is open.
    bool answerGate(bool right = true) {
        step(JiaZhangView::kPopSeconds + kFrameSeconds);
        JiaZhangView* gate = JiaZhangView::getOpen();
        if (gate == nullptr) return false;
        const int answer = gate->getLeft() * gate->getRight() + (right ? 0 : 1);
        for (const char digit : std::to_string(answer)) {
            engine::Node* key = findByPath(gate, std::string(JiaZhangView::kKeysName) + "/key#" + digit);
            if (key == nullptr) return false;
            tap(centreOfNode(key));
        }
        return true;
    }
    /// Waits for the open grown-up check to pop in and taps its close button; false when none is open.
    bool closeGate() {
        step(JiaZhangView::kPopSeconds + kFrameSeconds);
        JiaZhangView* gate = JiaZhangView::getOpen();
        engine::Node* close = gate != nullptr ? gate->getUIChild(JiaZhangView::kCloseName) : nullptr;
        if (close == nullptr) return false;
        tap(centreOfNode(close));
        return true;
    }
    /// The middle of a node's content, in window pixels.
    static engine::Vec2 centreOfNode(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    /// The node at a path below the running scene: names joined by "/", each found depth-first below the
    /// match of the one before, "name#tag" (or "#tag") to pick by tag too. Null when a part is not found.
    engine::Node* findByPath(const std::string& path) const { return findByPath(scene(), path); }
    static engine::Node* findByPath(engine::Node* root, const std::string& path) {
        engine::Node* at = root;
        std::size_t begin = 0;
        while (at != nullptr && begin <= path.size()) {
            const std::size_t end = std::min(path.find('/', begin), path.size());
            at = findBelow(at, path.substr(begin, end - begin));
            begin = end + 1;
        }
        return at;
    }

private:
    // Finds the first node below `root`, depth-first in child order, matching "name", "name#tag" or "#tag".
    static engine::Node* findBelow(engine::Node* root, const std::string& part) {
        const std::size_t hash = part.find('#');
        const std::string name = part.substr(0, hash);
        const bool byTag = hash != std::string::npos;
        const int tag = byTag ? std::atoi(part.c_str() + hash + 1) : 0;
        for (engine::Node* child : root->getChildren()) {
            if ((name.empty() || child->getName() == name) && (!byTag || child->getTag() == tag))
                return child;
            if (engine::Node* below = findBelow(child, part)) return below;
        }
        return nullptr;
    }

    static void resetEverything() {
        engine::Director::getInstance()->reset();
        SingletonRegistry::resetAll();
        engine::AutoreleasePool::getInstance().drain();
        engine::UserDefault::getInstance().reset();
        engine::HttpClient::getInstance().reset();
        engine::AudioEngine::getInstance().reset();
        engine::TextureCache::getInstance().reset();
        engine::FileUtils::getInstance().reset();
        engine::Calendar::getInstance().useWallDate();
    }

    TempFolder folder_;
    AppDelegate delegate_;
    engine::RecordingAudioBackend* audio_ = nullptr;
};

}  // namespace testing_support
