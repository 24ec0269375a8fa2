/*
 * Tests the shelf where won trophies stand and can be dragged, from opening the screen to the
 * place kept in the store. A test wins trophies, opens the shelf, sends touches in window pixels,
 * and compares node positions in the shelf node's space with the whole numbers stored. The lookup
 * helpers search the shelf now on the main layer, so openShelf() has to come first; opening it
 * again builds a new one. A stored place of (0, 0) stands for a trophy never placed.
 */
#include "game/progress/trophy_view.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/app/director.h"
#include "engine/io/user_default.h"
#include "engine/scene/particle_system.h"
#include "game/framework/button_layer.h"
#include "game/framework/local_manager.h"
#include "tests/game/progress/trophy_fixture.h"

namespace {

using testing_support::TrophyTest;

// Where the shelf's node file stands each trophy, in the shelf node's design points.
const engine::Vec2 kFilePlaces[] = {{160, 584}, {340, 584}, {520, 584}, {250, 290}, {430, 290}};

engine::Vec2 filePlace(int id) {
    // Ids start at 1 and the array at 0, so filePlace(2) is the second entry, (340, 584). Only ids
    // 1 to 5 have one.
    return kFilePlaces[id - 1];
}

// Drags convert between window and shelf space, so a dragged place is exact only to rounding.
constexpr float kPlaceTolerance = 0.01f;

void expectAt(const engine::Node* node, const engine::Vec2& place) {
    EXPECT_NEAR(node->getPosition().x, place.x, kPlaceTolerance);
    EXPECT_NEAR(node->getPosition().y, place.y, kPlaceTolerance);
}

class TrophyViewTest : public TrophyTest {
protected:
    // Wins trophies without leaving one to announce.
    static void win(std::initializer_list<int> ids) {
        for (int id : ids) trophies()->onOpenTrophy(id);
        // A mark left set could put off the change to the shelf behind a popup, and would make the
        // shelf play its chime.
        trophies()->setNewOpenTrophy(TrophyManager::kNoNewTrophy);
    }
    TrophyView* openShelf() {
        enterScreen(SCENE_TROPHY);
        return shelf();
    }
    static engine::Node* trophy(int id) { return uiChild(shelf(), "jiangbei", id); }
    static engine::Node* greyPlace(int id) { return uiChild(shelf(), "jiangbeihui", id); }
    static engine::Vec2 worldOf(engine::Node* node) { return EffectLayer::worldPositionOf(node); }
    // A point of the shelf node's space, in window pixels.
    static engine::Vec2 onWindow(const engine::Vec2& shelfPoint) {
        return shelf()->getUINode()->convertToWorldSpace(shelfPoint);
    }
    // A finger put on `from` (window pixels), moved in two steps to `to` and lifted there.
    void drag(const engine::Vec2& from, const engine::Vec2& to) {
        touchDown(from);
        touchMove(from + (to - from) * 0.5f);
        touchMove(to);
        touchUp(to);
    }
    // Drags a trophy from where it stands to a place of the shelf node's space.
    void dragTrophyTo(int id, const engine::Vec2& shelfPoint) {
        // The finger goes down exactly on the trophy's position, so there is no offset to keep and
        // the trophy ends at the given point, unless that is off the window.
        drag(worldOf(trophy(id)), onWindow(shelfPoint));
    }
    static bool hintShown() { return EffectLayer::getInstance()->getChildByName("move_head") != nullptr; }
};

TEST_F(TrophyViewTest, WonTrophiesStandAndTheOthersShowTheirGreyPlaces) {
    win({2, 4});
    ASSERT_NE(openShelf(), nullptr);
    for (int id = 1; id <= TrophyManager::kTrophyCount; ++id) {
        const bool won = id == 2 || id == 4;
        ASSERT_NE(trophy(id), nullptr) << id;
        ASSERT_NE(greyPlace(id), nullptr) << id;
        EXPECT_EQ(trophy(id)->isVisible(), won) << id;
        EXPECT_EQ(greyPlace(id)->isVisible(), !won) << id;
    }
    EXPECT_EQ(timesPlayed("lingling.mp3"), 0) << "no trophy is new";
}

TEST_F(TrophyViewTest, ATrophyNeverPlacedStandsAtItsFilePlaceWhichIsSaved) {
    win({2});
    openShelf();
    EXPECT_EQ(trophy(2)->getPosition(), filePlace(2));
    // Opening the shelf is enough to save the place; no drag has happened yet.
    const TROPHY_TYPE kept = stored(2);
    EXPECT_EQ(kept.x, 340);
    EXPECT_EQ(kept.y, 584);
    EXPECT_TRUE(kept.open);
    EXPECT_FALSE(hintShown()) << "only trophy 1 shows the hint";
}

TEST_F(TrophyViewTest, ASavedPlaceIsWhereTheTrophyStands) {
    win({5});
    // A place other than (0, 0) is set before the shelf is built, so the file's place is not used.
    // The negative y shows that a place below the shelf node is kept too.
    trophies()->changeTrophyPosition(5, 200, -60);
    openShelf();
    EXPECT_EQ(trophy(5)->getPosition(), engine::Vec2(200, -60));
}

TEST_F(TrophyViewTest, TheNewTrophySparklesWhenTheShelfOpensFirst) {
    // win() is not used here because the mark must stay set: it is what makes the shelf chime and
    // sparkle.
    trophies()->onOpenTrophy(4);
    ButtonLayer::getInstance()->onCollect(nullptr);
    step(kCoverSeconds);
    ASSERT_NE(shelf(), nullptr);
    EXPECT_EQ(timesPlayed("lingling.mp3"), 1);
    engine::ParticleSystem* sparkle = nullptr;
    for (engine::Node* child : EffectLayer::getInstance()->getChildren()) {
        if (auto* particles = dynamic_cast<engine::ParticleSystem*>(child)) sparkle = particles;
    }
    ASSERT_NE(sparkle, nullptr);
    // The sparkle sits on the effect layer, so it is compared with the trophy's window position
    // and not with its place on the shelf.
    EXPECT_EQ(sparkle->getPosition(), worldOf(trophy(4)));
    EXPECT_EQ(trophies()->getNewOpenTrophy(), 4) << "seen, but not yet announced";
}

TEST_F(TrophyViewTest, TrophyOneShowsTheHintHandUntilAWonTrophyIsTouched) {
    win({1, 3});
    openShelf();
    ASSERT_TRUE(hintShown());
    engine::Node* hand = EffectLayer::getInstance()->getChildByName("move_head");
    EXPECT_EQ(hand->getPosition(), worldOf(trophy(1)));

    // The hint belongs to trophy 1, but a touch on trophy 3 removes it as well.
    touchDown(worldOf(trophy(3)));
    EXPECT_FALSE(hintShown());
    touchUp(worldOf(trophy(3)));

    // Trophy 1 was never dragged, yet the first opening saved its file place (160, 584), so this
    // opening finds it already placed.
    openShelf();
    EXPECT_FALSE(hintShown()) << "trophy 1 has its place now";
}

TEST_F(TrophyViewTest, DraggingRaisesTheTrophyMovesItWithTheFingerAndSavesItsPlaceOnTheDrop) {
    win({3});
    openShelf();
    engine::Node* cup = trophy(3);
    const engine::Vec2 from = worldOf(cup);
    const engine::Vec2 target(412.6f, 333.2f);

    touchDown(from);
    EXPECT_EQ(cup->getLocalZOrder(), TrophyView::kDragZOrder);
    // Children are drawn in order, so the last one lies on top.
    EXPECT_EQ(shelf()->getUINode()->getChildren().back(), cup) << "drawn above everything while dragged";
    touchMove(onWindow(target));
    expectAt(cup, target);
    // 520 is the file place of trophy 3, saved when the shelf opened.
    EXPECT_EQ(stored(3).x, 520) << "nothing is saved before the drop";

    touchUp(onWindow(target));
    EXPECT_EQ(cup->getLocalZOrder(), TrophyView::kDroppedZOrder);
    // The drop at (412.6, 333.2) is cut to (412, 333), in the manager's record as well as in the
    // store.
    EXPECT_EQ(trophies()->getTrophy(3).x, 412);
    EXPECT_EQ(stored(3).x, 412);
    EXPECT_EQ(stored(3).y, 333);
}

TEST_F(TrophyViewTest, PlacesAreSavedCutTowardZeroAndKeptOnTheWindow) {
    win({4});
    openShelf();
    const float windowTop = engine::Director::getInstance()->getWinSize().height;
    // The window's top edge expressed in the shelf node's space and cut to an int like a saved
    // place; the last case expects this value.
    const int topOfWindow = static_cast<int>(shelf()->getUINode()->convertToNodeSpace({300, windowTop}).y);
    struct Case {
        engine::Vec2 drop;
        int x;
        int y;
    };
    // Cutting goes toward zero, so -40.7 becomes -40 where rounding down would give -41. The last
    // two drops lie off the window and are moved back to its edge before they are saved.
    for (const Case& c : {Case{{100.7f, 200.9f}, 100, 200},
                          Case{{250.5f, -40.7f}, 250, -40},  // below the shelf node, still on the window
                          Case{{-30.0f, 300.0f}, 0, 300},    // off the window's left edge: brought back
                          Case{{300.0f, 1300.0f}, 300, topOfWindow}}) {
        dragTrophyTo(4, c.drop);
        EXPECT_EQ(stored(4).x, c.x) << c.drop.x << ", " << c.drop.y;
        EXPECT_EQ(stored(4).y, c.y) << c.drop.x << ", " << c.drop.y;
    }
}

TEST_F(TrophyViewTest, ADropCuttingToTheOriginCountsAsNeverPlaced) {
    win({1});
    openShelf();
    // Both 0.4 and 0.6 cut to 0, which gives the same record as a trophy never placed. The next
    // opening therefore puts it back at its file place and shows the hint again.
    dragTrophyTo(1, {0.4f, 0.6f});
    EXPECT_EQ(stored(1).x, 0);
    EXPECT_EQ(stored(1).y, 0);

    openShelf();
    EXPECT_EQ(trophy(1)->getPosition(), filePlace(1));
    EXPECT_TRUE(hintShown());
}

TEST_F(TrophyViewTest, TouchesOnGreyPlacesOrNothingAreNotClaimed) {
    win({2});
    openShelf();
    const engine::Vec2 placeBefore = greyPlace(1)->getPosition();
    drag(worldOf(greyPlace(1)), onWindow({600, 100}));
    // This drag starts on an empty spot and ends on trophy 2. A touch is claimed when the finger
    // goes down, so passing over a trophy later does not pick it up.
    drag(onWindow({40, 40}), worldOf(trophy(2)));
    EXPECT_EQ(greyPlace(1)->getPosition(), placeBefore);
    EXPECT_EQ(trophy(2)->getPosition(), filePlace(2));
    EXPECT_EQ(trophy(1)->getPosition(), filePlace(1)) << "a trophy not won stays, hidden";
}

TEST_F(TrophyViewTest, OverlappingTrophiesGiveTheTouchToTheFirstInTheFile) {
    win({1, 2});
    openShelf();
    dragTrophyTo(2, filePlace(1));
    expectAt(trophy(2), filePlace(1));

    // Both trophies now stand on the same point. The touch goes to trophy 1 although trophy 2 was
    // moved last, so the order in the file decides and not the latest drag.
    dragTrophyTo(1, {200, 150});
    expectAt(trophy(1), {200, 150});
    expectAt(trophy(2), filePlace(1));
}

TEST_F(TrophyViewTest, APlaceDroppedJustBeforeAKillIsThereAfterARestart) {
    engine::UserDefault::getInstance().close();  // the child opens its own connection
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        trophies()->onOpenTrophy(3);
        openShelf();
        dragTrophyTo(3, {150.8f, 420.3f});
        // SIGKILL cannot be caught, so no destructor or exit handler runs in the child. Only what
        // the drop had already written to the store can be found afterwards.
        raise(SIGKILL);
    }
    int status = 0;
    // Waiting makes sure the child has finished with the store before the parent reads it. The
    // checks on the status tell the intended kill from a crash or a normal exit.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // The next run's start-up read.
    TrophyManager::reset();
    LocalManager::reset();
    LocalManager::getInstance()->onReadLocal();
    EXPECT_TRUE(trophies()->getTrophy(3).open);
    EXPECT_EQ(trophies()->getNewOpenTrophy(), TrophyManager::kNoNewTrophy)
        << "never announced after a restart";
    openShelf();
    EXPECT_TRUE(trophy(3)->isVisible());
    // The drop at (150.8, 420.3) was saved as whole numbers, and the shelf sets the trophy from
    // those, so an exact comparison holds.
    EXPECT_EQ(trophy(3)->getPosition(), engine::Vec2(150, 420));
    EXPECT_FALSE(greyPlace(3)->isVisible());
}

}  // namespace
