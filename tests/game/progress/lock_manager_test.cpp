/*
 * Checks how locked items are opened by advertisements, from the tap on a badge to the removal of
 * the lock. A tap on a locked item asks the host for a video or an interstitial and makes that
 * item the waiting one; a successful close of the matching kind then opens it after a short delay.
 * The tests play the host by firing its callbacks and stepping time, and read the outcome from the
 * lock table, the badges, the recorded host calls and the sounds. Small test lists and a test tray
 * supply cells and tools whose names and numbers match entries of the table.
 */
#include "game/progress/lock_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "game/framework/list_icon_view.h"
#include "game/framework/list_view.h"
#include "game/framework/sdk_manager.h"
#include "game/framework/tool_view.h"
#include "game/framework/ui_layer.h"
#include "game/host/host_callbacks.h"
#include "game/progress/lock_view.h"
#include "game/stage/effect_layer.h"
#include "game/stage/main_layer.h"
#include "tests/game/framework/framework_view_fixture.h"
#include "tests/game/host/recording_host.h"

namespace {

constexpr float kTolerance = 1e-3f;
// The margin of 0.05 s has to cover the frame in which the host's callback is delivered as well as
// the delay itself.
constexpr double kUnlockWaitSeconds = LockManager::kUnlockDelaySeconds + 0.05;
constexpr double kAfterSlide = ListView::kSlideSeconds + 0.05;
constexpr const char* kEarring = "icon_guke_dressup_erhuan";  // 1, 3, 5, 7 by interstitial, 9 by video

// A cell that counts how often it was chosen.
class CountingCell final : public ListIconView {
public:
    static CountingCell* create() { return engine::createAutoreleased<CountingCell>(); }
    CountingCell() = default;
    void onClick() override { ++chosen; }
    int chosen = 0;
};

// A column of the test strip holding the earrings 1 to `count`.
class EarringList final : public ListView {
public:
    static EarringList* create(int count) { return engine::createAutoreleased<EarringList>(count); }
    explicit EarringList(int count) : count_(count) {}

    void onRun() override {
        engine::Node* ui = framework_views::loadFixture("item_column.csb");
        if (ui == nullptr) return;
        addChild(ui);
        setUINode(ui);
        fill();
    }
    // Kept apart from onRun() so that a test can rebuild the cells of a list already on screen.
    // Cells fetched before such a call must be fetched again through cell().
    void fill() {
        std::vector<ListIconView*> cells;
        for (int n = 1; n <= count_; ++n) {
            CountingCell* cell = CountingCell::create();
            // Name and number together are the key into the lock table, so they decide whether the
            // cell carries a badge. Numbers 1 and 3 are locked here, while 2 is free.
            cell->setIconName(kEarring);
            cell->setIconNum(n);
            cell->setListView(this);
            cell->addFile("mainbtn_home.png", 1.0f);
            cells.push_back(cell);
        }
        addIconView(cells, LIST_VERTICAL);
    }
    // Numbers start at 1 like the earrings, so cell(3) reads index 2. at() throws on a number
    // outside the list, and the cast holds because fill() puts in nothing but CountingCells.
    CountingCell* cell(int number) const {
        return static_cast<CountingCell*>(getCellViews().at(static_cast<std::size_t>(number - 1)).get());
    }

private:
    int count_;
};

// The test tray with its dryer made the stylist's third earring, which an interstitial opens.
class LockedEarringTray final : public ToolView {
public:
    static LockedEarringTray* create() { return engine::createAutoreleased<LockedEarringTray>(); }
    LockedEarringTray() = default;

    void onRun() override {
        engine::Node* ui = framework_views::loadFixture("tool_tray.csb");
        if (ui == nullptr) return;
        addChild(ui);
        setUINode(ui);
        earring = ui->getChildByName("tool")->getChildByName("page1")->getChildByName("dryer");
        // For a plain node the lock is found by its name and tag, so renaming the dryer and giving
        // it tag 3 is what makes it a locked item.
        earring->setName(kStylistEarring);
        earring->setTag(3);
    }
    // Counts the call and returns false, so the test sees that the touch reached the tool without
    // a drag following.
    bool onToolDropBegan(engine::Touch*) override {
        ++drags;
        return false;
    }
    void onToolClick(engine::Touch*) override { ++clicks; }

    static constexpr const char* kStylistEarring = "icon_lifashi_dressup_erhuan";
    engine::Node* earring = nullptr;
    int drags = 0;
    int clicks = 0;
};

class LockManagerTest : public framework_views::ViewTest {
protected:
    static LockManager* locks() { return LockManager::getInstance(); }
    // The table lists only what is still locked: opening an item takes its entry out, so being
    // absent means open or never locked.
    static bool isLocked(const std::string& name, int num) {
        for (const LOCK_TYPE& entry : locks()->getLocks()) {
            if (entry.name == name && entry.num == num) return true;
        }
        return false;
    }
    static engine::Node* badgeOf(engine::Node* item) { return item->getChildByName(LockView::kBadgeName); }

    /// The host reports both kinds of advertisement loaded.
    void adsReady() {
        // The callbacks are delivered in the next frame, hence the step afterwards. Without it a
        // tap would still find no advertisement ready.
        HostCallbacks::onRewardVideoSuccess();
        HostCallbacks::onInterstitialSuccess();
        step(kFrameSeconds);
    }
    /// The host reports a close; its work runs on the next frame, the unlock 0.2 s later.
    void fire(const std::string& callback) {
        HostCallbacks::fire(callback);
        step(kUnlockWaitSeconds);
    }
    /// A node of that name and tag on the main layer.
    static engine::Node* addItem(const std::string& name, int tag) {
        engine::Node* item = engine::Node::create();
        item->setName(name);
        item->setTag(tag);
        // The badge position is a share of this size, so the numbers in the badge test follow from
        // 100 by 80.
        item->setContentSize(engine::Size(100, 80));
        MainLayer::getInstance()->addChild(item);
        return item;
    }
    EarringList* addList(int count) {
        EarringList* list = EarringList::create(count);
        MainLayer::getInstance()->addChild(list);
        // Showing the list starts a slide. Waiting until it is over keeps the cells still, so that
        // positions taken from them are where the taps land.
        list->onListVisible(true);
        step(kAfterSlide);
        return list;
    }
    // The result is in world coordinates, as taps need, and is valid only until the cell moves;
    // ask again after a scroll.
    static engine::Vec2 centreOf(const engine::Node* cell) {
        return cell->convertToWorldSpace(
            engine::Vec2(cell->getContentSize().width / 2, cell->getContentSize().height / 2));
    }
    // Unlock sparkles are added to the effect layer and not to the opened item, so they are
    // counted there.
    static int sparkles() {
        int count = 0;
        for (engine::Node* child : EffectLayer::getInstance()->getChildren())
            count += dynamic_cast<engine::ParticleSystem*>(child) != nullptr ? 1 : 0;
        return count;
    }

    // Records the requests made to the host, so tests can count which kind of advertisement was
    // asked for.
    testing_support::RecordingHost host_;
};

TEST_F(LockManagerTest, TheTableHoldsTheFiftyThreeLockedItemsInOrder) {
    // Name, number and, for the items a rewarded video opens, "video".
    const std::vector<std::string> expected = {
        "icon_lifashi_dressup_xianglian 3",  "icon_lifashi_dressup_xianglian 4",
        "icon_lifashi_dressup_xianglian 5",  "icon_lifashi_dressup_xianglian 6 video",
        "icon_lifashi_dressup_erhuan 3",     "icon_lifashi_dressup_erhuan 4",
        "icon_lifashi_dressup_erhuan 5",     "icon_lifashi_dressup_erhuan 6 video",
        "icon_lifashi_dressup_toufa 3",      "icon_lifashi_dressup_toufa 4",
        "icon_lifashi_dressup_toufa 5",      "icon_lifashi_dressup_toufa 6 video",
        "icon_lifashi_dressup_shouchi 3",    "icon_lifashi_dressup_shouchi 4",
        "icon_lifashi_dressup_shouchi 5",    "icon_lifashi_dressup_shouchi 6 video",
        "icon_lifashi_dressup_lianyiqun 3",  "icon_lifashi_dressup_lianyiqun 4",
        "icon_lifashi_dressup_lianyiqun 5",  "icon_lifashi_dressup_lianyiqun 6 video",
        "icon_guke_dressup_erhuan 1",        "icon_guke_dressup_erhuan 3",
        "icon_guke_dressup_erhuan 5",        "icon_guke_dressup_erhuan 7",
        "icon_guke_dressup_erhuan 9 video",  "icon_guke_dressup_xianglian 1",
        "icon_guke_dressup_xianglian 3",     "icon_guke_dressup_xianglian 5",
        "icon_guke_dressup_xianglian 7",     "icon_guke_dressup_xianglian 9 video",
        "icon_guke_dressup_tietu 1",         "icon_guke_dressup_tietu 3",
        "icon_guke_dressup_tietu 5",         "icon_guke_dressup_tietu 7",
        "icon_guke_dressup_tietu 9 video",   "icon_zhizuotoufa_yanse 3",
        "icon_zhizuotoufa_yanse 4",          "icon_zhizuotoufa_yanse 5",
        "icon_zhizuotoufa_yanse 6",          "icon_zhizuotoufa_yanse 7 video",
        "icon_zhizuotoufa_yanse 8 video",    "icon_newzhizuotoufa_yanse 3",
        "icon_newzhizuotoufa_yanse 4",       "icon_newzhizuotoufa_yanse 5",
        "icon_newzhizuotoufa_yanse 6",       "icon_newzhizuotoufa_yanse 7 video",
        "icon_newzhizuotoufa_yanse 8 video", "icon_newzhizuotoufa_faka 3",
        "icon_newzhizuotoufa_faka 4",        "icon_newzhizuotoufa_faka 5",
        "icon_newzhizuotoufa_faka 6",        "icon_newzhizuotoufa_faka 7 video",
        "icon_newzhizuotoufa_faka 8 video",
    };
    std::vector<std::string> actual;
    for (const LOCK_TYPE& entry : locks()->getLocks())
        actual.push_back(entry.name + " " + std::to_string(entry.num) + (entry.video ? " video" : ""));
    EXPECT_EQ(actual.size(), 53u);
    EXPECT_EQ(actual, expected);
}

TEST_F(LockManagerTest, EveryItemOpensOnlyByASuccessfulCloseOfItsOwnKind) {
    // A copy is needed: each round removes an entry from the live table, which must not happen to
    // the sequence being looped over.
    const std::vector<LOCK_TYPE> table = locks()->getLocks();
    for (const LOCK_TYPE& entry : table) {
        const std::string what = entry.name + " " + std::to_string(entry.num);
        engine::Node* item = addItem(entry.name, entry.num);
        locks()->addNodeLock(item);
        ASSERT_NE(badgeOf(item), nullptr) << what;
        // Repeated in each round, since showing an advertisement uses up its ready state.
        adsReady();
        locks()->onClickNodeLock(item, false);
        EXPECT_EQ(locks()->getOpenLock(), item) << what;
        // The other kind of close leaves it locked and waiting.
        fire(entry.video ? "onInterstitialCloseComplete" : "onRewardVideoCloseComplete");
        // The item must stay both locked and waiting after the wrong kind of close, or the right
        // close that follows would have nothing to open.
        EXPECT_TRUE(isLocked(entry.name, entry.num)) << what;
        fire(entry.video ? "onRewardVideoCloseComplete" : "onInterstitialCloseComplete");
        EXPECT_FALSE(isLocked(entry.name, entry.num)) << what;
        EXPECT_EQ(badgeOf(item), nullptr) << what;
        EXPECT_EQ(locks()->getOpenLock(), nullptr) << what;
        item->removeFromParent();
    }
    EXPECT_TRUE(locks()->getLocks().empty());
    // 14 video items and 39 interstitial items make up the 53, so each tap led to exactly one
    // request of its kind.
    EXPECT_EQ(host_.count("showRewardVideo"), 14);
    EXPECT_EQ(host_.count("showInterstitial"), 39) << "each lock's interstitial passes the 10 s pause";
}

TEST_F(LockManagerTest, ASkippedVideoOpensNothingAndForgetsTheItem) {
    engine::Node* item = addItem(kEarring, 9);
    adsReady();
    locks()->onClickNodeLock(item, false);
    // This close lacks the "Complete" ending: the video was left early, so nothing is earned and
    // the waiting item is dropped at once.
    fire("onRewardVideoClose");
    EXPECT_EQ(locks()->getOpenLock(), nullptr);
    // A later successful close of either kind does not open it either.
    fire("onRewardVideoCloseComplete");
    fire("onInterstitialCloseComplete");
    EXPECT_TRUE(isLocked(kEarring, 9));
    EXPECT_EQ(sparkles(), 0);
}

TEST_F(LockManagerTest, ATapWithoutAReadyAdvertisementDoesNothing) {
    engine::Node* videoItem = addItem(kEarring, 9);
    engine::Node* interstitialItem = addItem(kEarring, 3);
    // Drops the calls recorded during setup, so that the list being empty below speaks for the two
    // taps alone.
    host_.calls.clear();
    locks()->onClickNodeLock(videoItem, false);
    locks()->onClickNodeLock(interstitialItem, false);
    EXPECT_EQ(locks()->getOpenLock(), nullptr);
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_TRUE(playedEffects().empty());
}

TEST_F(LockManagerTest, AnotherTapWhileWaitingMakesTheNewItemTheOneThatOpens) {
    engine::Node* first = addItem(kEarring, 3);
    engine::Node* second = addItem(kEarring, 5);
    adsReady();
    locks()->onClickNodeLock(first, false);
    // The first tap used the loaded interstitial. Another one must be reported loaded, or the
    // second tap would do nothing and the first item would stay the waiting one.
    HostCallbacks::onInterstitialSuccess();
    step(kFrameSeconds);
    locks()->onClickNodeLock(second, false);
    // There is one waiting place, not a queue: a single close opens only the item tapped last.
    fire("onInterstitialCloseComplete");
    EXPECT_TRUE(isLocked(kEarring, 3));
    EXPECT_FALSE(isLocked(kEarring, 5));
}

TEST_F(LockManagerTest, TheUnlockComesAFifthOfASecondAfterTheHostsCloseWithSparkleAndChime) {
    EarringList* list = addList(3);
    CountingCell* earring = list->cell(3);
    adsReady();
    locks()->onClickIconLock(earring);
    HostCallbacks::onInterstitialCloseComplete();
    // The host's callback reaches the game in the next frame.
    step(kFrameSeconds);
    // Taken after the frame that delivers the callback, because the 0.2 s count from there and not
    // from the host's call.
    const double closedAt = engine::Director::getInstance()->getTotalTime();
    // Moves one frame at a time to catch the very frame in which the badge goes. The limit of one
    // second ends the loop if it never does.
    while (badgeOf(earring) != nullptr && engine::Director::getInstance()->getTotalTime() < closedAt + 1)
        step(kFrameSeconds);
    EXPECT_EQ(badgeOf(earring), nullptr);
    // The tolerance is far smaller than a frame, so this holds only while 0.2 s is a whole number
    // of frames.
    EXPECT_NEAR(engine::Director::getInstance()->getTotalTime() - closedAt, 0.2, 1e-9);
    EXPECT_EQ(sparkles(), 1);
    EXPECT_EQ(timesPlayed(LockManager::kUnlockSound), 1);
}

TEST_F(LockManagerTest, ALockedCellIsNeitherChosenNorDraggedOutUntilItOpens) {
    EarringList* list = addList(3);
    list->setIsDroped(true);
    CountingCell* free = list->cell(2);
    CountingCell* locked = list->cell(3);
    EXPECT_EQ(badgeOf(free), nullptr);
    engine::Node* badge = badgeOf(locked);
    ASSERT_NE(badge, nullptr);
    EXPECT_NEAR(badge->getPositionX(), 0.5f * locked->getContentSize().width, kTolerance);
    // A cell's badge sits at 0.4 of the height, unlike the badge of a plain node, which sits at
    // 0.2.
    EXPECT_NEAR(badge->getPositionY(), 0.4f * locked->getContentSize().height, kTolerance);
    EXPECT_EQ(badge->getParent()->getChildren().back(), badge) << "drawn over the picture";

    adsReady();
    // The tap is turned into a request for the advertisement: the cell is not chosen and the
    // list's choosing sound stays silent.
    tap(centreOf(locked));
    EXPECT_EQ(locked->chosen, 0);
    EXPECT_EQ(timesPlayed(ListView::kChooseSound), 0);
    EXPECT_EQ(host_.count("showInterstitial"), 1);
    // The same cell is now pulled 100 units sideways, scaled to the screen, to show that dragging
    // cannot get round the lock.
    const engine::Vec2 down = centreOf(locked);
    touchDown(down);
    touchMove(down + engine::Vec2(100 * uiScale(), 0));
    EXPECT_EQ(dropCopy(), nullptr) << "a locked cell stays in the list";
    touchUp(down + engine::Vec2(100 * uiScale(), 0));
    EXPECT_EQ(locked->chosen, 0);

    fire("onInterstitialCloseComplete");
    // The same tap as before, on the same cell, now chooses it: only the lock stood in the way.
    tap(centreOf(locked));
    EXPECT_EQ(locked->chosen, 1);
}

TEST_F(LockManagerTest, ScrollingTheListDuringTheAdvertisementStillOpensTheItemAskedFor) {
    EarringList* list = addList(9);
    adsReady();
    locks()->onClickIconLock(list->cell(3));
    const engine::Vec2 from = centreOf(list->cell(2));
    const engine::Vec2 offset = list->getTableView()->getContentOffset();
    touchDown(from);
    // Ten moves of 30 units reach the 300 at which the finger is lifted, so the list sees a
    // continuous drag instead of one jump.
    for (int i = 1; i <= 10; ++i) touchMove(from + engine::Vec2(0, 30.0f * i));
    touchUp(from + engine::Vec2(0, 300));
    step(1);
    // A guard for the test itself: without real scrolling the checks below would pass without
    // proving anything.
    ASSERT_NE(list->getTableView()->getContentOffset().y, offset.y) << "the list scrolled";
    fire("onInterstitialCloseComplete");
    EXPECT_FALSE(isLocked(kEarring, 3));
    EXPECT_EQ(badgeOf(list->cell(3)), nullptr);
    // Earring 5 opens by interstitial too, so its badge shows that the close opened one item and
    // not the whole kind.
    EXPECT_NE(badgeOf(list->cell(5)), nullptr);
}

TEST_F(LockManagerTest, ACellShowingAnotherItemByTheCloseKeepsItsBadgeAndTheItemAskedForOpens) {
    EarringList* list = addList(9);
    CountingCell* cell = list->cell(3);
    adsReady();
    locks()->onClickIconLock(cell);
    // The cell is filled with another locked earring while the advertisement plays.
    cell->setIconNum(5);
    // The request remembers name and number as they were at the tap. The cell now shows 5, yet 3
    // is opened, and the badge stays because the item on display is still locked.
    fire("onInterstitialCloseComplete");
    EXPECT_FALSE(isLocked(kEarring, 3));
    EXPECT_TRUE(isLocked(kEarring, 5));
    EXPECT_NE(badgeOf(cell), nullptr);
}

TEST_F(LockManagerTest, AnItemThatLeftTheSceneIsForgotten) {
    struct Case {
        const char* what;
        double leaveAfterCloseSeconds;  // negative: before the close
    };
    // With -1 the list goes before the close; with 0.1 it goes half way through the delay, when
    // the close has been accepted but the unlock has not run. Earring 3 stays locked in the first
    // round, which is why the second can ask for it again.
    for (const Case& c : {Case{"left during the advertisement", -1}, Case{"left within the 0.2 s", 0.1}}) {
        EarringList* list = addList(3);
        adsReady();
        locks()->onClickIconLock(list->cell(3));
        if (c.leaveAfterCloseSeconds < 0) list->removeFromParent();
        HostCallbacks::onInterstitialCloseComplete();
        if (c.leaveAfterCloseSeconds >= 0) {
            step(c.leaveAfterCloseSeconds);
            list->removeFromParent();
        }
        // Waits long enough for an unlock still pending to run, so that the missing sound and the
        // lock still in the table mean it was really dropped.
        step(kUnlockWaitSeconds);
        EXPECT_EQ(locks()->getOpenLock(), nullptr) << c.what;
        EXPECT_TRUE(isLocked(kEarring, 3)) << c.what;
        EXPECT_EQ(timesPlayed(LockManager::kUnlockSound), 0) << c.what;
    }
}

TEST_F(LockManagerTest, AnOpenedItemShowsNoBadgeWhenItsListIsRebuiltAndIsLockedAgainAfterARestart) {
    EarringList* list = addList(3);
    adsReady();
    locks()->onClickIconLock(list->cell(3));
    fire("onInterstitialCloseComplete");
    list->fill();
    EXPECT_EQ(badgeOf(list->cell(3)), nullptr);
    // Shows that the rebuild does put badges on locked cells, so the missing badge on cell 3 comes
    // from its being open.
    EXPECT_NE(badgeOf(list->cell(1)), nullptr);
    list->removeFromParent();
    // The reset brings back the full table: opened locks last only as long as the manager and are
    // not read back from the store.
    LockManager::reset();
    EXPECT_TRUE(isLocked(kEarring, 3));
}

TEST_F(LockManagerTest, ANodeBadgeShowsAtItsNaturalSizeAtAFifthOfTheHeight) {
    engine::Node* item = addItem(kEarring, 5);
    // The uneven scale shows that the badge undoes each axis separately: 2 * 0.5 and 0.5 * 2 both
    // give 1, so the picture keeps its own size and shape.
    item->setScale(2, 0.5f);
    locks()->addNodeLock(item);
    locks()->addNodeLock(item);
    engine::Node* badge = badgeOf(item);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(item->getChildrenCount(), 1u) << "one badge however often it is asked for";
    EXPECT_NEAR(badge->getScaleX(), 0.5f, kTolerance);
    EXPECT_NEAR(badge->getScaleY(), 2.0f, kTolerance);
    // Half of the width 100 is 50, and a fifth of the height 80 is 16, both in the item's own
    // unscaled coordinates.
    EXPECT_NEAR(badge->getPositionX(), 50, kTolerance);
    EXPECT_NEAR(badge->getPositionY(), 16, kTolerance);
    EXPECT_NE(badge->getChildByName(LockView::kPictureName), nullptr);
    EXPECT_EQ(locks()->getLockViews().size(), 1u);
    item->removeFromParent();
    // A badge that leaves with its item also leaves the manager's list, so no entry for a removed
    // node is kept.
    EXPECT_TRUE(locks()->getLockViews().empty());
}

TEST_F(LockManagerTest, ALockedToolClicksAndAsksForItsAdvertisementInsteadOfItsOwnTapOrDrag) {
    LockedEarringTray* tray = LockedEarringTray::create();
    MainLayer::getInstance()->addChild(tray);
    // The test never calls addNodeLock(): the tray gives its locked tools their badges by itself.
    ASSERT_NE(badgeOf(tray->earring), nullptr);
    adsReady();
    tap(centreOf(tray->earring));
    EXPECT_EQ(tray->drags, 0);
    EXPECT_EQ(tray->clicks, 0);
    // The click sound is still played, although neither of the tool's own handlers has run.
    EXPECT_EQ(timesPlayed(ToolView::kClickSound), 1);
    EXPECT_EQ(locks()->getOpenLock(), tray->earring);
    fire("onInterstitialCloseComplete");
    EXPECT_EQ(badgeOf(tray->earring), nullptr);
    tap(centreOf(tray->earring));
    // With the lock gone the same tap reaches the tool's own handler, so the earlier zero was due
    // to the lock.
    EXPECT_EQ(tray->drags, 1);
}

TEST_F(LockManagerTest, EveryCloseRemovesTheVideoLoadingPopup) {
    for (const char* close :
         {"onRewardVideoClose", "onRewardVideoCloseComplete", "onInterstitialCloseComplete"}) {
        // A bare node stands for the popup, since it is found on the layer by name. No item is
        // waiting here, so the popup goes whether or not there is anything to open.
        engine::Node* loading = engine::Node::create();
        loading->setName(LockManager::kVideoLoadingName);
        UiLayer::getInstance()->addChild(loading);
        fire(close);
        EXPECT_EQ(UiLayer::getInstance()->getChildByName(LockManager::kVideoLoadingName), nullptr) << close;
    }
}

}  // namespace
