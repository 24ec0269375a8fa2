/*
 * Follows a screen change that is put off because a trophy has just been won. changeScene then
 * keeps the current screen, notes the one asked for in targetScene and shows the popup; when its
 * time is up the popup removes itself and opens the shelf, whose next button leads on to the noted
 * screen. The tests depend on the manager's new-trophy mark, on the current and target screens,
 * and on time moved forward by step().
 */
#include "game/progress/trophy_open_view.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/director.h"
#include "engine/event/event.h"
#include "engine/event/event_dispatcher.h"
#include "engine/ui/menu_item.h"
#include "game/framework/button_layer.h"
#include "tests/game/progress/trophy_fixture.h"

namespace {

using testing_support::TrophyTest;

class TrophyOpenViewTest : public TrophyTest {
protected:
    // Stepping this long and then kJustAfterSeconds ends 0.05 s past the popup's show time, so the
    // two steps enclose the moment it closes.
    static constexpr double kJustBeforeSeconds = TrophyOpenView::kShowSeconds - 0.05;
    static constexpr double kJustAfterSeconds = 0.1;

    // Wins a trophy on a screen, then asks for a change as the screen's own button would.
    void winThenAskFor(int screen, int trophy, int target, bool loading) {
        // The screen is entered before the trophy is won, because enterScreen() is itself a
        // changeScene() call and a pending trophy could put it off.
        enterScreen(screen);
        trophies()->onOpenTrophy(trophy);
        screens()->changeScene(target, loading);
        settle();
    }
    // Calls the button's handler directly, so no touch is involved and nothing lying over the
    // button can stop it.
    static void pressNext() { ButtonLayer::getInstance()->onNext(nullptr); }
};

TEST_F(TrophyOpenViewTest, TheAnnouncedChangeLeadsThroughTheShelfToTheScreenAskedFor) {
    struct Case {
        int from;
        int trophy;
        int target;
        bool targetLoading;
        bool shelfBehindCover;  // only when leaving the customer dress-up
    };
    // The rounds share one game, and a trophy is won only once, so each case needs a trophy of its
    // own; a repeated one would set no mark and the change would go straight through.
    for (const Case& c : {Case{SCENE_ORNAMENT_MAKING, 3, SCENE_CUSTOMER_DRESSUP, true, false},
                          Case{SCENE_CUSTOMER_DRESSUP, 4, SCENE_STYLIST_DRESSUP, false, true},
                          Case{SCENE_HAIR_DESIGN, 1, SCENE_HAIR_MAKING, true, false},
                          Case{SCENE_HAIR_MAKING, 2, SCENE_HOME, true, false}}) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " to " + std::to_string(c.target));
        // The stylist dress-up of the case before won trophy 5 as it was built.
        TrophyManager::getInstance()->setNewOpenTrophy(0);
        winThenAskFor(c.from, c.trophy, c.target, c.targetLoading);

        // Put off: the screen stays under the popup.
        EXPECT_EQ(screens()->currentScene, c.from);
        EXPECT_EQ(screens()->targetScene, c.target);
        ASSERT_NE(popup(), nullptr);
        EXPECT_FALSE(hasCover());
        step(kJustBeforeSeconds);
        EXPECT_EQ(screens()->currentScene, c.from);
        ASSERT_NE(popup(), nullptr);

        step(kJustAfterSeconds);
        EXPECT_EQ(screens()->currentScene, SCENE_TROPHY);
        EXPECT_EQ(popup(), nullptr) << "the popup removes itself";
        // The cover on the way to the shelf depends on the screen being left, not on the loading
        // flag of the change asked for: the first case asks with true and gets none, the second
        // asks with false and gets one.
        EXPECT_EQ(hasCover(), c.shelfBehindCover);
        step(kCoverSeconds);
        ASSERT_NE(shelf(), nullptr);
        EXPECT_TRUE(ButtonLayer::getInstance()->getNextItem()->isVisible())
            << "the shelf's next button shows";
        engine::Node* won = uiChild(shelf(), "jiangbei", c.trophy);
        ASSERT_NE(won, nullptr);
        EXPECT_TRUE(won->isVisible());

        pressNext();
        // The target already counts as the current screen while the cover is still up; the old
        // shelf is looked for only once the cover has gone.
        EXPECT_EQ(screens()->currentScene, c.target);
        EXPECT_TRUE(hasCover()) << "the shelf's next button always uses the cover";
        step(kCoverSeconds);
        EXPECT_EQ(shelf(), nullptr);
    }
}

TEST_F(TrophyOpenViewTest, ThePopupShowsOnlyTheNewTrophyWithItsSoundsAndGlow) {
    winThenAskFor(SCENE_ORNAMENT_MAKING, 3, SCENE_CUSTOMER_DRESSUP, true);
    TrophyOpenView* view = popup();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(trophies()->getNewOpenTrophy(), TrophyManager::kNoNewTrophy);
    for (int id = 1; id <= TrophyManager::kTrophyCount; ++id)
        EXPECT_EQ(uiChild(view, "jiangbei", id)->isVisible(), id == 3) << id;
    EXPECT_EQ(timesPlayed("lingling.mp3"), 1);
    EXPECT_EQ(timesPlayed("hecai.mp3"), 1);
    ASSERT_NE(view->getChildByName(BaseView::kGrayLayerName), nullptr);

    engine::Node* glow = view->getUINode()->getChildByName("guang");
    ASSERT_NE(glow, nullptr);
    engine::Node* trophy = uiChild(view, "jiangbei", 3);
    // The popup starts with the trophy at scale 0 and the glow hidden, so both checks must come
    // before any time is stepped.
    EXPECT_FALSE(glow->isVisible());
    EXPECT_EQ(trophy->getScale(), 0.0f);
    step(TrophyOpenView::kPopSeconds + 0.05);
    EXPECT_TRUE(glow->isVisible()) << "the glow comes once the trophy has popped in";
    EXPECT_GT(glow->getRotation(), 0.0f);
    // Half a pulse takes the trophy from its normal size to about its largest, where the scale is
    // clearly above 1.
    step(TrophyOpenView::kPulseHalfSeconds);
    EXPECT_GT(trophy->getScale(), 1.0f) << "pulsing";
}

TEST_F(TrophyOpenViewTest, TheLogoAndTitleScreensNeverPutAChangeOff) {
    for (int from : {SCENE_LOGO, SCENE_HOME}) {
        // The trophy of the round before is still pending, and the game now stands on the story
        // screen, where it would put off the change to the next starting screen.
        trophies()->setNewOpenTrophy(TrophyManager::kNoNewTrophy);
        enterScreen(from);
        // The screen's number doubles as the trophy's id, which works only while both numbers are
        // valid trophy ids and differ from each other.
        trophies()->onOpenTrophy(from);
        screens()->changeScene(SCENE_STORY, false);
        EXPECT_EQ(screens()->currentScene, SCENE_STORY) << from;
        EXPECT_EQ(popup(), nullptr) << from;
        EXPECT_EQ(trophies()->getNewOpenTrophy(), from) << "still waiting for a later change";
    }
    // The trophy won on the title screen is still marked, so the first change away from the story
    // screen is the one put off.
    screens()->changeScene(SCENE_CHOOSE_CUSTOMER, false);
    EXPECT_EQ(screens()->currentScene, SCENE_STORY);
    EXPECT_NE(popup(), nullptr);
}

TEST_F(TrophyOpenViewTest, ThePopupSwallowsTouchesMeantForTheButtons) {
    winThenAskFor(SCENE_ORNAMENT_MAKING, 3, SCENE_CUSTOMER_DRESSUP, true);
    engine::MenuItem* next = ButtonLayer::getInstance()->getNextItem();
    // The item's position is in its parent's space, while tap() needs a window point.
    const engine::Vec2 atNext = next->getParent()->convertToWorldSpace(next->getPosition());
    tap(atNext);
    step(kJustAfterSeconds);
    EXPECT_EQ(screens()->currentScene, SCENE_ORNAMENT_MAKING);
    EXPECT_EQ(timesPlayed("click_btn.mp3"), 0);
}

TEST_F(TrophyOpenViewTest, TheCollectButtonOpensTheShelfAtOnceAndTheNewTrophyIsAnnouncedOnLeaving) {
    enterScreen(SCENE_HAIR_MAKING);
    trophies()->onOpenTrophy(2);
    // Collect goes to the shelf without being put off and leaves the mark set, so the announcement
    // is still due when the shelf is left.
    ButtonLayer::getInstance()->onCollect(nullptr);
    EXPECT_EQ(screens()->currentScene, SCENE_TROPHY);
    EXPECT_EQ(popup(), nullptr);
    step(kCoverSeconds);
    ASSERT_NE(shelf(), nullptr);
    EXPECT_EQ(trophies()->getNewOpenTrophy(), 2) << "seen on the shelf, not yet announced";
    EXPECT_EQ(timesPlayed("lingling.mp3"), 1) << "the new trophy's chime";

    // Leaving the shelf is put off like any other change, and the popup then leads to the shelf
    // once more. The mark is used up by then, so the second press returns to the screen where
    // collect was pressed.
    pressNext();
    EXPECT_EQ(screens()->currentScene, SCENE_TROPHY);
    ASSERT_NE(popup(), nullptr);
    TrophyView* firstShelf = shelf();
    step(TrophyOpenView::kShowSeconds + kJustAfterSeconds);
    EXPECT_FALSE(hasCover());
    settle();
    ASSERT_NE(shelf(), nullptr);
    EXPECT_NE(shelf(), firstShelf) << "the shelf is built again";

    pressNext();
    EXPECT_EQ(screens()->currentScene, SCENE_HAIR_MAKING);
}

TEST_F(TrophyOpenViewTest, AChangeWithTheCoverDuringThePopupDropsItsWayToTheShelf) {
    winThenAskFor(SCENE_ORNAMENT_MAKING, 3, SCENE_CUSTOMER_DRESSUP, true);
    // The popup took the mark when it appeared, so this change happens at once. Because it uses
    // the cover, the popup later ends without opening the shelf.
    screens()->changeScene(SCENE_SHOW, true);
    EXPECT_EQ(screens()->currentScene, SCENE_SHOW) << "the trophy has been announced: nothing is put off";
    step(TrophyOpenView::kShowSeconds + kJustAfterSeconds);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(screens()->currentScene, SCENE_SHOW);
}

TEST_F(TrophyOpenViewTest, AChangeWithoutTheCoverDuringThePopupStillEndsOnTheShelf) {
    winThenAskFor(SCENE_ORNAMENT_MAKING, 3, SCENE_CUSTOMER_DRESSUP, true);
    screens()->changeScene(SCENE_SHOW, false);
    EXPECT_EQ(screens()->currentScene, SCENE_SHOW);
    EXPECT_NE(popup(), nullptr);
    step(TrophyOpenView::kShowSeconds + kJustAfterSeconds);
    EXPECT_EQ(screens()->currentScene, SCENE_TROPHY);
    // The later request has replaced the customer dress-up as the noted target.
    EXPECT_EQ(screens()->targetScene, SCENE_SHOW);
}

}  // namespace
