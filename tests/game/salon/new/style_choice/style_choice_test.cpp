/*
 * Checks the screen where one of four hairstyles is picked. A touch on a button ticks it, stores
 * its number in DataManager and brings the next button, which leads on to the hair making. The
 * tests compare these three results, since a touch that chooses nothing must change none of them.
 */
#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "game/salon/new/style_choice/new_xuan_ze_tou_fa_view.h"
#include "tests/game/salon/new/new_salon_fixture.h"

namespace salon_testing {
namespace {

using View = NewXuanZeTouFaView;

class StyleChoiceTest : public NewSalonTest {
protected:
    void SetUp() override {
        NewSalonTest::SetUp();
        enter(SCENE_STYLE_CHOICE);
        ASSERT_NE(screen(), nullptr);
    }
    static View* screen() { return screenView<View>(); }
    // The tag of a button is its style number, 1 to 4, and the same number is stored as the
    // choice.
    static engine::Node* button(int style) { return screen()->getUINode()->getChildByTag(style); }
    static bool ticked(int style) { return button(style)->getChildByName(View::kTickName)->isVisible(); }
};

TEST_F(StyleChoiceTest, ArrivesWithNoTickAndNoNextButton) {
    for (int style = 1; style <= 4; ++style) EXPECT_FALSE(ticked(style)) << style;
    EXPECT_FALSE(nextVisible());
}

TEST_F(StyleChoiceTest, TheLastTappedStyleIsTickedAndChosen) {
    tapNode(button(2));
    EXPECT_TRUE(ticked(2));
    EXPECT_EQ(DataManager::getInstance()->getSelectTouFa(), 2);
    EXPECT_TRUE(nextVisible());
    // Counted after the first choice, when the next button has already appeared with its sound, so
    // a second choice must not add to it.
    const int chimes = effectCount("lingling.mp3");
    tapNode(button(4));
    for (int style = 1; style <= 4; ++style) EXPECT_EQ(ticked(style), style == 4) << style;
    EXPECT_EQ(DataManager::getInstance()->getSelectTouFa(), 4);
    // The next button was shown already: no second appearance.
    EXPECT_EQ(effectCount("lingling.mp3"), chimes);
    // Gives the tick time to reach its final size.
    step(1);
    EXPECT_FLOAT_EQ(button(4)->getChildByName(View::kTickName)->getScaleX(), View::kTickScale);
}

// The choice is made when the finger goes down; lifting it in the window's corner does not take it
// back.
TEST_F(StyleChoiceTest, ATouchThatStartsOnAButtonChoosesItWhereverItEnds) {
    touchDown(centreOf(button(3)));
    touchUp({2, 2});
    EXPECT_TRUE(ticked(3));
    EXPECT_EQ(DataManager::getInstance()->getSelectTouFa(), 3);
}

TEST_F(StyleChoiceTest, TouchesBetweenTheButtonsAndOnDecorationChooseNothing) {
    // A known choice set beforehand makes a stray one visible, such as 7 from the decoration's
    // tag.
    DataManager::getInstance()->setSelectTouFa(1);
    tap({2, 2});
    // A child whose tag names no hairstyle is no button, so no such style reaches screen 13.
    engine::Sprite* decoration = engine::Sprite::create("n_xuanze/duigou.png");
    decoration->setTag(7);
    decoration->setPosition(340, 428);  // between the two rows of buttons
    screen()->getUINode()->addChild(decoration, 10);
    tapNode(decoration);
    EXPECT_EQ(DataManager::getInstance()->getSelectTouFa(), 1);
    EXPECT_FALSE(nextVisible());
}

TEST_F(StyleChoiceTest, TheNextButtonLeadsToNewHairMakingWithTheLoadingCover) {
    tapNode(button(1));
    tapNode(ButtonLayer::getInstance()->getNextItem());
    // The cover is there right after the tap, while the scene is checked after 4 s.
    EXPECT_NE(cover(), nullptr);
    step(4);
    EXPECT_EQ(currentScene(), SCENE_STYLE_MAKING);
}

}  // namespace
}  // namespace salon_testing
