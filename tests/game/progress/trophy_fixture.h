#pragma once

#include <string>

#include "engine/io/user_default.h"
#include "engine/scene/node.h"
#include "game/framework/button_layer.h"
#include "game/framework/local_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/ui_layer.h"
#include "game/progress/trophy_manager.h"
#include "game/progress/trophy_open_view.h"
#include "game/progress/trophy_view.h"
#include "game/stage/effect_layer.h"
#include "game/stage/loading_view.h"
#include "game/stage/main_layer.h"
#include "tests/support/game_fixture.h"

namespace testing_support {

/// The whole game built, the settings fan folded, with helpers to reach the trophy popup and the shelf.
class TrophyTest : public GameTest {
protected:
    // The loading cover has gone 3 s after its change.
    static constexpr double kCoverSeconds = 3.0;

    void SetUp() override {
        GameTest::SetUp();
        buildGame();
        // The button layer folds its settings fan at start and claims touches until it has folded.
        step(ButtonLayer::kFanFoldSeconds);
    }

    static ScreenManager* screens() { return ScreenManager::getInstance(); }
    static TrophyManager* trophies() { return TrophyManager::getInstance(); }

    /// Puts the game on a screen at once, without the loading cover.
    void enterScreen(int screen) {
        screens()->changeScene(screen, false);
        settle();
    }

    /// The trophy popup on the UI layer; null when none.
    static TrophyOpenView* popup() {
        for (engine::Node* child : UiLayer::getInstance()->getChildren()) {
            if (auto* view = dynamic_cast<TrophyOpenView*>(child)) return view;
        }
        return nullptr;
    }
    /// The shelf, when it is the main layer's screen; null otherwise.
    static TrophyView* shelf() { return dynamic_cast<TrophyView*>(MainLayer::getInstance()->getUINode()); }
    /// Whether a loading cover is on the effect layer.
    static bool hasCover() {
        for (engine::Node* child : EffectLayer::getInstance()->getChildren()) {
            if (dynamic_cast<LoadingView*>(child) != nullptr) return true;
        }
        return false;
    }
    /// The direct child of a view's UI node with that name and tag; null when none.
    static engine::Node* uiChild(BaseView* view, const std::string& name, int tag) {
        if (view == nullptr || view->getUINode() == nullptr) return nullptr;
        for (engine::Node* child : view->getUINode()->getChildren()) {
            if (child->getName() == name && child->getTag() == tag) return child;
        }
        return nullptr;
    }
    /// How often an effect whose file name ends with `name` was played.
    int timesPlayed(const std::string& name) const {
        int count = 0;
        for (const std::string& file : playedEffects()) {
            if (file.size() >= name.size() && file.compare(file.size() - name.size(), name.size(), name) == 0)
                ++count;
        }
        return count;
    }
    /// A trophy's keys as the store holds them.
    static TROPHY_TYPE stored(int id) {
        engine::UserDefault& store = engine::UserDefault::getInstance();
        const auto key = [id](const char* suffix) {
            return LocalManager::getRecordKey(LocalManager::kTrophyPrefix, id, suffix);
        };
        return {id, store.getIntegerForKey(key(LocalManager::kXSuffix), 0),
                store.getIntegerForKey(key(LocalManager::kYSuffix), 0),
                store.getBoolForKey(key(LocalManager::kOpenSuffix), false)};
    }
};

}  // namespace testing_support
