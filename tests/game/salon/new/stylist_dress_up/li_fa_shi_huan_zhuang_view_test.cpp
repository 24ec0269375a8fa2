/*
 * Checks the stylist's dress-up from arrival to the show. The steps depend on each other: the
 * screen opens, a dialog with the customer follows, a tap on her closes it, and after that the
 * tool bar and the item list exist. A tool opens the list for its kind, and a clicked cell stores
 * the item and redraws the stylist's slot. The choices live in DataManager, so a second visit
 * finds them again. Entering also wins trophy 5, whose announcement has to be cleared before the
 * scene can change.
 */
#include "game/salon/new/stylist_dress_up/li_fa_shi_huan_zhuang_view.h"

#include <gtest/gtest.h>

#include <string>

#include "game/framework/data_manager.h"
#include "game/progress/trophy_manager.h"
#include "game/salon/new/stylist_dress_up/li_fa_shi_dialog_view.h"
#include "game/salon/new/stylist_dress_up/li_fa_shi_huan_zhuang_list_view.h"
#include "game/salon/new/stylist_dress_up/li_fa_shi_huan_zhuang_tool_view.h"
#include "tests/game/salon/new/dress_up_fixture.h"

namespace {

/// The dialog comes at 1.5 s and its customer has slid in 1 s later.
constexpr double kDialogInSeconds = 2.6;
/// The customer slides out in 1 s, then the bar comes in 0.5 s and its pages sweep in 0.4 s.
constexpr double kBarInSeconds = 1.6;

class LiFaShiHuanZhuangViewTest
    : public salon_testing::DressUpScreenTest<LiFaShiHuanZhuangView, SCENE_STYLIST_DRESSUP> {
protected:
    // The default waits until the dialog's customer has slid in and can be tapped. Pass 0 when the
    // test does not need the dialog, or less than 1.5 to look at the screen before it comes.
    void enterScreen(double settle = kDialogInSeconds) { DressUpScreenTest::enterScreen(settle); }
    engine::Node* slot(const char* name) const {
        return findByPath(view_->getUINode(), std::string("lifashi/") + name);
    }
    // Needs the tool bar, which does not exist before the dialog has been closed.
    engine::Node* tool(const char* page, const char* name) const {
        return findByPath(child<LiFaShiHuanZhuangToolView>()->getUINode(),
                          std::string("tool/") + page + "/" + name);
    }
    // Taps the first customer's dialog, so it suits tests that leave her selected. Afterwards the
    // tool bar and the list can be looked up.
    void closeDialog() {
        tapNode(findByPath(child<LiFaShiDialogView>()->getUINode(), "guke1/dialog"));
        step(kBarInSeconds);
        settle();
    }
};

TEST_F(LiFaShiHuanZhuangViewTest, TheStylistComesDressedAsThePlayDataSaysAndTrophyFiveIsWon) {
    // Stops 0.1 s before the dialog is due. The later step of 0.2 s goes to 1.6 s, just past it.
    enterScreen(1.4);
    EXPECT_EQ(slotPicture(slot("toufa")), "5/1/toufa1.png");
    EXPECT_EQ(slotPicture(slot("lianyiqun")), "5/1/yifu1.png");
    for (const char* empty : {"shouchi", "erhuan", "xianglian"})
        EXPECT_EQ(slot(empty)->getChildrenCount(), 0u) << empty;
    EXPECT_TRUE(trophyOpen(5));
    EXPECT_TRUE(nextVisible());
    EXPECT_EQ(child<LiFaShiDialogView>(), nullptr);
    step(0.2);
    ASSERT_NE(child<LiFaShiDialogView>(), nullptr);
    EXPECT_EQ(child<LiFaShiHuanZhuangToolView>(), nullptr);
}

TEST_F(LiFaShiHuanZhuangViewTest, TheCustomerAsksWearingTheHairSheWasJustGiven) {
    for (int customer : {1, 2}) {
        SCOPED_TRACE(customer);
        // The first round wins trophy 5; the reset lets the second round enter the screen without
        // that announcement in the way.
        TrophyManager::reset();
        DataManager* data = DataManager::getInstance();
        data->setSelectGuKe(customer);
        data->setSelectTouFa(3);
        data->setSelectTouFaYanSe(6);
        enterScreen();
        LiFaShiDialogView* dialog = child<LiFaShiDialogView>();
        ASSERT_NE(dialog, nullptr);
        engine::Node* shown = findByPath(dialog->getUINode(), customer == 1 ? "guke1" : "guke2");
        EXPECT_TRUE(shown->isVisible());
        // The chosen style picks the node and the colour picks the picture: style 3 in colour 6
        // shows toufa#3 with toufa_qian3_6.png.
        EXPECT_TRUE(findByPath(shown, "toufa#3")->isVisible());
        EXPECT_FALSE(findByPath(shown, "toufa#1")->isVisible()) << "not the hair she came in with";
        EXPECT_EQ(pictureOf(findByPath(shown, "toufa#3")),
                  std::string(customer == 1 ? "4/1/xiao" : "4/1/da") + "/toufa_qian3_6.png");
    }
}

TEST_F(LiFaShiHuanZhuangViewTest, TheDialogTakesEveryTouchButOnlyHerTapClosesItAndBringsTheBar) {
    DataManager::getInstance()->setSelectGuKe(2);
    enterScreen();
    LiFaShiDialogView* dialog = child<LiFaShiDialogView>();
    EXPECT_FALSE(findByPath(dialog->getUINode(), "guke1")->isVisible());
    EXPECT_TRUE(findByPath(dialog->getUINode(), "guke2")->isVisible());
    // The tap in the corner is followed by the full time the bar would need, so its absence shows
    // that the dialog stayed.
    tap({5, 5});
    step(kBarInSeconds);
    EXPECT_EQ(child<LiFaShiHuanZhuangToolView>(), nullptr);

    tapNode(findByPath(dialog->getUINode(), "guke2"));
    // The customer takes 1 s to slide out, so at 0.9 s there is no bar yet; the next 0.2 s pass
    // that point.
    step(0.9);
    EXPECT_EQ(child<LiFaShiHuanZhuangToolView>(), nullptr);
    step(0.2);
    settle();
    EXPECT_EQ(child<LiFaShiDialogView>(), nullptr);
    ASSERT_NE(child<LiFaShiHuanZhuangToolView>(), nullptr);
    ASSERT_NE(child<LiFaShiHuanZhuangListView>(), nullptr);
    // The list is made together with the bar but stays hidden until a kind is opened.
    EXPECT_FALSE(child<LiFaShiHuanZhuangListView>()->isVisible());
}

TEST_F(LiFaShiHuanZhuangViewTest, EachKindOpensItsListAndItsCellsDressTheStylist) {
    enterScreen();
    closeDialog();
    struct Case {
        LIFASHI_HUANZHUANG_LIST kind;
        const char* slot;
        const char* itemPicture;
        // The clear cell is counted too: 11 cells are that one and ten items, 17 are that one and
        // sixteen.
        std::size_t cells;
        const char* clearedPicture;  // empty: the clear cell empties the slot
    };
    const Case cases[] = {
        {LIFASHI_LIST_HAIR, "toufa", "5/1/toufa3.png", 11, "5/1/toufa1.png"},
        {LIFASHI_LIST_DRESS, "lianyiqun", "5/1/yifu3.png", 17, "5/1/yifu1.png"},
        {LIFASHI_LIST_HANDHELD, "shouchi", "5/1/shouchi3.png", 11, ""},
        {LIFASHI_LIST_EARRING, "erhuan", "5/1/erhuan3.png", 11, ""},
        {LIFASHI_LIST_NECKLACE, "xianglian", "5/1/xianglian3.png", 11, ""},
    };
    LiFaShiHuanZhuangListView* list = child<LiFaShiHuanZhuangListView>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Opens the list directly, without the bar, so kinds from both pages can be tried in one
        // loop.
        view_->onAddList(c.kind);
        step(kListInSeconds);
        ASSERT_EQ(list->getCellViews().size(), c.cells);
        EXPECT_TRUE(list->isVisible());

        const int sparkles = effectCount("dress.mp3");
        // Cell 0 clears, so the index equals the item number and cell 3 gives picture 3.
        list->getCellViews()[3]->onClick();
        EXPECT_EQ(slotPicture(slot(c.slot)), c.itemPicture);
        EXPECT_EQ(effectCount("dress.mp3"), sparkles + 1);

        // Hair and dress fall back to picture 1, so the stylist is never without them, while the
        // other three slots become empty. Clearing plays no dressing sound, so the count stays one
        // above the start.
        list->getCellViews()[0]->onClick();
        EXPECT_EQ(slotPicture(slot(c.slot)), c.clearedPicture);
        EXPECT_EQ(effectCount("dress.mp3"), sparkles + 1);
    }
    EXPECT_EQ(LiFaShiHuanZhuangListView::getItemCount(0), 0);
}

TEST_F(LiFaShiHuanZhuangViewTest, ToolsOnBothPagesOpenTheirListsWithOneClick) {
    enterScreen();
    closeDialog();
    LiFaShiHuanZhuangListView* list = child<LiFaShiHuanZhuangListView>();
    const int clicks = effectCount("click_btn.mp3");
    tapNode(tool("tool1", "lianyiqun"));
    EXPECT_EQ(effectCount("click_btn.mp3"), clicks + 1);
    step(kListInSeconds);
    EXPECT_EQ(list->getCellViews().size(), 17u);

    // A swipe to the left over the bar turns to the second page.
    engine::Node* bar = findByPath(child<LiFaShiHuanZhuangToolView>()->getUINode(), "bg");
    // The finger starts 200 to the right of the bar's middle and lifts 200 to the left of it, a
    // swipe of 400 in all.
    const engine::Vec2 start = centreOf(bar) + engine::Vec2(200, 0);
    touchDown(start);
    touchMove(start - engine::Vec2(200, 0));
    touchUp(start - engine::Vec2(400, 0));
    step(0.3);
    EXPECT_EQ(child<LiFaShiHuanZhuangToolView>()->getCurrentPage(), 2);
    tapNode(tool("tool2", "xianglian"));
    step(kListInSeconds);
    // Four of the five kinds have 11 cells, so the count could not tell them apart; the icon style
    // of a cell does.
    EXPECT_EQ(list->getCellViews().back()->getIconStyle(), LIFASHI_LIST_NECKLACE);
}

TEST_F(LiFaShiHuanZhuangViewTest, ASecondVisitShowsTheStylistAsSheWasLeft) {
    enterScreen();
    closeDialog();
    view_->onAddList(LIFASHI_LIST_HANDHELD);
    child<LiFaShiHuanZhuangListView>()->getCellViews()[5]->onClick();
    // The announcement of trophy 5 from the first visit would hold back the scene change of the
    // second.
    TrophyManager::getInstance()->setNewOpenTrophy(0);
    // Builds the screen anew, so the item from cell 5 can come just from the stored play data. The
    // hair was not touched and keeps picture 1.
    enterScreen(0);
    EXPECT_EQ(slotPicture(slot("shouchi")), "5/1/shouchi5.png");
    EXPECT_EQ(slotPicture(slot("toufa")), "5/1/toufa1.png");
}

TEST_F(LiFaShiHuanZhuangViewTest, TheNextButtonLeadsToTheShowBehindTheCover) {
    enterScreen(0);
    // Must come before onNext(): with the trophy still announced, the popup would open and the
    // scene would not change yet.
    TrophyManager::getInstance()->setNewOpenTrophy(0);
    ButtonLayer::getInstance()->onNext(nullptr);
    EXPECT_EQ(currentScene(), SCENE_SHOW);
    EXPECT_NE(cover(), nullptr);
}

}  // namespace
