#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/ui/menu_item.h"
#include "game/framework/button_layer.h"
#include "game/framework/screen_manager.h"
#include "game/stage/effect_layer.h"
#include "game/stage/loading_view.h"
#include "game/stage/main_layer.h"
#include "tests/support/game_fixture.h"

namespace salon_testing {

/// The built game with one opening screen entered directly (without the loading cover), and helpers to
/// find its nodes and tap them.
class OpeningTest : public testing_support::GameTest {
protected:
    static constexpr double kBarFoldSeconds = 0.5;

    void SetUp() override {
        GameTest::SetUp();
        ButtonLayer::reset();
        buildGame();
        // The button bar folds itself when built and claims touches until the fold has ended.
        step(kBarFoldSeconds);
    }

    void TearDown() override {
        ButtonLayer::reset();
        GameTest::TearDown();
    }

    /// Enters the screen at once; the clock stands at 0 for the new screen.
    void enter(int screen) {
        ScreenManager::getInstance()->changeScene(screen, false);
        settle();
    }

    static int currentScene() { return ScreenManager::getInstance()->currentScene; }

    /// The screen view on the main layer, as a T; null when it is something else.
    template <class T>
    static T* screenView() {
        return dynamic_cast<T*>(MainLayer::getInstance()->getUINode());
    }

    /// The middle of a node's content, in window pixels.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    void tapNode(const engine::Node* node) { tap(centreOf(node)); }

    /// How often the effect (a bare file name) was asked for so far; the player gets it as a found path.
    int effectCount(const std::string& file) const {
        const auto effects = playedEffects();
        return static_cast<int>(std::count_if(effects.begin(), effects.end(), [&](const std::string& played) {
            return played.size() >= file.size() + 1 &&
                   played.compare(played.size() - file.size(), file.size(), file) == 0 &&
                   played[played.size() - file.size() - 1] == '/';
        }));
    }
    static int particleCount() {
        int count = 0;
        for (engine::Node* child : EffectLayer::getInstance()->getChildren()) {
            count += dynamic_cast<engine::ParticleSystem*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }
    /// The loading cover on the effect layer; null when none.
    static LoadingView* cover() {
        for (engine::Node* child : EffectLayer::getInstance()->getChildren()) {
            if (auto* found = dynamic_cast<LoadingView*>(child)) return found;
        }
        return nullptr;
    }
    static bool nextVisible() {
        engine::Node* next = ButtonLayer::getInstance()->getNextItem();
        return next != nullptr && next->isVisible();
    }
};

}  // namespace salon_testing
