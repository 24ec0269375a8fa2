/*
 * Exercises the map screen inside the built game: the first test reads the level records alone,
 * the others open the map and, where a choice is made, touch levels or steps, advance time and
 * read the screen, the flag and the current level. A choice runs in stages, so the order of taps,
 * steps and checks counts: flag and current level move with the tap, the change starts
 * MapView::kChangeDelaySeconds later, and the loading cover then hides it for up to kCoverSeconds.
 * Managers and layers are shared, so in a looping test what one round leaves, such as a won
 * trophy, meets the next.
 */
#include "game/progress/map_view.h"

#include <gtest/gtest.h>

#include "game/framework/screen_manager.h"
#include "game/framework/ui_layer.h"
#include "game/progress/map_manager.h"
#include "game/progress/trophy_manager.h"
#include "game/progress/trophy_open_view.h"
#include "game/stage/effect_layer.h"
#include "game/stage/loading_view.h"
#include "game/stage/main_layer.h"
#include "tests/game/progress/records_fixture.h"

namespace {

using testing_support::RecordsTest;

class MapViewTest : public RecordsTest {
protected:
    // The loading cover has gone 3 s after its change.
    static constexpr double kCoverSeconds = 3.0;

    MapView* openMap() {
        // The handler runs without a sender or a touch. The result is null while the main layer
        // holds another screen, so callers assert on it before using level() or flag(), which need
        // the map.
        ButtonLayer::getInstance()->onMap(nullptr);
        step(kCoverSeconds);
        return map();
    }
    static MapView* map() { return dynamic_cast<MapView*>(MainLayer::getInstance()->getUINode()); }
    static int screen() { return ScreenManager::getInstance()->currentScene; }
    static bool hasCover() {
        for (engine::Node* each : EffectLayer::getInstance()->getChildren()) {
            if (dynamic_cast<LoadingView*>(each) != nullptr) return true;
        }
        return false;
    }
    engine::Node* level(int id) const { return child(map()->getUINode(), MapView::kLevelName, id); }
    engine::Node* flag() const { return map()->getUINode()->getChildByName(MapView::kFlagName); }
    engine::Node* stepOf(int id) const { return child(map()->getUINode(), MapView::kStepName, id); }
};

TEST_F(MapViewTest, EverySixLevelsIsOpenAtStartWhateverTheStoreSays) {
    store().setBoolForKey("map3_open", false);
    // The false value is stored before the manager is dropped and read again, so an open level 3
    // shows that the store was overruled.
    restart();
    for (int id = 1; id <= MapManager::kLevelCount; ++id)
        EXPECT_TRUE(MapManager::getInstance()->getMap(id).open) << id;
    const MAP_TYPE unknown = MapManager::getInstance()->getMap(9);
    EXPECT_EQ(unknown.id, 9);
    EXPECT_FALSE(unknown.open);
}

TEST_F(MapViewTest, TheMapEntryShowsScreenFourWithTheFlagOnTheCurrentLevelAndNoNextButton) {
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(screen(), SCENE_MAP);
    EXPECT_FALSE(ButtonLayer::getInstance()->getNextItem()->isVisible());
    // Flag and levels are children of one UI node, so their positions compare without conversion.
    EXPECT_EQ(flag()->getPosition(), level(1)->getPosition());
}

TEST_F(MapViewTest, EachLevelLeadsToItsScreenAfterAMoment) {
    struct Case {
        int level;
        int screen;
    };
    for (const Case& c :
         {Case{1, SCENE_CHOOSE_CUSTOMER}, Case{2, SCENE_HAIR_MAKING}, Case{3, SCENE_ORNAMENT_MAKING},
          Case{4, SCENE_CUSTOMER_DRESSUP}, Case{5, SCENE_STYLIST_DRESSUP}, Case{6, SCENE_TROPHY}}) {
        // The stylist dress-up wins a trophy as it is built; announced, it would put the next change off.
        TrophyManager::getInstance()->setNewOpenTrophy(0);
        ASSERT_NE(openMap(), nullptr) << c.level;
        tapNode(level(c.level));
        EXPECT_EQ(flag()->getPosition(), level(c.level)->getPosition()) << "the flag jumps at once";
        // The two steps straddle the delay, ending 0.05 s before and 0.05 s after it.
        step(MapView::kChangeDelaySeconds - 0.05);
        EXPECT_FALSE(hasCover()) << c.level << ": not yet";
        step(0.1);
        EXPECT_TRUE(hasCover()) << c.level << ": behind the loading cover";
        step(kCoverSeconds);
        EXPECT_EQ(screen(), c.screen) << c.level;
        EXPECT_EQ(MapManager::getInstance()->getCurrentMap(), c.level);
    }
}

TEST_F(MapViewTest, TheMapTakesOneChoiceAndAReleaseElsewhereChoosesNothing) {
    ASSERT_NE(openMap(), nullptr);
    touchDown(middleOf(level(2)));
    touchUp(middleOf(level(5)));
    step(1);
    EXPECT_EQ(screen(), SCENE_MAP) << "lifted outside the pressed level";
    // The lifted press has not used up the one choice: the tap on level 2 below still counts.
    EXPECT_FALSE(map()->getIsClose());

    tapNode(level(2));
    tapNode(level(5));
    EXPECT_EQ(MapManager::getInstance()->getCurrentMap(), 2) << "the second tap during the wait is ignored";
    step(MapView::kChangeDelaySeconds + kCoverSeconds);
    EXPECT_EQ(screen(), SCENE_HAIR_MAKING);
}

TEST_F(MapViewTest, TheMapOpenedAgainShowsTheFlagOnTheLevelChosenLast) {
    ASSERT_NE(openMap(), nullptr);
    tapNode(level(4));
    step(MapView::kChangeDelaySeconds + kCoverSeconds);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(flag()->getPosition(), level(4)->getPosition());
}

TEST_F(MapViewTest, StepsLeadAsTheirLevelsDoAndOnlyChangesToTheShelfPassAPendingTrophy) {
    struct Case {
        const char* node;
        int id;
        bool trophyPending;
        int screen;  // where the choice leads once the cover has gone
        bool popup;  // the trophy popup comes instead
    };
    // With trophy 1 pending, level 2 still moves the flag and the current level, but the popup
    // comes in place of the change and the map is still there after the cover's time. Id 6, by
    // level or step, goes through to the shelf.
    const Case cases[] = {
        {"step", 1, false, SCENE_CHOOSE_CUSTOMER, false},
        {"step", 3, false, SCENE_ORNAMENT_MAKING, false},
        {"step", 6, false, SCENE_TROPHY, false},
        {"level", 2, true, SCENE_MAP, true},
        {"step", 5, true, SCENE_MAP, true},
        {"level", 6, true, SCENE_TROPHY, false},
        {"step", 6, true, SCENE_TROPHY, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " " + std::to_string(c.id) +
                     (c.trophyPending ? ", trophy won" : ""));
        // Cleared before the map opens, as opening it is itself a change that a pending trophy
        // would put off.
        TrophyManager::getInstance()->setNewOpenTrophy(0);
        // A popup left by the row before would otherwise be found by onUiLayer below.
        UiLayer::getInstance()->removeAllChildren();
        ASSERT_NE(openMap(), nullptr);
        if (c.trophyPending) TrophyManager::getInstance()->setNewOpenTrophy(1);
        engine::Node* chosen = child(map()->getUINode(), c.node, c.id);
        ASSERT_NE(chosen, nullptr);
        tapNode(chosen);
        EXPECT_EQ(MapManager::getInstance()->getCurrentMap(), c.id);
        EXPECT_EQ(flag()->getPosition(), level(c.id)->getPosition());
        step(MapView::kChangeDelaySeconds + 0.05);
        EXPECT_EQ(onUiLayer<TrophyOpenView>() != nullptr, c.popup);
        step(kCoverSeconds);
        EXPECT_EQ(screen(), c.screen);
    }
}

TEST_F(MapViewTest, ALevelTapSquashesItsStepTooAndALevelOverAStepWinsTheTap) {
    ASSERT_NE(openMap(), nullptr);
    // Step 3 lies under level 2, which stands after it in the map's child order and so takes the tap.
    stepOf(3)->setPosition(level(2)->getPosition());
    // Both steps are at rest first, so an action found after the tap was started by it.
    ASSERT_EQ(stepOf(3)->getNumberOfRunningActions(), 0u);
    ASSERT_EQ(stepOf(2)->getNumberOfRunningActions(), 0u);
    tapNode(level(2));
    EXPECT_EQ(MapManager::getInstance()->getCurrentMap(), 2);
    EXPECT_GT(stepOf(2)->getNumberOfRunningActions(), 0u) << "the level's step squashes with it";
    EXPECT_EQ(stepOf(3)->getNumberOfRunningActions(), 0u);
    step(MapView::kChangeDelaySeconds + kCoverSeconds);
    EXPECT_EQ(screen(), SCENE_HAIR_MAKING);
}

}  // namespace
