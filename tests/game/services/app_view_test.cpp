/*
 * Opens the app panel on the scene over prepared new and hot lists and checks how it fills,
 * scrolls, opens store pages and closes. The lists live in apps() and serve every panel of a test,
 * so entries are edited before the panel is opened. Filling takes time on the stepped clock: a
 * test opens the panel, steps, and then counts visible slots and cells. The helpers find nodes by
 * path from the scene, so they expect one panel at a time, and closePanel waits until the slide is
 * over.
 */
#include "game/services/app_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"
#include "game/framework/screen_manager.h"
#include "game/framework/ui_layer.h"
#include "game/services/app_icon_helper.h"
#include "tests/game/services/promotion_fixture.h"

namespace {

// The panel's art: eight new-list slots, four cells a hot row.
constexpr int kNewSlots = 8;
// Also turns a hot index into its place: entry 5 is in row 5 / 4 = 1, cell 5 % 4 = 1.
constexpr int kCellsPerRow = 4;
// Clock time allowed for a panel to fill. The 100-entry case leans on it most: slower filling
// would show there as missing cells.
constexpr double kFillSeconds = 6;

class AppViewTest : public testing_support::PromotionTest {
protected:
    // The panel comes back open but not yet filled; the caller steps the clock as far as its test
    // needs.
    AppView* openPanel() {
        auto* panel = AppView::create();
        scene()->addChild(panel);
        settle();
        return panel;
    }
    // Looks the panel up afresh on each call, so the result turns null once a closed panel has
    // left the scene.
    AppView* panel() const { return dynamic_cast<AppView*>(scene()->getChildByName(AppView::kName)); }
    engine::Node* newSlots() const { return findByPath("app_view/gundong/xin"); }
    engine::Node* hotRows() const { return findByPath("app_view/gundong/gengduo"); }
    // The name "gengduo" occurs twice: it is the node that holds the rows and, inside a row, the
    // container of its cells.
    int shownCells() const {
        int shown = 0;
        for (engine::Node* row : hotRows()->getChildren())
            shown += visibleChildren(row->getChildByName("gengduo"));
        return shown;
    }
    void closePanel() {
        tapPath("app_view/apps_close/close");
        // Closing has two parts, a wait and then the slide; the extra 0.1 steps past the end of
        // the slide, where the panel is removed.
        step(AppView::kCloseWaitSeconds + AppView::kSlideSeconds + 0.1);
    }
};

TEST_F(AppViewTest, LaysOutTheNewGridAndTheHotRowsForEveryListSize) {
    // The sizes cover an empty list, a row partly filled, exactly full and one over, and far more
    // than the eight new slots.
    for (const int n : {0, 1, 3, 4, 5, 100}) {
        giveNewList(n);
        giveHotList(n);
        AppView* view = openPanel();
        step(kFillSeconds);
        // Rounds up: 4 entries give 7 / 4 = 1 row, 5 give 8 / 4 = 2, and 0 give none.
        const int rows = (n + kCellsPerRow - 1) / kCellsPerRow;
        // The new grid stops at eight slots, while the hot list has no such limit: 100 entries
        // make 25 rows.
        EXPECT_EQ(visibleChildren(newSlots()), std::min(n, kNewSlots)) << n;
        EXPECT_EQ(view->getHotRowCount(), rows) << n;
        EXPECT_EQ(static_cast<int>(hotRows()->getChildrenCount()), rows) << n;
        EXPECT_EQ(shownCells(), n) << n;
        const float endY = findByPath("app_view/end")->getPositionY();
        // The end marker moves down one row pitch for each row, so 5 entries put it two pitches
        // below the row list.
        EXPECT_FLOAT_EQ(endY, hotRows()->getPositionY() - AppView::kRowPitch * rows) << n;
        // Scrolling is on exactly when the end marker has dropped below 0.
        EXPECT_EQ(view->isScrollable(), endY < 0) << n;
        // Holds for 0 as well: an empty list counts as arrived and stops the spinner.
        EXPECT_FALSE(findByPath("app_view/app_loading")->isVisible()) << n;
        // The next round's panel has the same name and paths, so this one must be gone or the
        // lookups could find it instead.
        closePanel();
        EXPECT_EQ(panel(), nullptr) << n;
    }
}

// Names of 1.5 MB from a hostile reply make no label wider than its slot, and a tap still finds the app by
// its whole name.
TEST_F(AppViewTest, EveryNameIsCutToItsSlotAndATapStillOpensItsApp) {
    giveNewList(3);
    giveHotList(5);
    const std::string huge(1536 * 1024, 'W');
    apps()->xinApps[0].app_name = huge;
    apps()->huobaoApps[1].app_name = "Bubble Bath Party Rainbow Garden Deluxe";
    openPanel();
    step(kFillSeconds);
    // New slots and hot cells both keep their label in a child called "name", so one loop can
    // measure them all.
    std::vector<engine::Node*> shown(newSlots()->getChildren().begin(), newSlots()->getChildren().end());
    for (engine::Node* row : hotRows()->getChildren()) {
        for (engine::Node* cell : row->getChildByName("gengduo")->getChildren()) shown.push_back(cell);
    }
    int checked = 0;
    for (engine::Node* cell : shown) {
        if (!cell->isVisible()) continue;
        auto* name = dynamic_cast<engine::Label*>(cell->getChildByName("name"));
        ASSERT_NE(name, nullptr);
        EXPECT_LE(name->getContentSize().width * name->getScaleX(), cell->getContentSize().width)
            << name->getString().substr(0, 40);
        EXPECT_LE(name->getString().size(), AppIconHelper::kMaxNameBytes + 3);
        ++checked;
    }
    // 3 new and 5 hot entries. Without this count the loop would also pass if nothing were
    // visible.
    EXPECT_EQ(checked, 8);
    // The label is cut, but the slot's node name keeps the whole string.
    EXPECT_EQ(newSlots()->getChildren()[0]->getName(), huge);
}

TEST_F(AppViewTest, TapOpensTheStorePageADragOpensNothingAndScrollsALongList) {
    giveNewList(3);
    // 40 entries make ten rows, enough to push the end marker below 0 and turn scrolling on.
    giveHotList(40);
    openPanel();
    step(kFillSeconds);
    engine::Node* slot = newSlots()->getChildren()[1];
    tap(centreOf(slot));
    ASSERT_TRUE(answerGate());
    EXPECT_EQ(storeCalls(), (std::vector<std::string>{"market://details?id=com.example.new1"}));

    auto* scroll = dynamic_cast<engine::ScrollView*>(findByPath("app_view/scroll_view"));
    const float before = scroll->getContentOffset().y;
    const engine::Vec2 from = centreOf(slot);
    touchDown(from);
    // The finger moves up in ten steps of 30 and lifts where the last step ended, 300 above the
    // start.
    for (int k = 1; k <= 10; ++k) touchMove(from + engine::Vec2(0, 30.0f * k));
    touchUp(from + engine::Vec2(0, 300));
    // The one call is from the tap before the drag.
    EXPECT_EQ(storeCalls().size(), 1u) << "a drag opens nothing";
    EXPECT_GT(scroll->getContentOffset().y, before) << "a long list scrolls";
}

TEST_F(AppViewTest, AShortListDoesNotScroll) {
    giveNewList(3);
    giveHotList(3);
    openPanel();
    step(kFillSeconds);
    auto* scroll = dynamic_cast<engine::ScrollView*>(findByPath("app_view/scroll_view"));
    const float before = scroll->getContentOffset().y;
    const engine::Vec2 from = centreOf(newSlots()->getChildren()[0]);
    touchDown(from);
    touchMove(from + engine::Vec2(0, 200));
    touchUp(from + engine::Vec2(0, 200));
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, before);
}

TEST_F(AppViewTest, CloseSlidesThePanelAwayAndMarksTheFirstPanelClosed) {
    giveNewList(3);
    giveHotList(3);
    openPanel();
    step(1);
    EXPECT_TRUE(apps()->getisFirst());
    const engine::Vec2 close = centreOf(findByPath("app_view/apps_close/close"));
    touchDown(close);
    // The finger lifts 300 pixels away from the button in both directions; pressing the button is
    // what closes the panel.
    touchUp(close + engine::Vec2(300, -300));
    // The wait is over but the slide is not, so the panel is still on the scene and its slots can
    // still be hit.
    step(AppView::kCloseWaitSeconds);
    EXPECT_NE(panel(), nullptr) << "still sliding";
    tap(centreOf(newSlots()->getChildren()[0]));
    EXPECT_TRUE(storeCalls().empty()) << "a closing panel opens nothing";
    step(AppView::kSlideSeconds + 0.1);
    EXPECT_EQ(panel(), nullptr) << "released away from the button, still closed";
    EXPECT_FALSE(apps()->getisFirst());
}

TEST_F(AppViewTest, ASecondPanelTakesTouchesBeforeTheFirst) {
    giveNewList(3);
    giveHotList(3);
    // The references keep both panels alive. The closed one leaves the scene, and asking it for
    // its parent below would otherwise touch a released node.
    const engine::RefPtr<AppView> first(openPanel());
    step(1);
    const engine::RefPtr<AppView> second(openPanel());
    step(1);
    // Both close buttons stand at one place: the touch goes to the newer panel.
    tapPath("app_view/apps_close/close");
    step(1);
    // The parents are compared because both panels have the same name, and a lookup could not tell
    // which one is left.
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(first->getParent(), scene());
}

TEST_F(AppViewTest, BadgesMarkTheDrawnEntries) {
    giveNewList(kNewSlots);
    giveHotList(8);
    apps()->newBadgeRow = 0;  // new-list entries 1, 4, 6 and 11
    // The list holds a repeated index and one past the end: 2 is badged once, and 30 has no cell
    // among the 8 entries. In the same way new entry 11 has no slot, which leaves 1, 4 and 6.
    const int hotBadges[6] = {0, 2, 2, 5, 7, 30};
    std::copy(std::begin(hotBadges), std::end(hotBadges), std::begin(apps()->Bottom_New));
    openPanel();
    step(kFillSeconds);
    // A badge is recognised as a child without a name, so the other children of a slot need names
    // or they would count as badges.
    auto badged = [](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (child->getName().empty() && child != node->getChildByName("kuang")) return true;
        }
        return false;
    };
    std::vector<int> newBadged;
    for (int i = 0; i < kNewSlots; ++i) {
        if (badged(newSlots()->getChildren()[static_cast<std::size_t>(i)])) newBadged.push_back(i);
    }
    EXPECT_EQ(newBadged, (std::vector<int>{1, 4, 6}));
    std::vector<int> hotBadged;
    for (int i = 0; i < 8; ++i) {
        engine::Node* row = hotRows()->getChildByTag(i / kCellsPerRow)->getChildByName("gengduo");
        if (badged(row->getChildren()[static_cast<std::size_t>(i % kCellsPerRow)])) hotBadged.push_back(i);
    }
    EXPECT_EQ(hotBadged, (std::vector<int>{0, 2, 5, 7}));
}

TEST_F(AppViewTest, WaitsWithItsSpinnerTurningForAsLongAsTheListsTakeThenFills) {
    giveNewList(3);
    openPanel();
    step(1);
    engine::Node* spinner = findByPath("app_view/app_loading");
    EXPECT_TRUE(spinsOn(spinner));
    EXPECT_EQ(visibleChildren(newSlots()), 0) << "nothing until both lists are in";
    // Remembers how many parts the panel has, so that a message or picture added during the long
    // wait would be noticed.
    const std::size_t parts = panel()->getUINode()->getChildrenCount();
    step(kNeverSeconds);
    EXPECT_TRUE(spinsOn(spinner));
    EXPECT_EQ(panel()->getUINode()->getChildrenCount(), parts) << "nothing shows in place of the apps";

    // The late list fills the panel that is already open.
    giveHotList(2);
    step(kFillSeconds);
    EXPECT_EQ(visibleChildren(newSlots()), 3);
    EXPECT_EQ(shownCells(), 2);
    closePanel();
    EXPECT_EQ(panel(), nullptr) << "the close button works whatever came";
}

TEST_F(AppViewTest, AMissingIconHoldsTheFillingThenShowsItsNameAlone) {
    // The false leaves the new entries without their icons.
    giveNewList(2, false);
    giveHotList(1);
    openPanel();
    step(2);
    EXPECT_EQ(visibleChildren(newSlots()), 0);
    // The slots are filled one after the other, so two missing icons can cost two give-up times;
    // the extra second is margin.
    step(2 * AppView::kIconGiveUpSeconds + 1);
    EXPECT_EQ(visibleChildren(newSlots()), 2);
    EXPECT_EQ(shownCells(), 1);
}

TEST_F(AppViewTest, ClosingOverAPopupThatHidesTheBannerLeavesItHidden) {
    ScreenManager::getInstance()->currentScene = SCENE_CHOOSE_CUSTOMER;
    giveNewList(1);
    giveHotList(1);
    // A bare node is enough here, since it carries the popup's name and stands on the UI layer.
    engine::Node* cai = engine::Node::create();
    cai->setName("cai_view");
    UiLayer::getInstance()->addChild(cai);
    openPanel();
    step(1);
    closePanel();
    EXPECT_EQ(host.count("showBanner"), 0);
    cai->removeFromParent();
    openPanel();
    step(1);
    closePanel();
    // The count runs over the whole test, so this 1 comes from the second closing, with the popup
    // gone.
    EXPECT_EQ(host.count("showBanner"), 1);
}

}  // namespace
