/*
 * Checks the show, where stylist and customer slide in and a tap turns the customer between her
 * front and the snapshot of her hair from behind. The snapshot comes from DataManager, filled when
 * a customer dress-up was left before, and the show hangs it beside the customers. A popup opens
 * while the customer is still sliding, holds her and takes the touches, so most tests go through
 * passPopup() before they tap. A turn is read from two things together: the snapshot's visibility
 * and the customers' opacity.
 */
#include "game/salon/new/show/zhan_shi_view.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/scene/render_texture.h"
#include "game/framework/data_manager.h"
#include "tests/game/salon/new/dress_up_fixture.h"
#include "tests/support/log_capture.h"

namespace {

/// The customer waits 1 s and slides for 1 s.
constexpr double kArrivedSeconds = 2.05;
/// The you-may-also-like popup slides away in this long once closed.
constexpr double kPopupGoneSeconds = 0.6;

class ZhanShiViewTest : public salon_testing::DressUpTest {
protected:
    // Any settle above 0 leads through the popup until the customer has arrived. With 0 the show
    // is left at its first moment, and the test steps through the arrival itself.
    void enterShow(double settle = kArrivedSeconds) {
        enter(SCENE_SHOW);
        view_ = screenView<ZhanShiView>();
        ASSERT_NE(view_, nullptr);
        ASSERT_NE(view_->getUINode(), nullptr);
        if (settle > 0) passPopup();
    }
    /// Lets the you-may-also-like popup open over the show, closes it, then lets everyone arrive.
    void passPopup() {
        step(ZhanShiView::kPopupDelaySeconds + 0.05);
        engine::Node* close = findByPath("cai_view/bg/btn_close");
        ASSERT_NE(close, nullptr);
        tapNode(close);
        step(kPopupGoneSeconds);
        step(kArrivedSeconds);
    }
    /// Leaves a customer dress-up, which takes the hair snapshot.
    void takeSnapshot() {
        // The capture happens as the second enter() leaves the dress-up. That also builds a show,
        // but view_ is not set here, so a caller must fetch it again before using ui() or
        // tapCustomer().
        enter(SCENE_CUSTOMER_DRESSUP);
        enter(SCENE_SHOW);
        settle();
    }
    engine::Node* ui(const std::string& path) const { return findByPath(view_->getUINode(), path); }
    static engine::RenderTexture* snapshot() { return DataManager::getInstance()->getSaveTouFa(); }
    // Follows the selected customer, since the other one is hidden. With customer 2 selected the
    // tap goes to guke/guke2.
    void tapCustomer() {
        tapNode(ui("guke/guke" + std::to_string(DataManager::getInstance()->getSelectGuKe())));
    }

    // Not owned, and out of date as soon as a new show is built.
    ZhanShiView* view_ = nullptr;
};

TEST_F(ZhanShiViewTest, BothComeInDressedToCheersAndTheHandFollowsTheCustomer) {
    DataManager* data = DataManager::getInstance();
    data->setSelectGuKe(2);
    data->setGuKeXiangLian(6);
    data->setLiFaShiShouChi(4);
    enterShow(0);
    EXPECT_EQ(effectCount(ZhanShiView::kCheerSound), 1);
    EXPECT_FALSE(ui("guke/guke1")->isVisible());
    EXPECT_TRUE(ui("guke/guke2")->isVisible());
    EXPECT_EQ(pictureOf(findByPath(ui("guke/guke2"), "toufa#2")), "4/1/da/toufa_qian2_3.png");
    EXPECT_EQ(slotPicture(ui("guke/guke2/xianglian")), "4/1/xianglian6.png");
    EXPECT_EQ(slotPicture(ui("lifashi/shouchi")), "5/1/shouchi4.png");
    EXPECT_EQ(slotPicture(ui("lifashi/toufa")), "5/1/toufa1.png");

    // The stylist starts at the mirrored x of her place, so turning the sign gives her goal: from
    // -300 she slides to 300. It must be read before the first step moves her.
    const engine::Vec2 stylistPlace(-ui("lifashi")->getPositionX(), ui("lifashi")->getPositionY());
    step(1.05);
    EXPECT_NEAR(ui("lifashi")->getPositionX(), stylistPlace.x, 0.5);
    EXPECT_EQ(effectChild("click_head"), nullptr);
    // At 2.05 s the customer would have arrived, but the popup opened at 1.3 s, when she was 0.3 s
    // into her slide. No hand may point at her yet.
    step(1.0);
    EXPECT_EQ(effectChild("click_head"), nullptr) << "the popup holds the customer half-way";
    const float heldAt = ui("guke")->getPositionX();
    step(1.0);
    EXPECT_FLOAT_EQ(ui("guke")->getPositionX(), heldAt);
    tapNode(findByPath("cai_view/bg/btn_close"));
    // Once the popup is gone she still has 0.7 s of her slide left, so 0.75 s more brings her in
    // and the hand with her.
    step(kPopupGoneSeconds + 0.75);
    engine::Node* hand = effectChild("click_head");
    ASSERT_NE(hand, nullptr);
    // At the first customer's place, also with the second shown.
    const engine::Vec2 first = worldOf(ui("guke/guke1"));
    EXPECT_NEAR(hand->getPositionX(), first.x, 0.5);
    EXPECT_NEAR(hand->getPositionY(), first.y, 0.5);
}

// The show is entered without a dress-up before it, so there is no back picture to turn to and the
// customer keeps her front opacity.
TEST_F(ZhanShiViewTest, WithoutASnapshotATapOnlyTakesTheHandAway) {
    enterShow();
    EXPECT_EQ(snapshot(), nullptr);
    tapCustomer();
    EXPECT_EQ(effectChild("click_head"), nullptr);
    EXPECT_EQ(ui("guke/guke1")->getOpacity(), ZhanShiView::kFrontShown);
}

TEST_F(ZhanShiViewTest, EachTapTurnsTheCustomerBetweenHerFrontAndHerHairFromBehind) {
    for (int customer : {1, 2}) {
        SCOPED_TRACE(customer);
        DataManager::getInstance()->setSelectGuKe(customer);
        takeSnapshot();
        view_ = screenView<ZhanShiView>();
        passPopup();
        ASSERT_NE(snapshot(), nullptr);
        EXPECT_EQ(snapshot()->getParent(), ui("guke"));
        // The picture takes the first customer's place for both customers, as the hand does.
        EXPECT_EQ(snapshot()->getPosition(), ui("guke/guke1")->getPosition());
        // The size on the show is fixed whatever the capture measured, so the scale has to make up
        // the difference: content twice as wide gets half the scale.
        EXPECT_NEAR(snapshot()->getScaleX() * snapshot()->getContentSize().width,
                    SaveFaceView::kSnapshotWidth, 1e-2);
        EXPECT_NEAR(snapshot()->getScaleY() * snapshot()->getContentSize().height,
                    SaveFaceView::kSnapshotHeight, 1e-2);
        EXPECT_FALSE(snapshot()->isVisible());

        const std::string shown = "guke/guke" + std::to_string(customer);
        // The third tap shows that turning goes on after a full round.
        for (const bool back : {true, false, true}) {
            tapCustomer();
            EXPECT_EQ(snapshot()->isVisible(), back);
            EXPECT_EQ(ui(shown)->getOpacity(), back ? ZhanShiView::kBackShown : ZhanShiView::kFrontShown);
            // Both customers change opacity together, the hidden one included.
            EXPECT_EQ(ui("guke/guke1")->getOpacity(), ui("guke/guke2")->getOpacity());
        }
    }
}

// A picture without width or height cannot be scaled to the fixed size. The show leaves it without
// a parent and a tap then behaves as if there were no snapshot.
TEST_F(ZhanShiViewTest, AnEmptySnapshotIsLeftOutWithALogLine) {
    engine::RenderTexture* empty = engine::RenderTexture::create(4, 4);
    ASSERT_NE(empty, nullptr);
    empty->setContentSize(engine::Size(0, 0));
    DataManager::getInstance()->setSaveTouFa(empty);
    testing_support::LogCapture log;
    enterShow();
    EXPECT_EQ(empty->getParent(), nullptr);
    EXPECT_TRUE(log.containsAll({"SAVEFACE", "nowhere to go"}));
    tapCustomer();
    EXPECT_EQ(ui("guke/guke1")->getOpacity(), ZhanShiView::kFrontShown);
}

TEST_F(ZhanShiViewTest, TapsOnTheCustomersWhileThePopupIsOpenAreNotTaken) {
    takeSnapshot();
    view_ = screenView<ZhanShiView>();
    // The popup opens 1.3 s after the show is built; held there, the customer stays where she was.
    step(1.35);
    ASSERT_NE(findByPath("cai_view"), nullptr);
    // Longer than her 1 s wait and 1 s slide together, so without the hold she would have arrived
    // by now.
    step(2.5);
    for (const char* customer : {"guke/guke1", "guke/guke2"}) {
        SCOPED_TRACE(customer);
        // Shown for the test, so that the tap lands on a visible customer in both rounds.
        ui(customer)->setVisible(true);
        tapNode(ui(customer));
        EXPECT_FALSE(snapshot()->isVisible());
        EXPECT_EQ(ui("guke/guke1")->getOpacity(), ZhanShiView::kFrontShown);
        EXPECT_EQ(ui("guke/guke2")->getOpacity(), ZhanShiView::kFrontShown);
    }
    ui("guke/guke2")->setVisible(false);
    EXPECT_NE(findByPath("cai_view"), nullptr) << "the taps went to the popup, which stays";

    tapNode(findByPath("cai_view/bg/btn_close"));
    step(kPopupGoneSeconds);
    step(kArrivedSeconds);
    tapCustomer();
    EXPECT_TRUE(snapshot()->isVisible()) << "once the popup is gone she turns again";
}

// The hand goes away on a tap on the customer; one in the window's corner must leave both the hand
// and the front as they are.
TEST_F(ZhanShiViewTest, ATapBesideTheCustomerIsNotTaken) {
    takeSnapshot();
    view_ = screenView<ZhanShiView>();
    passPopup();
    tap({5, 5});
    EXPECT_NE(effectChild("click_head"), nullptr);
    EXPECT_FALSE(snapshot()->isVisible());
}

TEST_F(ZhanShiViewTest, TheShowBuiltAgainShowsTheSameSnapshotAndNextLeadsToTheCustomers) {
    takeSnapshot();
    // Held so that the address cannot be used again by another picture, which makes the comparison
    // after the rebuild meaningful.
    const engine::RefPtr<engine::RenderTexture> taken(snapshot());
    enterShow();
    EXPECT_EQ(snapshot(), taken.get());
    EXPECT_EQ(snapshot()->getParent(), ui("guke"));
    ButtonLayer::getInstance()->onNext(nullptr);
    EXPECT_EQ(currentScene(), SCENE_CHOOSE_CUSTOMER);
    EXPECT_NE(cover(), nullptr);
}

}  // namespace
