/*
 * Drives the dialog that the Back key opens, from its slots of apps to its buttons and its closing
 * slide. The tests feed the exit list through the fixture, move time on in fixed steps and then
 * read the scene by node name. Calls to the host, such as those for the banner and for leaving,
 * are counted, and store links are collected. Opening, filling and closing take game time, so a
 * check is valid only after the step before it.
 */
#include "game/services/tui_chu_view.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/app/director.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "game/framework/screen_manager.h"
#include "game/services/app_view.h"
#include "game/stage/back_key_handler.h"
#include "tests/game/services/promotion_fixture.h"

namespace {

// Filled slots and turning spinners together make up this number.
constexpr int kSlots = 3;

class TuiChuViewTest : public testing_support::PromotionTest {
protected:
    // Opens the dialog by the key, as a player does, and not by creating the view. The result is
    // null when the key opened nothing.
    TuiChuView* openDialog() {
        pressKey(engine::KeyCode::Back);
        settle();
        return dialog();
    }
    // Looks the dialog up anew on each call, so it turns null once the dialog has left the scene.
    TuiChuView* dialog() const {
        return dynamic_cast<TuiChuView*>(scene()->getChildByName(TuiChuView::kName));
    }
    engine::Node* slots() const { return findByPath("tuichu_view/gengduo"); }
    engine::Node* spinners() const { return findByPath("tuichu_view/loading_node"); }
    // A set keeps a name once, so an app drawn twice makes the set smaller than the number of
    // visible slots: three slots with one repeat give 2. This works only while the names in the
    // list differ.
    std::set<std::string> shownNames() const {
        std::set<std::string> names;
        for (engine::Node* slot : slots()->getChildren()) {
            if (!slot->isVisible()) continue;
            names.insert(dynamic_cast<engine::Label*>(slot->getChildByName("name"))->getString());
        }
        return names;
    }
};

TEST_F(TuiChuViewTest, ShowsUpToThreeAppsDrawnWithoutRepeats) {
    struct Case {
        int listSize;
        int shown;
    };
    // The number shown is the list size capped at 3: a list of 1 fills one slot and leaves two
    // spinners, while lists of 5 and 100 both fill three and leave none.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{5, 3}, Case{100, 3}}) {
        giveExitList(c.listSize);
        ASSERT_NE(openDialog(), nullptr);
        step(0.6);
        EXPECT_EQ(visibleChildren(slots()), c.shown) << c.listSize << " apps";
        EXPECT_EQ(shownNames().size(), static_cast<std::size_t>(c.shown)) << "no app twice";
        EXPECT_EQ(static_cast<int>(spinners()->getChildrenCount()), kSlots - c.shown)
            << "the empty slots keep turning";
        // Removed directly, without the closing slide, so the next case starts with no dialog in
        // the scene.
        dialog()->removeFromParent();
    }
}

TEST_F(TuiChuViewTest, BackKeyOpensOneDialogOnEveryScreenAndAnotherAfterClose) {
    giveExitList(3);
    for (int screen :
         {SCENE_HOME, SCENE_CHOOSE_CUSTOMER, SCENE_HAIR_DESIGN, SCENE_ORNAMENT_MAKING, SCENE_TROPHY}) {
        ScreenManager::getInstance()->changeScene(screen, false);
        settle();
        // The presses come without a pause, so the second and third arrive while the first dialog
        // is there or on its way.
        for (int press = 0; press < 3; ++press) pressKey(engine::KeyCode::Back);
        int dialogs = 0;
        // The children are counted because a lookup by name would return one dialog even if there
        // were several.
        for (engine::Node* child : scene()->getChildren())
            dialogs += child->getName() == TuiChuView::kName ? 1 : 0;
        EXPECT_EQ(dialogs, 1) << "screen " << screen;
        step(0.6);
        tapPath("tuichu_view/close");
        // The dialog stays in the scene while it slides out, so the check for null has to wait.
        step(0.6);
        EXPECT_EQ(dialog(), nullptr) << "closed on screen " << screen;
    }
    EXPECT_NE(openDialog(), nullptr) << "a press after the close opens a new one";
}

TEST_F(TuiChuViewTest, ButtonsLeaveGoOnOrOpenTheMoreAppsPanel) {
    ScreenManager::getInstance()->currentScene = SCENE_CHOOSE_CUSTOMER;
    giveExitList(3);
    openDialog();
    EXPECT_EQ(host.count("hideBanner"), 1);
    step(0.6);

    tapPath("tuichu_view/tuichu");
    EXPECT_EQ(host.count("onExit"), 1);
    // Leaving is the host's decision; the dialog only asks for it and must still work if the host
    // does not leave.
    EXPECT_NE(dialog(), nullptr) << "the dialog stays while the host leaves";

    tapPath("tuichu_view/more_apps");
    auto* panel = dynamic_cast<AppView*>(scene()->getChildByName(AppView::kName));
    ASSERT_NE(panel, nullptr);
    step(0.6);
    tapPath("app_view/apps_close/close");
    step(1);
    EXPECT_EQ(scene()->getChildByName(AppView::kName), nullptr);
    EXPECT_NE(dialog(), nullptr);
    // The panel lay over the dialog, so closing the panel must not bring the banner back yet. That
    // happens once, when the dialog itself closes.
    EXPECT_EQ(host.count("showBanner"), 0) << "the dialog still keeps the banner away";

    engine::Node* slot = slots()->getChildren().front();
    tap(centreOf(slot->getChildByName("wan")));
    // The store link opens only after the gate is answered.
    ASSERT_TRUE(answerGate());
    ASSERT_EQ(storeCalls().size(), 1u);
    const std::string shown = dynamic_cast<engine::Label*>(slot->getChildByName("name"))->getString();
    // The text after the space in the shown name is the number in the link: a slot named "App 2"
    // must open the link that ends in exit2. This ties the tap to the app shown in that slot.
    EXPECT_EQ(storeCalls()[0], "market://details?id=com.example.exit" + shown.substr(shown.find(' ') + 1));

    tapPath("tuichu_view/close");
    // The second tap lands while the dialog is sliding out. It must neither open a store link nor
    // close the dialog again, which would ask for the banner twice.
    tapPath("tuichu_view/close");
    EXPECT_EQ(storeCalls().size(), 1u) << "a closing dialog takes no touch";
    step(0.6);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(host.count("showBanner"), 1);
}

TEST_F(TuiChuViewTest, TheClosedDialogSlidesOutToTheRight) {
    TuiChuView* shown = openDialog();
    ASSERT_NE(shown, nullptr);
    step(TuiChuView::kSlideSeconds);
    ASSERT_FLOAT_EQ(shown->getPositionX(), 0.0f);
    tapPath("tuichu_view/close");
    // At nine tenths of the slide the dialog is still in the scene and already far enough along to
    // tell the direction. The full slide time below more than covers the rest.
    step(TuiChuView::kSlideSeconds * 0.9);
    ASSERT_EQ(dialog(), shown);
    EXPECT_GT(shown->getPositionX(), engine::Director::getInstance()->getWinSize().width / 2)
        << "it leaves by the right";
    step(TuiChuView::kSlideSeconds);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(TuiChuViewTest, TwoAppsOfOneNameEachOpenTheirOwnLink) {
    giveExitList(2);
    // The names are made equal before the dialog opens, so a link looked up by name would give the
    // same app for both slots.
    for (APP_TYPE& app : apps()->tuichuApps) app.app_name = "Twin";
    openDialog();
    step(0.6);
    for (engine::Node* slot : slots()->getChildren()) {
        if (!slot->isVisible()) continue;
        tap(centreOf(slot));
        ASSERT_TRUE(answerGate());
    }
    ASSERT_EQ(storeCalls().size(), 2u);
    EXPECT_NE(storeCalls()[0], storeCalls()[1]);
}

TEST_F(TuiChuViewTest, WithoutTheListItsSpinnersTurnOnAndItFillsWhenTheListComes) {
    openDialog();
    step(1);
    EXPECT_EQ(visibleChildren(slots()), 0);
    // Taken before the long wait, so that any message added later in place of the apps would
    // change the count.
    const std::size_t parts = dialog()->getUINode()->getChildrenCount();
    step(kNeverSeconds);
    ASSERT_EQ(static_cast<int>(spinners()->getChildrenCount()), kSlots);
    for (engine::Node* spinner : spinners()->getChildren()) EXPECT_TRUE(spinsOn(spinner));
    EXPECT_EQ(visibleChildren(slots()), 0);
    EXPECT_EQ(dialog()->getUINode()->getChildrenCount(), parts) << "nothing shows in place of the apps";
    tapPath("tuichu_view/tuichu");
    EXPECT_EQ(host.count("onExit"), 1) << "the buttons work while nothing came";

    // The list comes while the dialog is open; the slots must fill without opening it again.
    giveExitList(2);
    step(0.2);
    EXPECT_EQ(visibleChildren(slots()), 2);
}

TEST_F(TuiChuViewTest, AMissingIconHoldsItsSlotThenShowsTheNameAlone) {
    // The false leaves the icons out, so the list is there but its pictures are not.
    giveExitList(2, false);
    openDialog();
    step(1);
    EXPECT_EQ(visibleChildren(slots()), 0) << "the first slot waits for its icon, the next waits for it";
    // The slots fill in order, and the second starts to wait only when the first is done. With a
    // wait of G, the first shows by 1 + G seconds and the second by 1 + 2G. If both waits ran
    // together, two slots would show here.
    step(TuiChuView::kIconGiveUpSeconds);
    EXPECT_EQ(visibleChildren(slots()), 1);
    step(TuiChuView::kIconGiveUpSeconds);
    EXPECT_EQ(visibleChildren(slots()), 2);
}

}  // namespace
