/*
 * Opens the popup on the UI layer above a small moving screen and checks that it pauses that
 * screen, fills its six frames from the hot list and opens the app panel with its "more" button.
 * SetUp puts the screen on the main layer first, so the popup has something to pause and, on
 * closing, to resume. The panel opens on the scene while the popup stays below, and the two share
 * the rule for when the banner may return.
 */
#include "game/services/cai_ni_xi_huan_view.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/action/move_by.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_by.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "game/framework/screen_manager.h"
#include "game/framework/ui_layer.h"
#include "game/services/app_icon_helper.h"
#include "game/services/app_view.h"
#include "game/stage/main_layer.h"
#include "tests/game/services/promotion_fixture.h"

namespace {

// The popup's art: six frames.
constexpr int kFrames = 6;

class CaiNiXiHuanViewTest : public testing_support::PromotionTest {
protected:
    // A stand-in of the show screen: the customer slides in, the hand turns, a timer ticks.
    void SetUp() override {
        // The base comes first, because the nodes below are added to the main layer.
        PromotionTest::SetUp();
        screen = engine::Node::create();
        MainLayer::getInstance()->addUINode(screen);
        hand = engine::Node::create();
        screen->addChild(hand);
        // The slide covers 100 units in 10 seconds and then ends. A test must measure within 10
        // seconds of unpaused time, or the screen would seem paused.
        screen->runAction(engine::MoveBy::create(10, engine::Vec2(100, 0)));
        // A quarter turn a second makes 45 degrees in the half second that screenMoves steps, so
        // the angle cannot have come full circle.
        hand->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
        hand->schedule([this](double) { ++ticks; }, 0.1, "tick");
        settle();
    }
    CaiNiXiHuanView* openPopup() {
        UiLayer::getInstance()->addChild(CaiNiXiHuanView::create());
        settle();
        return popup();
    }
    CaiNiXiHuanView* popup() const {
        // Null once the popup has left the UI layer, which is how tests see that it has closed.
        return dynamic_cast<CaiNiXiHuanView*>(UiLayer::getInstance()->getChildByName(CaiNiXiHuanView::kName));
    }
    engine::Node* frames() const { return findByPath("cai_view/bg/kuang_root"); }
    void closePopup() {
        tapPath("cai_view/bg/btn_close");
        // Unlike the app panel, this popup is given no wait before its slide; the 0.1 steps past
        // the slide's end.
        step(CaiNiXiHuanView::kSlideSeconds + 0.1);
    }
    // Steps the clock by half a second itself, and gives true only when slide, hand and timer have
    // all advanced.
    bool screenMoves() {
        const float x = screen->getPositionX();
        const float turn = hand->getRotation();
        const int before = ticks;
        step(0.5);
        return screen->getPositionX() != x && hand->getRotation() != turn && ticks > before;
    }

    // Plain pointers: the main layer holds the screen and the screen holds the hand, so nothing is
    // released here.
    engine::Node* screen = nullptr;
    engine::Node* hand = nullptr;
    int ticks = 0;
};

TEST_F(CaiNiXiHuanViewTest, PausesTheScreenWhileOpenAndResumesItOnClose) {
    giveHotList(3);
    EXPECT_TRUE(screenMoves());
    openPopup();
    EXPECT_FALSE(screenMoves()) << "slide, hand and timer wait";
    engine::Node* late = engine::Node::create();
    int lateSteps = 0;
    // With an interval of 0 the callback runs on every frame, so even one unpaused frame would
    // raise the count.
    late->schedule([&lateSteps](double) { ++lateSteps; }, 0, "late");
    screen->addChild(late);
    step(0.5);
    EXPECT_EQ(lateSteps, 0) << "work added under the paused screen waits too";
    step(1);
    closePopup();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(screenMoves());
    // Resuming also reaches the node that was added while the screen was paused.
    EXPECT_GT(lateSteps, 0);
}

TEST_F(CaiNiXiHuanViewTest, FillsAFrameAnAppWithoutRepeatsAndLeavesTheRestHidden) {
    for (const int n : {0, 1, 3, 6, 100}) {
        giveHotList(n);
        openPopup();
        step(1);
        // A set drops repeated names. Six visible frames with one app shown twice would give 5
        // names against 6 frames, so the two checks together rule out repeats.
        std::set<std::string> names;
        for (engine::Node* frame : frames()->getChildren()) {
            if (frame->isVisible()) names.insert(frame->getName());
        }
        EXPECT_EQ(static_cast<int>(names.size()), std::min(n, kFrames)) << n;
        EXPECT_EQ(visibleChildren(frames()), std::min(n, kFrames)) << n;
        // Takes the popup off directly, without the closing slide, so the next size starts with a
        // new one.
        popup()->removeFromParent();
    }
}

TEST_F(CaiNiXiHuanViewTest, ALongNameIsCutButTheFrameOpensItsOwnApp) {
    giveHotList(1);
    apps()->huobaoApps[0].app_name = "A name of twenty-five b.";
    apps()->huobaoApps[0].app_name += "!";
    ASSERT_EQ(apps()->huobaoApps[0].app_name.size(), 25u);
    openPopup();
    step(1);
    engine::Node* frame = frames()->getChildren().front();
    auto* name = dynamic_cast<engine::Label*>(frame->getChildByName("name"));
    // The first 18 bytes, cut further to the frame's width.
    const std::string ellipsis = AppIconHelper::kEllipsis;
    const std::string shown = name->getString();
    ASSERT_GT(shown.size(), ellipsis.size());
    EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
    // find gives 0 only when the kept text stands at the very start of the 18-byte cut.
    EXPECT_EQ(std::string("A name of twenty-f").find(shown.substr(0, shown.size() - ellipsis.size())), 0u);
    EXPECT_LE(name->getContentSize().width * name->getScaleX(), frame->getContentSize().width);
    // The frame's node name keeps all 25 bytes although the label shows fewer.
    EXPECT_EQ(frame->getName(), apps()->huobaoApps[0].app_name);
    tap(centreOf(frame));
    ASSERT_TRUE(answerGate());
    EXPECT_EQ(storeCalls(), (std::vector<std::string>{apps()->huobaoApps[0].app_link}));
}

TEST_F(CaiNiXiHuanViewTest, AFrameShowingItsNameOpensItsAppWhileItsIconLoads) {
    // The false leaves the entries without icons until the test sets them further down.
    giveHotList(2, false);
    openPopup();
    step(1);
    ASSERT_EQ(visibleChildren(frames()), 1) << "the first frame waits for its icon, the next for it";
    engine::Node* loading = frames()->getChildren().front();
    // Finds the link by the name the frame carries, so the test does not depend on which hot entry
    // went into which frame. An empty result means that no entry has that name.
    const auto linkOf = [this](const engine::Node* frame) {
        for (const APP_TYPE& app : apps()->huobaoApps) {
            if (app.app_name == frame->getName()) return app.app_link;
        }
        return std::string();
    };
    ASSERT_FALSE(linkOf(loading).empty());
    EXPECT_TRUE(findByPath("cai_view/app_loading")->isVisible());
    tap(centreOf(loading));
    ASSERT_TRUE(answerGate());
    EXPECT_EQ(storeCalls(), (std::vector<std::string>{linkOf(loading)}));

    // Its icon comes: the next frame follows, and both open their apps.
    for (APP_TYPE& app : apps()->huobaoApps) app.image = icon();
    // The open popup notices the icons by itself, and a tenth of a second is enough for the second
    // frame to follow.
    step(0.1);
    ASSERT_EQ(visibleChildren(frames()), 2);
    engine::Node* next = frames()->getChildren()[1];
    tap(centreOf(loading));
    ASSERT_TRUE(answerGate());
    tap(centreOf(next));
    ASSERT_TRUE(answerGate());
    // The calls add up: one from the tap before the icon came, then one from each of the two taps
    // after it.
    EXPECT_EQ(storeCalls(), (std::vector<std::string>{linkOf(loading), linkOf(loading), linkOf(next)}));
}

TEST_F(CaiNiXiHuanViewTest, ClosingBeforeTheListCameStillResumesTheScreen) {
    // No list is given at all, so resuming the screen must not depend on the frames having been
    // filled.
    openPopup();
    step(1);
    EXPECT_NE(findByPath("cai_view/app_loading"), nullptr);
    closePopup();
    EXPECT_TRUE(screenMoves());
}

TEST_F(CaiNiXiHuanViewTest, WithoutTheListItsSpinnerTurnsOnAndItFillsWhenTheListComes) {
    openPopup();
    step(1);
    // Counts the popup's parts before the long wait, to show that nothing was added during it.
    const std::size_t parts = popup()->getUINode()->getChildrenCount();
    step(kNeverSeconds);
    EXPECT_TRUE(spinsOn(findByPath("cai_view/app_loading")));
    EXPECT_EQ(visibleChildren(frames()), 0);
    EXPECT_EQ(popup()->getUINode()->getChildrenCount(), parts) << "nothing shows in place of the apps";
    tapPath("cai_view/bg/btn_more");
    // The button works without any list, and its panel stands on the scene, not on the UI layer
    // with the popup.
    EXPECT_NE(scene()->getChildByName(AppView::kName), nullptr);
    scene()->getChildByName(AppView::kName)->removeFromParent();

    giveHotList(2);
    // The popup went on waiting under the panel, so the late list fills it shortly after it comes.
    step(0.2);
    EXPECT_EQ(visibleChildren(frames()), 2);
}

TEST_F(CaiNiXiHuanViewTest, TheMorePanelLeavesTheBannerHiddenUntilThePopupCloses) {
    ScreenManager::getInstance()->currentScene = SCENE_SHOW;
    giveNewList(2);
    giveHotList(2);
    openPopup();
    step(1);
    tapPath("cai_view/bg/btn_more");
    step(1);
    tapPath("app_view/apps_close/close");
    step(1);
    EXPECT_EQ(scene()->getChildByName(AppView::kName), nullptr);
    // The panel has closed, but the popup is still open, so the banner is not asked for yet.
    EXPECT_EQ(host.count("showBanner"), 0);
    closePopup();
    // Closing the popup makes the one request, for panel and popup together.
    EXPECT_EQ(host.count("showBanner"), 1);
}

}  // namespace
