/*
 * Checks the customer-service button of the title and the panel it opens, on a title scene entered
 * by a real screen change. The panel is looked up by dynamic type among the children of UiLayer,
 * the corner widgets in the same way below the main layer's UI node, so a null result means that
 * none is attached. The tests tap window positions, advance game time with step and then compare
 * what the scene graph holds.
 */
#include "game/services/ke_fu_view.h"

#include <gtest/gtest.h>

#include "engine/app/gl_view.h"
#include "game/framework/effect_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/ui_layer.h"
#include "game/salon/classic/home_view.h"
#include "game/services/ke_fu_btn_view.h"
#include "game/services/more_games_view.h"
#include "game/services/rate_us_view.h"
#include "game/services/yin_si_zheng_ce_shu_ping_view.h"
#include "game/stage/main_layer.h"
#include "tests/game/services/promotion_fixture.h"

namespace {

class KeFuViewTest : public testing_support::PromotionTest {
protected:
    KeFuView* panel() const {
        for (engine::Node* child : UiLayer::getInstance()->getChildren()) {
            if (auto* view = dynamic_cast<KeFuView*>(child)) return view;
        }
        return nullptr;
    }
    template <class Widget>
    Widget* widget() const {
        for (engine::Node* child : MainLayer::getInstance()->getUINode()->getChildren()) {
            if (auto* found = dynamic_cast<Widget*>(child)) return found;
        }
        return nullptr;
    }
    void enterTitle() {
        ScreenManager::getInstance()->changeScene(SCENE_HOME, false);
        settle();
    }
};

TEST_F(KeFuViewTest, TheButtonOpensThePanelWhichTakesEveryTouchUntilItIsGone) {
    enterTitle();
    tapPath("kefu");
    ASSERT_NE(panel(), nullptr);
    step(0.6);

    const engine::Vec2 start = centreOf(findByPath("start"));
    // Phase 0 taps through the fully open panel and then presses close. Phase 1 repeats the same
    // taps 0.2 s later, while the panel still shrinks, so a panel that let go of touches at the
    // start of its closing would fail here.
    for (int phase = 0; phase < 2; ++phase) {
        tap(start);
        tap(centreOf(findByPath("moregames")));
        EXPECT_FALSE(dynamic_cast<HomeView*>(MainLayer::getInstance()->getUINode())->getIsClose())
            << "the title's start stays untouched";
        EXPECT_EQ(scene()->getChildByName("app_view"), nullptr);
        if (phase == 0) {
            tapPath("kefu_panel/close");
            step(0.2);
            EXPECT_NE(panel(), nullptr) << "shrinking away";
        }
    }
    step(0.5);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(KeFuViewTest, TheButtonsSquashEndsAtItsOwnScale) {
    enterTitle();
    engine::Node* button = findByPath("kefu");
    ASSERT_NE(button, nullptr);
    ASSERT_FLOAT_EQ(button->getScaleX(), KeFuBtnView::kButtonScale);
    tapPath("kefu");
    // Three squash steps and a margin of 0.05 s, so the scale is read after the last step has
    // ended.
    step(3 * EffectManager::kSquashStepSeconds + 0.05);
    EXPECT_FLOAT_EQ(button->getScaleX(), KeFuBtnView::kButtonScale);
    EXPECT_FLOAT_EQ(button->getScaleY(), KeFuBtnView::kButtonScale);
}

TEST_F(KeFuViewTest, OnlyTheCustomerServiceButtonMovesDownByTheUnsafeStrip) {
    enterTitle();
    const float plainY = widget<KeFuBtnView>()->getPositionY();
    EXPECT_FLOAT_EQ(plainY, 0);
    // The braced list needs one element type, hence the casts; a missing widget stays null through
    // them and is caught by the assertion.
    for (engine::Node* lifted : {static_cast<engine::Node*>(widget<MoreGamesView>()),
                                 static_cast<engine::Node*>(widget<YinSiZhengCeShuPingView>()),
                                 static_cast<engine::Node*>(widget<RateUsView>())}) {
        ASSERT_NE(lifted, nullptr);
        EXPECT_FLOAT_EQ(lifted->getPositionY(), HomeView::kCornerLiftPixels);
    }

    constexpr float kCutOutPixels = 88;
    // The safe area keeps its bottom edge and loses 88 pixels of height at the top, so a button
    // that makes room for the strip ends at y = -88. It is set before the title is entered again,
    // and the widgets are looked up afresh after that.
    director()->getOpenGLView()->setSafeAreaRect(
        engine::Rect(0, 0, kWindowWidthPixels, kWindowHeightPixels - kCutOutPixels));
    enterTitle();
    EXPECT_FLOAT_EQ(widget<KeFuBtnView>()->getPositionY(), -kCutOutPixels);
    EXPECT_FLOAT_EQ(widget<RateUsView>()->getPositionY(), HomeView::kCornerLiftPixels);
}

}  // namespace
