/*
 * Runs the promotion panels against a local service over real loopback connections, once with held
 * replies and once with a dead service. In both tests the service is started and put into its mode
 * before the game launches, so no early answer can slip in. Game time then advances through runFor
 * and runUntil, which also wait on the network between frames.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/services/app_view.h"
#include "game/services/tui_chu_view.h"
#include "tests/game/host/recording_host.h"
#include "tests/game/services/services_fixture.h"

namespace {

// Long enough that a panel giving up its wait would show it.
constexpr double kDeadWaitSeconds = 10;

// The panels against the stand-in service over the real loopback network.
class PromotionServiceTest : public testing_support::ServicesTest {
protected:
    // A missing parent counts as 0, so a wait on this count simply goes on until the container
    // exists.
    static int shown(const engine::Node* parent) {
        int count = 0;
        if (parent == nullptr) return 0;
        for (const engine::Node* child : parent->getChildren()) count += child->isVisible() ? 1 : 0;
        return count;
    }
    testing_support::RecordingHost host;
};

TEST_F(PromotionServiceTest, SpinnersTurnWhileTheServiceIsSlowAndThePanelsFillOnceItAnswers) {
    startService();
    service->setHoldReplies(true);
    agreePrivacy();
    ASSERT_TRUE(launchGame());
    scene()->addChild(AppView::create());
    settle();
    runFor(2);
    engine::Node* spinner = findByPath("app_view/app_loading");
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_EQ(shown(findByPath("app_view/gundong/xin")), 0);

    service->setHoldReplies(false);
    // The size of this catalogue list is the number of slots that must show once the replies are
    // released.
    const std::size_t newApps = catalogue.lists.at(2).size();
    ASSERT_TRUE(
        runUntil([&] { return shown(findByPath("app_view/gundong/xin")) == static_cast<int>(newApps); }, 10));
}

TEST_F(PromotionServiceTest, ADeadServiceLeavesTheSpinnersTurningAndEveryButtonWorks) {
    startService();
    service->setMode(desktop::StandInMode::Dead);
    agreePrivacy();
    ASSERT_TRUE(launchGame());
    scene()->addChild(TuiChuView::create());
    settle();
    runFor(kDeadWaitSeconds);
    engine::Node* spinners = findByPath("tuichu_view/loading_node");
    ASSERT_NE(spinners, nullptr);
    EXPECT_TRUE(spinners->isVisible());
    // Compares the visible spinners with all the children, so one hidden spinner is enough to
    // fail.
    EXPECT_EQ(shown(spinners), static_cast<int>(spinners->getChildrenCount()));
    engine::Node* quit = findByPath("tuichu_view/tuichu");
    ASSERT_NE(quit, nullptr);
    const engine::Size size = quit->getContentSize();
    tap(quit->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    // The quit button must still reach the host, exactly once, although no list ever came.
    EXPECT_EQ(host.count("onExit"), 1);
}

}  // namespace
