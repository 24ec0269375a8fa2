/*
 * Checks how the game's stacked layers share touches, views, visibility and the back key once the
 * game is built. Touch tests put a counting view on the main layer and tap through the layers
 * above it, so the count tells whether something higher took the tap. Other tests add nodes
 * straight to a layer and look at the state this leaves in that layer, its neighbours or the
 * shared data manager. Each test starts with the settings fan already folded, as the button layer
 * would take the taps before that.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/event/event.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "game/framework/base_view.h"
#include "game/framework/button_layer.h"
#include "game/framework/data_manager.h"
#include "game/framework/mini_game_layer.h"
#include "game/framework/screen_manager.h"
#include "game/framework/ui_layer.h"
#include "game/services/tui_chu_view.h"
#include "game/stage/back_key_handler.h"
#include "game/stage/bg_layer.h"
#include "game/stage/effect_layer.h"
#include "game/stage/main_layer.h"
#include "game/stage/screen_metrics.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr float kTolerance = 1e-3f;

// Returning true claims the touch, so the count goes up once for each tap that gets down to the
// main layer and stays unchanged when a layer above swallows it.
class TouchCounter final : public BaseView {
public:
    static TouchCounter* create() { return engine::createAutoreleased<TouchCounter>(); }
    TouchCounter() = default;
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class LayersTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        buildGame();
        // The button layer folds its settings fan at start and claims touches until it has folded.
        step(ButtonLayer::kFanFoldSeconds);
    }

    // The settle step comes before the view is handed back, so callers can tap at once. The main
    // layer owns the view, and the returned pointer is good only while it stays there.
    TouchCounter* addScreen() {
        TouchCounter* screen = TouchCounter::create();
        MainLayer::getInstance()->addUINode(screen);
        settle();
        return screen;
    }

    int exitDialogs() const {
        int count = 0;
        // Counts instead of looking up by name, because a lookup returns one match and would not
        // reveal a second dialog.
        for (engine::Node* child : scene()->getChildren()) count += child->getName() == "tuichu_view" ? 1 : 0;
        return count;
    }
};

TEST_F(LayersTest, TheDragCopySwallowsEveryTouchWhileItExists) {
    TouchCounter* screen = addScreen();
    // This is a plain node with no listener of its own, so it is the effect layer that swallows
    // the taps, going by the presence of the child added under this name.
    engine::Node* dropView = engine::Node::create();
    EffectLayer::getInstance()->addChild(dropView, EffectLayer::kDropViewZOrder, "drop_view");
    // Two taps near opposite corners show that the whole window is covered, not just the spot
    // where the copy lies.
    tap({100, 100});
    tap({700, 1270});
    EXPECT_EQ(screen->touches, 0);
    dropView->removeFromParent();
    tap({100, 100});
    EXPECT_EQ(screen->touches, 1);
}

TEST_F(LayersTest, PopupLayerNeverClaimsATouch) {
    TouchCounter* screen = addScreen();
    // The popup layer is given a child so that the test covers a layer in use; a plain node on it
    // must still let the tap through to the screen below.
    UiLayer::getInstance()->addChild(engine::Node::create());
    tap({360, 640});
    EXPECT_EQ(screen->touches, 1);
}

TEST_F(LayersTest, MainLayerRecordsItsViewAndForgetsItWhenCleared) {
    MainLayer* main = MainLayer::getInstance();
    // Adding null must leave the layer empty and record no view.
    main->addUINode(nullptr);
    EXPECT_TRUE(main->getChildren().empty());
    EXPECT_EQ(main->getUINode(), nullptr);

    TouchCounter* first = addScreen();
    EXPECT_EQ(main->getUINode(), first);
    // The recorded pointer has to be cleared together with the children, or it would go on naming
    // a view that may have been freed. The same holds below, where the view leaves by itself and
    // the layer's own clearing method is not involved.
    main->removeAllChildren();
    EXPECT_EQ(main->getUINode(), nullptr);

    TouchCounter* second = addScreen();
    second->removeFromParent();
    EXPECT_EQ(main->getUINode(), nullptr) << "a view removing itself is forgotten too";
}

TEST_F(LayersTest, ParticlesSitAtTheirPointAtTheSmallScale) {
    EffectLayer* effects = EffectLayer::getInstance();
    effects->addParticle("xiaoxing.plist", engine::Vec2(100, 200));
    engine::Node* holder = engine::Node::create();
    holder->setPosition(50, 60);
    engine::Node* target = engine::Node::create();
    target->setPosition(10, 20);
    // The target sits inside a moved holder, so its own position is not its place in the scene: 50
    // plus 10 gives 60 and 60 plus 20 gives 80, which is where the second particle system must
    // appear.
    holder->addChild(target);
    scene()->addChild(holder);
    effects->addParticle("xiaoxing.plist", target);
    // The cast picks the overload that takes a node. A null target adds nothing, so the count
    // below stays at two.
    effects->addParticle("xiaoxing.plist", static_cast<engine::Node*>(nullptr));

    ASSERT_EQ(effects->getChildrenCount(), 2u);
    auto* first = dynamic_cast<engine::ParticleSystem*>(effects->getChildren()[0]);
    auto* second = dynamic_cast<engine::ParticleSystem*>(effects->getChildren()[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getPosition(), engine::Vec2(100, 200));
    EXPECT_EQ(second->getPosition(), engine::Vec2(60, 80));
    EXPECT_NEAR(first->getScale(), ScreenMetrics::getScreenSmallScale680_1024(), kTolerance);
    EXPECT_FALSE(first->isAutoRemoveOnFinish()) << "a finished system stays until the layer is cleared";
}

TEST_F(LayersTest, MiniGameHidesTheFiveLayersBelowWhileItPlays) {
    engine::Node* game = engine::Node::create();
    // The mini game layer itself is not in this list: it holds the game and has to stay visible
    // while the five below are hidden.
    engine::Node* layers[] = {BgLayer::getInstance(), MainLayer::getInstance(), ButtonLayer::getInstance(),
                              UiLayer::getInstance(), EffectLayer::getInstance()};
    MiniGameLayer::getInstance()->addMiniGame(game);
    EXPECT_EQ(game->getParent(), MiniGameLayer::getInstance());
    for (engine::Node* layer : layers) EXPECT_FALSE(layer->isVisible());
    MiniGameLayer::getInstance()->removeMiniGame(game);
    EXPECT_TRUE(MiniGameLayer::getInstance()->getChildren().empty());
    for (engine::Node* layer : layers) EXPECT_TRUE(layer->isVisible());
}

TEST_F(LayersTest, BannerHidingPopupRestoresTheBannerOnlyWhenItWasWanted) {
    // Only the number is set, so no screen is built and no music starts; the banner logic just
    // sees itself on this screen.
    ScreenManager::getInstance()->currentScene = SCENE_CHOOSE_CUSTOMER;
    DataManager* data = DataManager::getInstance();
    // The second round is the telling one: closing a popup must not switch on a banner that was
    // off before it opened. The node is the same kind in both rounds, so the wish set beforehand
    // is the one difference.
    for (bool wanted : {true, false}) {
        data->setBannerVisible(wanted);
        engine::Node* popup = engine::Node::create();
        UiLayer::getInstance()->addHideBannerUI(popup);
        EXPECT_EQ(popup->getParent(), UiLayer::getInstance());
        EXPECT_FALSE(data->getBannerVisible()) << "open, wanted " << wanted;
        UiLayer::getInstance()->removeHideBannerUI(popup);
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_EQ(data->getBannerVisible(), wanted) << "closed, wanted " << wanted;
    }
}

// One row of the back key test. The flag says whether a dialog is opened before the key under test
// is pressed, and the last number is how many dialogs must exist after two presses.
struct BackKeyCase {
    const char* what;
    engine::KeyCode key;
    bool dialogOpen;
    int dialogsAfter;
};

const BackKeyCase kBackKeyCases[] = {
    {"other key, no dialog", engine::KeyCode::Enter, false, 0},
    {"back key, no dialog", engine::KeyCode::Back, false, 1},
    {"back key while the dialog is open", engine::KeyCode::Back, true, 1},
    {"other key while the dialog is open", engine::KeyCode::Space, true, 1},
};

// Both layers hear each release and a press comes twice: still one dialog, and none over an open one.
TEST_F(LayersTest, BackKeyOpensAtMostOneExitDialog) {
    for (const BackKeyCase& c : kBackKeyCases) {
        // The dialog is opened with the key itself, so it comes about the same way as in play.
        if (c.dialogOpen) pressKey(engine::KeyCode::Back);
        // Null in the rows that start without a dialog, which is why the comparison further down
        // is limited to rows that start with one.
        engine::Node* before = scene()->getChildByName(BackKeyHandler::kExitDialogName);
        pressKey(c.key);
        pressKey(c.key);
        EXPECT_EQ(exitDialogs(), c.dialogsAfter) << c.what;
        engine::Node* dialog = scene()->getChildByName(BackKeyHandler::kExitDialogName);
        if (c.dialogOpen) {
            // The count alone would also pass if the dialog were closed and a new one opened, so
            // the pointer must be the same as well.
            EXPECT_EQ(dialog, before) << c.what;
        }
        if (dialog != nullptr) {
            EXPECT_NE(dynamic_cast<TuiChuView*>(dialog), nullptr) << c.what;
        }
        // Clears the scene for the next row. It loops because a failing row may have left more
        // than one dialog behind, and these would spoil the counts that follow.
        while (engine::Node* open = scene()->getChildByName(BackKeyHandler::kExitDialogName)) {
            open->removeFromParent();
        }
    }
}

}  // namespace
