/*
 * Drives the customer dress-up screen through simulated touches and stepped time, and checks
 * pictures, visibility, sounds, logs and scene changes. Choices go into the DataManager singleton
 * before the screen is entered, since the opening state is checked against them. The usual path is
 * box, ornament, swipe, front view with tools and list, then the closing dialog; the helpers in
 * the fixture class walk it as far as a test needs. Each stage depends on the one before, as the
 * swipe is refused until the ornament sits in its slot. Trophy state also lives in a singleton, so
 * tests that loop over several cases and turn her round reset it each time.
 */
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_view.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/event/touch.h"
#include "engine/scene/sprite.h"
#include "game/framework/data_manager.h"
#include "game/host/host_callbacks.h"
#include "game/progress/lock_manager.h"
#include "game/progress/lock_view.h"
#include "game/salon/new/customer_dress_up/gu_ke_dialog_view.h"
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_list_view.h"
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_tool1_view.h"
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_tool_view.h"
#include "game/stage/screen_metrics.h"
#include "tests/game/salon/new/dress_up_fixture.h"
#include "tests/support/log_capture.h"

namespace {

/// The box comes at 1.5 s and has risen 0.5 s later.
constexpr double kBoxRisenSeconds = 2.1;
/// Long enough for a drag copy to slide back and go.
constexpr double kSlideBackSeconds = 0.35;
/// The list slides in after 0.1 s, for 0.5 s.
constexpr double kListInSeconds = 0.7;
/// A swipe of 100 window pixels to the right turns her, at any window; the hand slides 340.
constexpr float kTurningSwipePixels = 100;
constexpr float kSwipeHintPixels = 340;

// Adds the lookups and gestures of this one screen to the shared fixture. The helpers look nodes
// up afresh on every call, so they follow a change of customer or a newly entered screen.
class GuKeHuanZhuangViewTest
    : public salon_testing::DressUpScreenTest<GuKeHuanZhuangView, SCENE_CUSTOMER_DRESSUP> {
protected:
    // Hides the base version to give it a default wait: the box has risen at 1.5 + 0.5 = 2.0 s,
    // and 2.1 leaves 0.1 s to spare. Tests of the opening itself pass a shorter time.
    void enterScreen(double settle = kBoxRisenSeconds) { DressUpScreenTest::enterScreen(settle); }
    engine::Node* ui(const std::string& path) const { return findByPath(view_->getUINode(), path); }
    // Works only once the box view exists, so from 1.5 s after entry. Before that child() yields
    // null, and this helper calls getUINode() on the result without a check.
    engine::Node* box(const char* path) const {
        return findByPath(child<GuKeHuanZhuangTool1View>()->getUINode(), path);
    }
    engine::Node* backCustomer() const { return ui("guke_fan/guke" + std::to_string(customer())); }
    engine::Node* frontCustomer() const { return ui("guke/guke" + std::to_string(customer())); }
    engine::Node* frontSlot(const char* slot) const { return findByPath(frontCustomer(), slot); }
    // Read from DataManager on each call, so setSelectGuKe() at once redirects backCustomer() and
    // frontCustomer() to the other figure.
    static int customer() { return DataManager::getInstance()->getSelectGuKe(); }
    // Converts design points to window pixels. Swipe thresholds are in window pixels already and
    // must not go through here.
    static float scaled(float designPoints) {
        return designPoints * ScreenMetrics::getScreenSmallScale680_1024();
    }

    /// Where the finger goes so that the ornament copy's working point lands on the node's middle.
    engine::Vec2 fingerOnSlot(const engine::Sprite* copy, const engine::Node* slot) const {
        // The size is multiplied by the copy's scale at the moment of the call, so a live drag
        // copy is needed. With a share of 0.25, say, a copy of 100 by 80 at scale 1 would put the
        // finger at +25 in x and -20 in y from the slot's middle.
        const engine::Size size = copy->getContentSize();
        return centreOf(slot) +
               engine::Vec2(GuKeHuanZhuangTool1View::kWorkingShare * size.width * copy->getScaleX(),
                            -GuKeHuanZhuangTool1View::kWorkingShare * size.height * copy->getScaleY());
    }

    /// Opens the box and drags the ornament into the hair.
    void placeOrnament() {
        // The closed box has to be tapped first, as the ornament lies in the open one. The screen
        // must have been entered long enough for the box to be there.
        tapNode(box("hezi_guan"));
        const engine::Vec2 start = centreOf(box("hezi_kai/toushi"));
        touchDown(start);
        step(0.6);
        // Guards the dereferences below. An ASSERT in a helper returns from the helper alone, so
        // the calling test carries on after a failure here.
        ASSERT_NE(dragCopy(), nullptr);
        touchMove(fingerOnSlot(dragCopy(), view_->getTouShi()));
        // The move has already placed the ornament, but the copy is only hidden at that point and
        // can still be measured for the release.
        touchUp(fingerOnSlot(dragCopy(), view_->getTouShi()));
        step(kSlideBackSeconds);
    }
    /// A swipe on the customer of `dx` window pixels.
    void swipe(float dx) {
        // The back figure gives the starting point even after the turn, when it is hidden, so a
        // later swipe begins at the same spot. A dx of 100 goes down at x, moves to x + 50 and
        // lifts at x + 100.
        const engine::Vec2 start = centreOf(backCustomer());
        touchDown(start);
        touchMove(start + engine::Vec2(dx / 2, 0));
        touchUp(start + engine::Vec2(dx, 0));
    }
    // Expects a freshly entered screen with the box up. The ornament goes in first because the
    // swipe would otherwise be refused.
    void turnRound() {
        placeOrnament();
        swipe(kTurningSwipePixels);
        settle();
    }
};

TEST_F(GuKeHuanZhuangViewTest, StartsFromBehindWithTheDyedHairAndEmptySlotsThenTheBoxRises) {
    // Stops 0.1 s before the box is due, so that its absence can be checked below.
    enterScreen(1.4);
    EXPECT_TRUE(ui("guke_fan")->isVisible());
    EXPECT_FALSE(ui("guke")->isVisible());
    EXPECT_TRUE(ui("guke_fan/guke1")->isVisible());
    EXPECT_FALSE(ui("guke_fan/guke2")->isVisible());
    // Hair style 2 in colour 3 is what the fixture starts with; the same pair appears in the front
    // hair's file name, toufa_qian2_3.png.
    EXPECT_EQ(pictureOf(ui("guke_fan/toufa#2")), "2/1/2/yanse3.png");
    EXPECT_TRUE(ui("guke_fan/toufa#2")->isVisible());
    EXPECT_FALSE(ui("guke_fan/toufa#1")->isVisible());
    // Several slots share the name "toushi", so the children are walked to check all of them
    // rather than the one a path would find.
    for (engine::Node* node : ui("guke_fan")->getChildren()) {
        if (node->getName() == "toushi") {
            EXPECT_EQ(node->getOpacity(), GuKeHuanZhuangView::kSlotEmpty);
        }
    }
    for (const char* clip : {"faqia3", "faqia5", "faqia6"})
        EXPECT_FALSE(ui(std::string("guke_fan/") + clip)->isVisible());
    EXPECT_FALSE(nextVisible());
    EXPECT_EQ(child<GuKeHuanZhuangTool1View>(), nullptr);

    // Now at 1.6 s: the box has come but is still rising, so the hand must not be there yet.
    step(0.2);
    ASSERT_NE(child<GuKeHuanZhuangTool1View>(), nullptr);
    EXPECT_EQ(pictureOf(box("hezi_guan")), "4/1/guan2.png");
    EXPECT_EQ(pictureOf(box("hezi_kai")), "4/1/kai2.png");
    EXPECT_EQ(pictureOf(box("hezi_kai/toushi")), "4/1/ts4.png");
    EXPECT_FALSE(box("hezi_kai")->isVisible());
    EXPECT_EQ(effectChild("click_head"), nullptr);
    // At 2.2 s the rise, which ends at 2.0 s, is over and the hand has appeared.
    step(0.6);
    EXPECT_NE(effectChild("click_head"), nullptr);
}

TEST_F(GuKeHuanZhuangViewTest, TheClipsOfHairstylesThreeFiveAndSixShowOnlyWithThem) {
    for (int style : {3, 5, 6}) {
        SCOPED_TRACE(style);
        DataManager::getInstance()->setSelectTouFa(style);
        // Entered anew for each style with no waiting, so the clips must be right from the start.
        // For style 5, faqia5 shows while faqia3 and faqia6 stay hidden.
        enterScreen(0);
        for (int clip : {3, 5, 6})
            EXPECT_EQ(ui("guke_fan/faqia" + std::to_string(clip))->isVisible(), clip == style);
    }
}

TEST_F(GuKeHuanZhuangViewTest, SwipesBeforeTheOrnamentIsPlacedAreRefused) {
    enterScreen();
    // Long enough to turn her if the ornament were placed: the UI scale here is above 1.05, so 300
    // points make more than 315 pixels against the 100 needed. Distance therefore cannot be the
    // reason for the refusal.
    swipe(scaled(300));
    EXPECT_TRUE(ui("guke_fan")->isVisible());
    EXPECT_FALSE(nextVisible());
}

TEST_F(GuKeHuanZhuangViewTest, ATapOnTheRisingBoxOpensItAtOnceAndTheHandStillComesUntilTheSwipeHint) {
    // The box comes at 1.5 s and rises for half a second.
    enterScreen(1.6);
    ASSERT_NE(child<GuKeHuanZhuangTool1View>(), nullptr);
    tapNode(box("hezi_guan"));
    EXPECT_FALSE(box("hezi_guan")->isVisible());
    EXPECT_TRUE(box("hezi_kai")->isVisible());
    // Opening the box early must not bring the hand forward; it still waits for the end of the
    // rise.
    EXPECT_EQ(effectChild("click_head"), nullptr);
    step(0.5);
    ASSERT_NE(effectChild("click_head"), nullptr) << "the hand comes when the rise ends";

    touchDown(centreOf(box("hezi_kai/toushi")));
    step(0.6);
    EXPECT_NE(effectChild("click_head"), nullptr) << "it stays through the drag";
    touchMove(fingerOnSlot(dragCopy(), view_->getTouShi()));
    touchUp(fingerOnSlot(dragCopy(), view_->getTouShi()));
    // The release after a successful placing swaps the hints: the hand at the box goes and the
    // swipe hand comes.
    EXPECT_EQ(effectChild("click_head"), nullptr);
    EXPECT_NE(effectChild("move_head"), nullptr);
}

TEST_F(GuKeHuanZhuangViewTest, TheOrnamentMissingItsSlotFliesBackAndCanBeDraggedAgain) {
    enterScreen();
    tapNode(box("hezi_guan"));
    EXPECT_FALSE(box("hezi_guan")->isVisible());
    EXPECT_TRUE(box("hezi_kai")->isVisible());
    // The second round proves that the first left nothing behind: the ornament is back in the box,
    // the slot is still empty and a new drag can start.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        touchDown(centreOf(box("hezi_kai/toushi")));
        EXPECT_EQ(guideMarkers(), 1);
        EXPECT_FALSE(box("hezi_kai/toushi")->isVisible());
        // A point near the window's corner, far from the hair, so the slot is never touched.
        touchMove({20, 20});
        touchUp({20, 20});
        EXPECT_EQ(guideMarkers(), 0);
        // The copy needs this time to slide home; after it, the copy is gone and the ornament in
        // the box is visible again.
        step(kSlideBackSeconds);
        EXPECT_EQ(dragCopy(), nullptr);
        EXPECT_TRUE(box("hezi_kai/toushi")->isVisible());
        EXPECT_EQ(view_->getTouShi()->getOpacity(), GuKeHuanZhuangView::kSlotEmpty);
    }
}

TEST_F(GuKeHuanZhuangViewTest, TheOrnamentIsPlacedDuringTheDragAndTheBoxLeavesWithTheSwipeHint) {
    enterScreen();
    tapNode(box("hezi_guan"));
    touchDown(centreOf(box("hezi_kai/toushi")));
    step(0.6);
    // Sounds are compared with a count taken beforehand, so those played earlier do not matter.
    const int sparkles = effectCount("dress.mp3");
    touchMove(fingerOnSlot(dragCopy(), view_->getTouShi()));
    // Checked before any release: reaching the slot is enough to place the ornament.
    EXPECT_EQ(view_->getTouShi()->getOpacity(), GuKeHuanZhuangView::kSlotFilled);
    EXPECT_FALSE(dragCopy()->isVisible());
    EXPECT_EQ(box("hezi_kai/toushi")->getOpacity(), 0);
    EXPECT_EQ(guideMarkers(), 0);
    EXPECT_EQ(effectCount("dress.mp3"), sparkles + 1);
    // Moving away and letting go elsewhere must not take the placed ornament out again.
    touchMove({20, 20});
    EXPECT_EQ(view_->getTouShi()->getOpacity(), GuKeHuanZhuangView::kSlotFilled);
    touchUp({20, 20});
    ASSERT_NE(effectChild("move_head"), nullptr);
    EXPECT_EQ(effectChild("click_head"), nullptr);
    step(0.6);
    EXPECT_FALSE(child<GuKeHuanZhuangTool1View>()->isVisible());
    // The hand slides from her 340 window pixels to the right, whatever the UI's scale.
    step(2.3);
    // Now 2.9 s after the release, with the hand at the far end of its slide. Were the 340 scaled
    // with the UI, above 1.05 here, it would land beyond 357 and miss the tolerance of 1.
    const engine::Vec2 from = worldOf(backCustomer());
    EXPECT_NEAR(effectChild("move_head")->getPositionX(), from.x + kSwipeHintPixels, 1);
    EXPECT_NEAR(effectChild("move_head")->getPositionY(), from.y, 1);
}

TEST_F(GuKeHuanZhuangViewTest, OnlyASwipeFarEnoughToTheRightTurnsHerRound) {
    struct Case {
        const char* name;
        float pixels;
        bool turns;
    };
    // The window's UI scale is not 1 here, so a swipe scaled with it would turn her only past 105 px.
    ASSERT_GT(scaled(100), 105);
    // 99 and 100 pin the limit as inclusive. The swipe of -200 is longer than the limit, so it
    // fails by its direction alone.
    const Case cases[] = {
        {"99 px", 99, false},
        {"to the left", -200, false},
        {"100 px", 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The turn opens trophy 4, which is checked below, so every case must begin with it
        // closed.
        TrophyManager::reset();
        enterScreen();
        placeOrnament();
        swipe(c.pixels);
        EXPECT_EQ(ui("guke")->isVisible(), c.turns);
        EXPECT_EQ(ui("guke_fan")->isVisible(), !c.turns);
        EXPECT_EQ(nextVisible(), c.turns);
        EXPECT_EQ(trophyOpen(4), c.turns);
    }
}

TEST_F(GuKeHuanZhuangViewTest, TheFrontViewShowsTheFrontHairToolsAndTheCustomersItems) {
    struct Case {
        int customer;
        const char* hair;
    };
    // The folder follows the customer, xiao for 1 and da for 2, while the file name carries style
    // and colour.
    const Case cases[] = {{1, "4/1/xiao/toufa_qian2_3.png"}, {2, "4/1/da/toufa_qian2_3.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer);
        TrophyManager::reset();
        DataManager* data = DataManager::getInstance();
        data->setSelectGuKe(c.customer);
        data->setGuKeErHuan(3);
        data->setGuKeXiangLian(0);
        enterScreen();
        // The front slots are filled on entry, while the front view is still hidden. Value 3 gives
        // erding3.png, and value 0 leaves the slot bare.
        EXPECT_EQ(slotPicture(frontSlot("erhuan")), "4/1/erding3.png");
        EXPECT_EQ(slotPicture(frontSlot("xianglian")), "");
        turnRound();
        EXPECT_TRUE(frontCustomer()->isVisible());
        EXPECT_EQ(pictureOf(findByPath(frontCustomer(), "toufa#2")), c.hair);
        EXPECT_FALSE(findByPath(frontCustomer(), "toufa#1")->isVisible());
        ASSERT_NE(child<GuKeHuanZhuangToolView>(), nullptr);
        ASSERT_NE(child<GuKeHuanZhuangListView>(), nullptr);
        // The list is created with the front view but stays hidden until a tool is tapped.
        EXPECT_FALSE(child<GuKeHuanZhuangListView>()->isVisible());
        // A second swipe is impossible: the back view is gone.
        swipe(scaled(300));
        EXPECT_TRUE(frontCustomer()->isVisible());
    }
}

TEST_F(GuKeHuanZhuangViewTest, EachToolOpensItsElevenCellsAndCellsDressOrUndressTheCustomer) {
    enterScreen();
    turnRound();
    step(0.6);
    struct Case {
        const char* tool;
        const char* slot;
        const char* picture;
        // Pointer to the getter of the value that this tool changes, so one loop can check all
        // three tools.
        int (DataManager::*value)() const;
    };
    const Case cases[] = {
        {"erhuan", "erhuan", "4/1/erding4.png", &DataManager::getGuKeErHuan},
        {"xianglian", "xianglian", "4/1/xianglian4.png", &DataManager::getGuKeXiangLian},
        {"tietu", "tietu", "4/1/huanwen4.png", &DataManager::getGuKeTieTu},
    };
    // Fetched once and used for all three tools: the same list view stays and its cells are
    // replaced.
    GuKeHuanZhuangListView* list = child<GuKeHuanZhuangListView>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const int clicks = effectCount("click_btn.mp3");
        tapNode(
            findByPath(child<GuKeHuanZhuangToolView>()->getUINode(), std::string("tool/tool1/") + c.tool));
        EXPECT_EQ(effectCount("click_btn.mp3"), clicks + 1);
        step(kListInSeconds);
        // Cell 0 takes the item off and cells 1 to 10 put one on, so index and icon number are the
        // same.
        ASSERT_EQ(list->getCellViews().size(), 11u);
        EXPECT_EQ(list->getCellViews().front()->getIconNum(), 0);
        EXPECT_EQ(list->getCellViews().back()->getIconNum(), 10);
        EXPECT_TRUE(list->isVisible());

        const int sparkles = effectCount("dress.mp3");
        list->getCellViews()[4]->onClick();
        EXPECT_EQ((DataManager::getInstance()->*c.value)(), 4);
        EXPECT_EQ(slotPicture(frontSlot(c.slot)), c.picture);
        EXPECT_EQ(effectCount("dress.mp3"), sparkles + 1);
        // Choosing the worn item again must not stack a second sprite in the slot.
        list->getCellViews()[4]->onClick();
        EXPECT_EQ(frontSlot(c.slot)->getChildrenCount(), 1u);

        list->getCellViews()[0]->onClick();
        EXPECT_EQ((DataManager::getInstance()->*c.value)(), 0);
        EXPECT_EQ(frontSlot(c.slot)->getChildrenCount(), 0u);
        // Three clicks make two sounds in all: the first choice gives one, the repeat and the
        // undressing together one more.
        EXPECT_EQ(effectCount("dress.mp3"), sparkles + 2);
    }
}

TEST_F(GuKeHuanZhuangViewTest, TheOddItemsAreLockedAndATapOnOneOnlyAsksForItsAdvertisement) {
    enterScreen();
    turnRound();
    step(0.6);
    tapNode(findByPath(child<GuKeHuanZhuangToolView>()->getUINode(), "tool/tool1/erhuan"));
    step(kListInSeconds);
    GuKeHuanZhuangListView* list = child<GuKeHuanZhuangListView>();
    for (const auto& cell : list->getCellViews()) {
        const int n = cell->getIconNum();
        // With cells 0 to 10, badges are expected on 1, 3, 5, 7 and 9. Cell 0 has none, so taking
        // an item off is never locked.
        EXPECT_EQ(cell->getChildByName(LockView::kBadgeName) != nullptr, n % 2 == 1 && n < 10) << n;
    }
    // A plain pointer to a cell that the list holds, kept to compare with the one LockManager
    // remembers after the tap.
    ListIconView* third = list->getCellViews()[3].get();
    HostCallbacks::onInterstitialSuccess();
    step(kFrameSeconds);
    // Goes through a real touch, unlike the direct onClick() calls of the test above. The value
    // stays 0 and the cell is noted as the one to unlock.
    tapNode(third);
    EXPECT_EQ(DataManager::getInstance()->getGuKeErHuan(), 0) << "not worn";
    EXPECT_EQ(LockManager::getInstance()->getOpenLock(), third);
}

TEST_F(GuKeHuanZhuangViewTest, AValuePastTheItemsOrAMissingSlotLeavesTheSlotEmptyWithALogLine) {
    // One past the last item, which is 10, as the expected huanwen11.png shows. It has to be set,
    // and the log capture started, before entry, because the slot is filled and the failure logged
    // during it.
    DataManager::getInstance()->setGuKeTieTu(GuKeHuanZhuangListView::kItemCount + 1);
    testing_support::LogCapture log;
    enterScreen(0);
    EXPECT_EQ(frontSlot("tietu")->getChildrenCount(), 0u);
    EXPECT_TRUE(log.containsAll({"SAVEFACE", "4/1/huanwen11.png"}));

    frontSlot("erhuan")->removeFromParent();
    DataManager::getInstance()->setGuKeErHuan(2);
    // Called directly, so neither the turn nor the list is needed. With the slot removed, the call
    // logs and returns without the dressing sound.
    view_->addGuKeErHuan(true);
    EXPECT_TRUE(log.containsAll({"SAVEFACE", "no slot \"erhuan\""}));
    EXPECT_EQ(effectCount("dress.mp3"), 0);
}

TEST_F(GuKeHuanZhuangViewTest, WithoutItsOrnamentSlotTheScreenRefusesTouchesForGood) {
    // A number for which the back view has no slot. The box still comes up, so the touches below
    // have something to aim at.
    DataManager::getInstance()->setSelectTouShi(13);
    testing_support::LogCapture log;
    enterScreen();
    EXPECT_TRUE(log.containsAll({"GUKEDRESSUP", "no ornament slot 13"}));
    tapNode(box("hezi_guan"));
    touchDown(centreOf(box("hezi_kai/toushi")));
    EXPECT_EQ(dragCopy(), nullptr);
    // Ends the refused touch, so that the swipe after it starts as a touch of its own.
    touchUp(centreOf(box("hezi_kai/toushi")));
    swipe(scaled(300));
    EXPECT_TRUE(ui("guke_fan")->isVisible());
}

TEST_F(GuKeHuanZhuangViewTest, TheNextButtonOpensTheDialogWhoseTapOnTheCustomerLeadsToTheStylist) {
    enterScreen();
    turnRound();
    // Clears the trophy the turn has just opened. Left pending, it would bring up the trophy popup
    // in place of the scene change.
    TrophyManager::getInstance()->setNewOpenTrophy(0);
    ButtonLayer::getInstance()->onNext(nullptr);
    GuKeDialogView* dialog = child<GuKeDialogView>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(nextVisible());
    step(1.1);
    engine::Node* shown = findByPath(dialog->getUINode(), "guke1");
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(findByPath(dialog->getUINode(), "guke2")->isVisible());

    // A tap beside her is swallowed and does nothing.
    tap({5, 5});
    step(1.1);
    EXPECT_EQ(currentScene(), SCENE_CUSTOMER_DRESSUP);

    tapNode(findByPath(shown, "dialog"));
    // The second tap must neither disturb nor repeat the change begun by the first, which takes
    // effect between 0.9 and 1.1 s later.
    tapNode(findByPath(shown, "dialog"));
    step(0.9);
    EXPECT_EQ(currentScene(), SCENE_CUSTOMER_DRESSUP);
    step(0.2);
    EXPECT_EQ(currentScene(), SCENE_STYLIST_DRESSUP);
    EXPECT_NE(cover(), nullptr);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(GuKeHuanZhuangViewTest, TheClosingDialogShowsTheHairSheWasJustGiven) {
    struct Case {
        int customer;
        const char* shown;
        const char* hidden;
        const char* hair;
    };
    const Case cases[] = {{1, "guke1", "guke2", "4/1/xiao/toufa_qian5_7.png"},
                          {2, "guke2", "guke1", "4/1/da/toufa_qian5_7.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer);
        TrophyManager::reset();
        DataManager* data = DataManager::getInstance();
        data->setSelectGuKe(c.customer);
        // Style 5 and colour 7 differ from the starting 2 and 3, so hair left at the defaults
        // would be caught.
        data->setSelectTouFa(5);
        data->setSelectTouFaYanSe(7);
        enterScreen();
        turnRound();
        TrophyManager::getInstance()->setNewOpenTrophy(0);
        ButtonLayer::getInstance()->onNext(nullptr);
        GuKeDialogView* dialog = child<GuKeDialogView>();
        ASSERT_NE(dialog, nullptr);
        // This local hides the fixture's customer() for the rest of the loop body; helpers such as
        // backCustomer() are not affected.
        engine::Node* customer = findByPath(dialog->getUINode(), c.shown);
        EXPECT_TRUE(customer->isVisible());
        // The hair nodes share one name and are numbered from 1 in the order of the styles, so
        // exactly the fifth may show.
        for (int style = 1; style <= 6; ++style) {
            const engine::Node* hair = findByPath(customer, "toufa#" + std::to_string(style));
            ASSERT_NE(hair, nullptr) << style;
            EXPECT_EQ(hair->isVisible(), style == 5) << style;
        }
        EXPECT_EQ(pictureOf(findByPath(customer, "toufa#5")), c.hair);
        EXPECT_FALSE(findByPath(dialog->getUINode(), c.hidden)->isVisible());
        dialog->removeFromParent();
    }
}

TEST_F(GuKeHuanZhuangViewTest, WithTrophyFourPendingTheDialogHidesAndNoLongerTakesTouches) {
    enterScreen();
    turnRound();
    // Opens the dialog without the Next button and leaves the trophy from the turn pending on
    // purpose.
    view_->addDialog();
    GuKeDialogView* dialog = child<GuKeDialogView>();
    step(1.1);
    tapNode(findByPath(dialog->getUINode(), "guke1"));
    // The same wait that leads to the stylist when no trophy is pending; here the popup comes and
    // the scene stays.
    step(1.1);
    EXPECT_TRUE(trophyPopupShown());
    EXPECT_EQ(currentScene(), SCENE_CUSTOMER_DRESSUP);
    EXPECT_FALSE(dialog->isVisible());
    engine::Touch touch(0, centreOf(findByPath(dialog->getUINode(), "guke1")));
    // Asked directly, the hidden dialog must not claim the touch; if it did, it would keep touches
    // on that spot from what is shown now.
    EXPECT_FALSE(dialog->onTouchBegan(&touch, nullptr));
}

}  // namespace
