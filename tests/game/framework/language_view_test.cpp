/*
 * Checks the bubble that shows the current language and the picker that opens from it, inside a
 * built game driven by touches and stepped time. A test adds a view to the main or UI layer, lets
 * it settle, and taps window points worked out from node boxes. It then looks at the node tree,
 * the recorded sound effects and the managers. SetUp has to build the game first, because the
 * helpers add their views to its layers.
 */
#include "game/framework/language_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_call.h"
#include "engine/audio/audio_engine.h"
#include "engine/io/user_default.h"
#include "game/framework/language_manager.h"
#include "game/framework/language_pao_pao_view.h"
#include "game/framework/screen_manager.h"
#include "game/framework/ui_layer.h"
#include "game/stage/effect_layer.h"
#include "game/stage/main_layer.h"
#include "tests/support/game_fixture.h"

namespace {

class LanguageViewTest : public testing_support::GameTest {
protected:
    static constexpr double kSettleSeconds = 1;

    void SetUp() override {
        GameTest::SetUp();
        buildGame();
        step(kSettleSeconds);  // the settings fan folds up after the build
        // Set only after the build has settled, so effects played up to then stay out of the
        // record. That lets tests compare the whole list and not just search it.
        engine::AudioEngine::getInstance().setCallObserver([this](const engine::AudioCall& call) {
            if (call.kind == engine::AudioCallKind::Effect) effects_.push_back(call.file);
        });
    }

    // The window point at the middle of a node's box.
    static engine::Vec2 middleOf(const engine::Node* node) {
        // The bounding box is given in the parent's space, so the parent converts the point, not
        // the node itself.
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
    }

    LanguagePaoPaoView* addBubble() {
        LanguagePaoPaoView* bubble = LanguagePaoPaoView::create();
        MainLayer::getInstance()->addChild(bubble);
        settle();
        return bubble;
    }

    static std::vector<engine::Node*> shownBubbles(const LanguagePaoPaoView* view) {
        std::vector<engine::Node*> shown;
        // Each bubble under "paopao" carries its language number as its tag. The hidden ones are
        // left out, so a correct view gives exactly one.
        for (engine::Node* bubble : view->getUINode()->getChildByName("paopao")->getChildren()) {
            if (bubble->isVisible()) shown.push_back(bubble);
        }
        return shown;
    }

    LanguageView* openPicker() {
        LanguageView* picker = LanguageView::create();
        UiLayer::getInstance()->addChild(picker);
        settle();
        return picker;
    }

    static engine::Node* languageButton(const LanguageView* picker, int tag) {
        for (engine::Node* child : picker->getUINode()->getChildren()) {
            // The buttons share one name, so the tag picks the language. The result is null when
            // there is none, and callers must check it before use.
            if (child->getName() == "language" && child->getTag() == tag) return child;
        }
        return nullptr;
    }

    static int pickerCount() {
        int count = 0;
        for (engine::Node* child : UiLayer::getInstance()->getChildren()) {
            // Counts by type among the layer's direct children, so a picker stops counting once it
            // has been removed from the layer.
            if (dynamic_cast<LanguageView*>(child) != nullptr) ++count;
        }
        return count;
    }

    std::vector<std::string> effects_;
};

TEST_F(LanguageViewTest, OnlyTheCurrentLanguagesBubbleShowsAndPulses) {
    LanguageManager::getInstance()->setCurrentLanguage(LANGUAGE_SPANISH);
    LanguagePaoPaoView* view = addBubble();
    const std::vector<engine::Node*> shown = shownBubbles(view);
    ASSERT_EQ(shown.size(), 1u);
    engine::Node* bubble = shown[0];
    EXPECT_EQ(bubble->getTag(), LANGUAGE_SPANISH);

    // The scale at rest need not be 1, so the pulse is measured against the value found here.
    const float rest = bubble->getScaleX();
    step(LanguagePaoPaoView::kPulseHalfSeconds);
    EXPECT_NEAR(bubble->getScaleX(), rest * LanguagePaoPaoView::kPulseScale, 1e-3);
    step(LanguagePaoPaoView::kPulseHalfSeconds);
    EXPECT_NEAR(bubble->getScaleX(), rest, 1e-3);
    // Four more halves are two whole pulses, six halves in all, so the bubble must be back at
    // rest. A scale that crept with each pulse would show here.
    step(LanguagePaoPaoView::kPulseHalfSeconds * 4);
    EXPECT_NEAR(bubble->getScaleX(), rest, 1e-3);  // keeps pulsing around the same scale
}

TEST_F(LanguageViewTest, ATapOnTheBubbleOpensThePicker) {
    LanguagePaoPaoView* view = addBubble();
    engine::Node* bubble = shownBubbles(view).at(0);
    const engine::Vec2 onBubble = middleOf(bubble);

    // The press lands on the bubble but the release does not, so it must not count as a tap.
    touchDown(onBubble);
    touchUp({5, 1275});  // lifted elsewhere: nothing
    EXPECT_EQ(pickerCount(), 0);

    tap(onBubble);
    EXPECT_EQ(pickerCount(), 1);
    // One sound for two presses: the effect belongs to the completed tap, not to the touch going
    // down.
    EXPECT_EQ(effects_, std::vector<std::string>{"doudou.mp3"});
}

TEST_F(LanguageViewTest, ThePickerHidesTheEffectLayerUntilItCloses) {
    EffectLayer* effects = EffectLayer::getInstance();
    // Checked first, so that the layer being hidden below can be put down to the picker.
    ASSERT_TRUE(effects->isVisible());
    LanguageView* picker = openPicker();
    EXPECT_FALSE(effects->isVisible());
    ASSERT_NE(picker->getUINode(), nullptr);
    ASSERT_NE(picker->getChildByName("grayLayer"), nullptr);

    tap(middleOf(picker->getUINode()->getChildByName("close")));
    settle();
    EXPECT_EQ(pickerCount(), 0);
    EXPECT_TRUE(effects->isVisible());
}

TEST_F(LanguageViewTest, ThePickerSwallowsTouchesAboveTheScreen) {
    LanguagePaoPaoView* view = addBubble();
    // The point is taken before the picker opens. The later tap there would open a second picker
    // and play a sound if it reached the bubble; one picker and no sound show that it did not.
    const engine::Vec2 onBubble = middleOf(shownBubbles(view).at(0));
    openPicker();
    tap(onBubble);
    EXPECT_EQ(pickerCount(), 1);
    EXPECT_TRUE(effects_.empty());
}

TEST_F(LanguageViewTest, ChoosingALanguageStoresItAndGoesToTheTitleScreen) {
    LanguageView* picker = openPicker();
    engine::Node* french = languageButton(picker, LANGUAGE_FRENCH);
    ASSERT_NE(french, nullptr);
    tap(middleOf(french));
    EXPECT_EQ(effects_, std::vector<std::string>{"doudou.mp3"});
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LANGUAGE_FRENCH);
    // Read straight from the store, so the choice must have been written and not only held by the
    // manager.
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey(LanguageManager::kLanguageKey),
              LANGUAGE_FRENCH);
    // The scene has changed as soon as the tap returns, while the picker stays until the cover
    // clears the popups. The extra 0.1 s below steps safely past that moment.
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, SCENE_HOME);

    step(ScreenManager::kCoverClearDelaySeconds + 0.1);
    settle();
    EXPECT_EQ(pickerCount(), 0);  // the cover clears the popups
    EXPECT_TRUE(EffectLayer::getInstance()->isVisible());
}

}  // namespace
