#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "game/framework/base_view.h"
#include "game/framework/button_layer.h"
#include "game/framework/reader_manager.h"
#include "game/stage/effect_layer.h"
#include "game/stage/main_layer.h"
#include "game/stage/screen_metrics.h"
#include "tests/support/game_fixture.h"

namespace framework_views {

/// A node file of the trays and lists kept with the tests, laid out as a screen lays out its tool bar:
/// at the bottom-left, fitted to the window.
inline engine::Node* loadFixture(const std::string& name) {
    return ReaderManager::getNodeFromStudio680_1024(
        std::string(BRIMLOWE_TEST_DATA_DIR) + "/game/framework/" + name, ALIGN_BOTTOM_LEFT, SCALE_FIT);
}

/// A screen under the trays that claims every touch, to see which touches get through to it.
class TouchProbe final : public BaseView {
public:
    static TouchProbe* create() { return engine::createAutoreleased<TouchProbe>(); }
    TouchProbe() = default;

    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++began;
        return true;
    }

    int began = 0;
};

/// The game's layers with the settings fan folded, ready for a tray or a list on the main layer.
class ViewTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        buildGame();
        // The button layer folds its settings fan at start and claims touches until it has folded.
        step(ButtonLayer::kFanFoldSeconds);
    }

    /// The window pixels per design point of the fitted fixtures.
    static float uiScale() { return ScreenMetrics::getScreenSmallScale680_1024(); }
    /// Where a node's anchor lies on the window.
    static engine::Vec2 worldOf(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    /// The drag copy on the effect layer, or null.
    static engine::Node* dropCopy() {
        return EffectLayer::getInstance()->getChildByName(EffectLayer::kDropViewName);
    }
    /// A probe screen on the main layer, below whatever is added after it.
    static TouchProbe* addProbe() {
        TouchProbe* probe = TouchProbe::create();
        MainLayer::getInstance()->addChild(probe);
        return probe;
    }
    /// How many times an effect has played, by its file name.
    int timesPlayed(const std::string& file) const {
        int count = 0;
        for (const std::string& played : playedEffects()) {
            if (played.size() >= file.size() &&
                played.compare(played.size() - file.size(), file.size(), file) == 0)
                ++count;
        }
        return count;
    }
};

}  // namespace framework_views
