/*
 * Checks the two buttons that open the app panel: the one on the title, which slides in after a
 * hidden second, and the one in the button layer, which moves with the fan and the drag. Both
 * advance one shared icon number, so a test of either has to allow for the other's ticks.
 * Positions are compared with the resting place read before the moves begin.
 */
#include "game/services/more_games_view.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/framework/button_layer.h"
#include "game/services/add_more_view.h"
#include "game/services/app_view.h"
#include "game/services/more_games_btn_view.h"
#include "game/stage/main_layer.h"
#include "tests/game/services/promotion_fixture.h"

namespace {

// Allowed difference in position after the button has slid out and back.
constexpr float kTolerance = 1e-3f;

class MoreGamesViewTest : public testing_support::PromotionTest {
protected:
    void SetUp() override {
        PromotionTest::SetUp();
        // The number is static and outlives a test, so each one has to start it at 1 again.
        MoreGamesView::moreGamesIconIndex = 1;
    }
    MoreGamesView* addTitleButton() {
        MoreGamesView* view = MoreGamesView::create();
        MainLayer::getInstance()->addChild(view);
        settle();
        return view;
    }
    static engine::Node* buttonOf(engine::Node* view) { return findByPath(view, "moregames"); }
    bool panelOpen() const { return scene()->getChildByName(AppView::kName) != nullptr; }
};

TEST_F(MoreGamesViewTest, TheTitleButtonArrivesAfterASecondAndItsReleaseOpensThePanelAnywhere) {
    MoreGamesView* view = addTitleButton();
    engine::Node* button = buttonOf(view);
    ASSERT_NE(button, nullptr);
    const engine::Vec2 home = button->getPosition();
    step(0.5);
    tap(centreOf(button));
    EXPECT_FALSE(panelOpen()) << "hidden for its first second";

    // About 1.25 s after the button was added: the hidden second is over and the slide is under
    // way.
    step(0.75);
    EXPECT_TRUE(button->isVisible());
    EXPECT_LT(button->getPositionX(), home.x) << "sliding in from the left";
    touchDown(centreOf(button));
    // Lifted far from the button, so the panel must not depend on where the release lands.
    touchUp(engine::Vec2(600, 1000));
    EXPECT_TRUE(panelOpen()) << "a tap while it slides opens the panel, wherever the finger is lifted";

    step(0.5);
    EXPECT_EQ(button->getPosition(), home);
    EXPECT_TRUE(findByPath(view, MoreGamesView::kBubbleName)->isVisible())
        << "the bubble shows once it is in";
}

TEST_F(MoreGamesViewTest, EveryButtonAdvancesTheOneSharedIconNumber) {
    MoreGamesView* title = addTitleButton();
    auto* icon = dynamic_cast<engine::Sprite*>(buttonOf(title)->getChildByTag(MoreGamesView::kIconTag));
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->getScale(), MoreGamesView::kIconScale);
    // The button layer's own button ticks too.
    step(MoreGamesView::kIconSeconds + 0.01);
    // Two buttons tick once each: 1 goes to 3.
    EXPECT_EQ(MoreGamesView::moreGamesIconIndex, 3);
    for (int tick = 0; tick < 3; ++tick) step(MoreGamesView::kIconSeconds);
    // Three more ticks of two buttons are six steps from 3: 4, 5, 6, 7, 1, 2.
    EXPECT_EQ(MoreGamesView::moreGamesIconIndex, 2) << "past 7 it starts again at 1";
}

TEST_F(MoreGamesViewTest, TheButtonLayersButtonFollowsTheFanAndTheDragSlides) {
    ButtonLayer* bar = ButtonLayer::getInstance();
    MoreGamesBtnView* button = nullptr;
    for (engine::Node* child : bar->getChildren()) {
        if (auto* found = dynamic_cast<MoreGamesBtnView*>(child)) button = found;
    }
    ASSERT_NE(button, nullptr);
    // Unlike the title's button, this one has no bubble.
    EXPECT_EQ(findByPath(button, AddMoreView::kBubbleFile), nullptr);
    EXPECT_FLOAT_EQ(buttonOf(button)->getScale(), MoreGamesBtnView::kButtonScale);
    EXPECT_TRUE(buttonOf(button)->isVisible()) << "visible from the start";
    const engine::Vec2 folded = button->getPosition();

    // Opening the fan may move the button only along y, and the drag further down only along x;
    // the other coordinate is checked each time to keep the two moves apart.
    bar->onSetOn(nullptr);
    step(0.5);
    EXPECT_LT(button->getPositionY(), folded.y) << "further down while the fan is open";
    EXPECT_FLOAT_EQ(button->getPositionX(), folded.x);
    bar->onSetOff(nullptr);
    step(0.5);
    EXPECT_EQ(button->getPosition(), folded);

    bar->onDropStartAction();
    step(0.4);
    EXPECT_LT(button->getPositionX(), folded.x);
    EXPECT_FLOAT_EQ(button->getPositionY(), folded.y);
    bar->onDropEndAction();
    step(0.4);
    EXPECT_NEAR(button->getPositionX(), folded.x, kTolerance);
    EXPECT_NEAR(button->getPositionY(), folded.y, kTolerance);

    bar->setVisible(true);
    tap(centreOf(buttonOf(button)));
    EXPECT_TRUE(panelOpen());
}

}  // namespace
