/*
 * Drives popups on the shared UI layer with simulated taps and a stepped clock, and checks how
 * they close. A popup is added to the layer, tapped through a button found by name under its UI
 * node, then looked up on the layer again, where null means it has closed. After a closing tap the
 * old popup pointer is not used again. The loading wait closes by time instead and leaves the
 * failure notice in its place.
 */
#include <gtest/gtest.h>

#include "game/progress/video_confim_view.h"
#include "game/progress/video_fail_view.h"
#include "game/progress/video_loading_view.h"
#include "game/progress/video_view.h"
#include "tests/game/progress/records_fixture.h"

namespace {

using testing_support::RecordsTest;

class VideoDialogsTest : public RecordsTest {
protected:
    VideoConfimView* openConfirmation(int* confirmed) {
        VideoConfimView* popup = VideoConfimView::create();
        // The counter is captured by address, so it must outlive the popup. With null no callback
        // is set at all.
        if (confirmed != nullptr) popup->setConfirmCallback([confirmed] { ++*confirmed; });
        UiLayer::getInstance()->addChild(popup);
        return popup;
    }
    static engine::Node* button(BaseView* view, const char* name) {
        return view->getUINode()->getChildByName(name);
    }
};

TEST_F(VideoDialogsTest, TheConfirmationRunsItsCallbackOnYesOnly) {
    int confirmed = 0;
    VideoConfimView* popup = openConfirmation(&confirmed);
    tap(engine::Vec2(10, 10));
    EXPECT_NE(onUiLayer<VideoConfimView>(), nullptr) << "a tap beside the buttons is swallowed";
    tapNode(button(popup, "no"));
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(onUiLayer<VideoConfimView>(), nullptr);

    popup = openConfirmation(&confirmed);
    tapNode(button(popup, "yes"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(onUiLayer<VideoConfimView>(), nullptr);

    popup = openConfirmation(nullptr);
    tapNode(button(popup, "yes"));
    EXPECT_EQ(onUiLayer<VideoConfimView>(), nullptr) << "yes with no callback only closes";
}

TEST_F(VideoDialogsTest, TheFailureNoticeClosesOnOk) {
    VideoFailView* popup = VideoFailView::create();
    UiLayer::getInstance()->addChild(popup);
    tap(engine::Vec2(10, 10));
    EXPECT_NE(onUiLayer<VideoFailView>(), nullptr);
    tapNode(button(popup, "ok"));
    EXPECT_EQ(onUiLayer<VideoFailView>(), nullptr);
}

TEST_F(VideoDialogsTest, TheLoadingWaitSwallowsTouchesAndGivesWayToTheNoticeWhenNoAnswerComes) {
    VideoLoadingView* wait = VideoLoadingView::create();
    UiLayer::getInstance()->addChild(wait);
    int buttonTaps = 0;
    ButtonLayer::getInstance()->getNextItem()->setCallback([&buttonTaps](engine::Ref*) { ++buttonTaps; });
    // The item is shown so that it could take the tap; hidden, a count of 0 would prove nothing
    // about the wait.
    ButtonLayer::getInstance()->setNextVisible(true);
    tapNode(ButtonLayer::getInstance()->getNextItem());
    EXPECT_EQ(buttonTaps, 0) << "nothing below the wait takes a touch";
    step(VideoLoadingView::kTimeoutSeconds - 0.1);
    EXPECT_NE(onUiLayer<VideoLoadingView>(), nullptr);
    // Together the two steps end 0.1 seconds past the timeout, so the change is pinned to a 0.2
    // second window.
    step(0.2);
    EXPECT_EQ(onUiLayer<VideoLoadingView>(), nullptr);
    EXPECT_NE(onUiLayer<VideoFailView>(), nullptr);
}

TEST_F(VideoDialogsTest, TheEmptyViewBuildsNothing) {
    VideoView* view = VideoView::create();
    EXPECT_TRUE(view->getChildren().empty());
}

}  // namespace
