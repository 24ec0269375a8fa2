#include "game/services/yin_si_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/io/user_default.h"
#include "engine/render/texture.h"
#include "engine/scene/label.h"
#include "engine/ui/scroll_view.h"
#include "game/framework/button_layer.h"
#include "game/framework/sdk_manager.h"
#include "game/services/yin_si_zheng_ce_kuang_view.h"
#include "game/services/yin_si_zheng_ce_shu_ping_view.h"
#include "game/stage/main_layer.h"
#include "game/web/yin_si_zheng_ce_manager.h"
#include "tests/game/host/recording_host.h"
#include "tests/game/services/services_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using desktop::StandInFault;

const std::string kPolicy = "/port/api/protocal?p_type=1";

// Takes the middle in the node's own space and then converts it, so the position and scale of its
// parents are counted in and a tap lands on the node as drawn.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

class PrivacyTest : public testing_support::ServicesTest {
protected:
    bool agreed() const {
        // The default of false makes a player who was never asked the same as one who has not
        // agreed.
        return engine::UserDefault::getInstance().getBoolForKey(YinSiView::kPrivacyAgreedKey, false);
    }
    int screen() const { return ScreenManager::getInstance()->currentScene; }
    // Null as soon as the main layer shows something other than the consent dialog, which is how
    // the tests tell that it has gone.
    YinSiView* consent() const { return dynamic_cast<YinSiView*>(MainLayer::getInstance()->getUINode()); }
    void tapNode(const std::string& path) {
        engine::Node* node = findByPath(path);
        // This ASSERT leaves only the helper. The test goes on without the tap, so a wrong path
        // shows up here first and then in the checks that follow.
        ASSERT_NE(node, nullptr) << path;
        tap(centreOf(node));
    }

    // The viewer is looked for by type among the direct children of the scene, beside the main
    // layer's own node, since it can lie over the dialog.
    YinSiZhengCeKuangView* viewer() const {
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* view = dynamic_cast<YinSiZhengCeKuangView*>(child)) return view;
        }
        return nullptr;
    }
    std::size_t policyRequests() const { return sentTo(kPolicy).size(); }
    std::string shownText() const {
        auto* info = dynamic_cast<engine::Label*>(findByPath("scroll_view/info"));
        return info != nullptr ? info->getString() : "(no label)";
    }

    testing_support::RecordingHost host;
};

// The consent dialog
// -----------------------------------------------------------------------------------------

TEST_F(PrivacyTest, FirstStartShowsTheConsentAndNothingElse) {
    ASSERT_TRUE(launchGame());
    ASSERT_NE(consent(), nullptr);
    EXPECT_FALSE(ButtonLayer::getInstance()->isVisible());
    EXPECT_EQ(screen(), SCENE_NONE);
    EXPECT_EQ(host.count("showSplash"), 0);
    EXPECT_EQ(playedEffects(),
              (std::vector<std::string>{std::string(BRIMLOWE_RESOURCE_DIR) + "/" + YinSiView::kOpenSound}));
    EXPECT_NE(findByPath("grayLayer"), nullptr);
    // The scale is read before the test steps any time, so the pop is still at its start.
    EXPECT_FLOAT_EQ(findByPath("yinsi_view/di")->getScale(), 0) << "the dialog pops in from nothing";
}

TEST_F(PrivacyTest, TapsDuringThePopAndDuringTheExitDoNothing) {
    ASSERT_TRUE(launchGame());
    // At 0.2 seconds the dialog is still popping in, so the tap must not save an answer. The next
    // tap comes at 0.9 seconds, when the pop is over.
    step(0.2);
    tapNode("yinsi_view/di/agree");
    EXPECT_FALSE(agreed());

    step(0.7);
    tapNode("yinsi_view/di/agree");
    EXPECT_TRUE(agreed());
    EXPECT_EQ(playedEffects().back(), std::string(BRIMLOWE_RESOURCE_DIR) + "/" + YinSiView::kAgreeSound);
    // The answer has been taken and the dialog is leaving, so a tap on the other button must not
    // ask the host to exit.
    tapNode("yinsi_view/di/disagree");
    EXPECT_EQ(host.count("onExit"), 0);

    // Times from the tap on agree: no splash at 0.45 seconds, the splash by 0.55 with no screen
    // yet, and the logo by 0.75. The splash therefore has to come before the screen changes.
    step(0.45);
    EXPECT_EQ(host.count("showSplash"), 0);
    step(0.1);
    EXPECT_EQ(host.count("showSplash"), 1);
    EXPECT_EQ(screen(), SCENE_NONE);
    step(0.2);
    EXPECT_EQ(screen(), SCENE_LOGO);
    EXPECT_EQ(consent(), nullptr);
    EXPECT_FALSE(ButtonLayer::getInstance()->isVisible());
    // Still 1: going on to the logo does not ask for the splash a second time.
    EXPECT_EQ(host.count("showSplash"), 1);
}

TEST_F(PrivacyTest, DisagreeAsksTheHostToLeave) {
    ASSERT_TRUE(launchGame());
    step(0.6);
    tapNode("yinsi_view/di/disagree");
    EXPECT_EQ(host.count("onExit"), 1);
    EXPECT_FALSE(agreed());
    // Disagreeing saves nothing and leaves the dialog up, so the player can still agree if the
    // host does not leave.
    EXPECT_NE(consent(), nullptr);
}

TEST_F(PrivacyTest, TheLinkOpensTheViewerOverTheDialog) {
    ASSERT_TRUE(launchGame());
    step(0.6);
    tapNode("yinsi_view/di/yinsi_lianjie");
    ASSERT_NE(viewer(), nullptr);
    EXPECT_NE(consent(), nullptr);
    EXPECT_EQ(host.count("hideBanner"), 1);

    tapNode("close");
    // No time is stepped between the tap and this check, so the viewer must go within the tap
    // itself. The agree button below it then takes touches again.
    EXPECT_EQ(viewer(), nullptr) << "closed at once";
    EXPECT_EQ(host.count("showBanner"), 0) << "no banner before the logo";
    tapNode("yinsi_view/di/agree");
    EXPECT_TRUE(agreed());
}

TEST_F(PrivacyTest, SecondStartGoesStraightToTheLogo) {
    // Has to come before the launch, because the saved answer decides whether the consent or the
    // logo comes first.
    agreePrivacy();
    ASSERT_TRUE(launchGame());
    EXPECT_EQ(consent(), nullptr);
    EXPECT_EQ(screen(), SCENE_LOGO);
    EXPECT_EQ(host.count("showSplash"), 1);
}

// The policy viewer
// ------------------------------------------------------------------------------------------

TEST_F(PrivacyTest, ViewerAsksEveryHalfSecondOnlyWhileOpenAndEmpty) {
    startService();
    // Without a count the fault lasts, so the viewer never gets a text and has a reason to keep
    // asking.
    service->setFault(kPolicy, StandInFault::ServerError);
    buildGame();
    YinSiZhengCeKuangView::onYinSiZhengCe();
    ASSERT_NE(viewer(), nullptr);
    engine::Node* spinner = findByPath(YinSiZhengCeKuangView::kSpinnerName);
    ASSERT_NE(spinner, nullptr);
    // With an ask at the start and one each half second, 2.05 seconds hold at most five: 0, 0.5,
    // 1, 1.5 and 2. Time spent waiting for replies can make them fewer, so three are enough.
    runFor(2.05);
    EXPECT_GT(spinner->getRotation(), 0) << "the spinner turns";
    const std::vector<Sent> asks = sentTo(kPolicy);
    ASSERT_GE(asks.size(), 3u);
    ASSERT_LE(asks.size(), 5u);
    // Times are read at the start of the frame in which a request leaves.
    for (std::size_t i = 1; i < asks.size(); ++i)
        EXPECT_GE(asks[i].atSeconds - asks[i - 1].atSeconds, 0.5 - kFrameSeconds - 1e-6);

    tapNode("close");
    ASSERT_EQ(viewer(), nullptr);
    // Long enough for about four more asks if the timer had outlived the viewer.
    runFor(2);
    EXPECT_EQ(policyRequests(), asks.size()) << "closing stops the asking";
}

TEST_F(PrivacyTest, ASlowServiceGetsOneRequestAtATime) {
    startService();
    service->setHoldReplies(true);
    buildGame();
    YinSiZhengCeKuangView::onYinSiZhengCe();
    // Several half-second turns pass while the reply is held, yet only one request may go out: the
    // next has to wait for the answer to the last.
    runFor(2);
    EXPECT_EQ(policyRequests(), 1u);
    service->setHoldReplies(false);
    ASSERT_TRUE(runUntil([&] { return findByPath(YinSiZhengCeKuangView::kScrollName) != nullptr; }, 2));
    // The scroll view takes the place of the spinner; the two must not be there together.
    EXPECT_EQ(findByPath(YinSiZhengCeKuangView::kSpinnerName), nullptr);
    EXPECT_NE(shownText().find("Brimlowe is a hair-salon game for children"), std::string::npos)
        << shownText();
    runFor(2);
    EXPECT_EQ(policyRequests(), 1u) << "a viewer with text asks no more";
}

TEST_F(PrivacyTest, AReplyWithoutTextShowsAnEmptyPageAndStopsAsking) {
    startService();
    // The policy text arrives as a number here. The reply itself succeeds, so it counts as an
    // answer and the page stays empty, where a failed reply would be asked for again.
    service->setFault(kPolicy, StandInFault::WrongTypes);
    buildGame();
    YinSiZhengCeKuangView::onYinSiZhengCe();
    ASSERT_TRUE(runUntil([&] { return findByPath(YinSiZhengCeKuangView::kScrollName) != nullptr; }, 2));
    EXPECT_EQ(shownText(), "\n");
    const std::size_t asked = policyRequests();
    runFor(2);
    EXPECT_EQ(policyRequests(), asked);
}

TEST_F(PrivacyTest, AReplyNestedTooDeepCountsAsFailedAndTheViewerAsksAgain) {
    startService();
    // Only the first reply is spoiled, so the second request brings the text and the total is 2.
    service->setFault(kPolicy, StandInFault::DeepNesting, 1);
    // Must exist before the viewer sends its first request, or the message about the nesting would
    // be missed.
    testing_support::LogCapture log;
    buildGame();
    YinSiZhengCeKuangView::onYinSiZhengCe();
    ASSERT_TRUE(runUntil([&] { return findByPath(YinSiZhengCeKuangView::kScrollName) != nullptr; }, 3));
    EXPECT_EQ(policyRequests(), 2u);
    EXPECT_TRUE(log.containsAll({"[http_yinsizhengce]", "nested deeper than"}));
    EXPECT_NE(shownText().find("Brimlowe is a hair-salon game for children"), std::string::npos)
        << shownText();
}

TEST_F(PrivacyTest, ViewerKeepsClearOfTheUnsafeTopAndScrollsTheText) {
    constexpr float kTopInset = 60;
    // The rectangle starts at the bottom left and is 60 pixels shorter than the window, so the
    // strip left out is at the top.
    director()->getOpenGLView()->setSafeAreaRect(
        engine::Rect(0, 0, kWindowWidthPixels, kWindowHeightPixels - kTopInset));
    std::string longPolicy = "<p>Privacy</p>";
    for (int line = 0; line < 80; ++line) longPolicy += "<p>line " + std::to_string(line) + "</p>";
    // The text is handed to the manager before the viewer opens, so there is nothing to wait for
    // and no spinner may appear.
    YinSiZhengCeManager::getInstance()->decodeNeiRong(longPolicy);
    buildGame();
    YinSiZhengCeKuangView::onYinSiZhengCe();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(findByPath(YinSiZhengCeKuangView::kSpinnerName), nullptr);

    engine::Node* bar = findByPath("tiao");
    ASSERT_NE(bar, nullptr);
    const float barTop = bar->convertToWorldSpace(engine::Vec2(0, bar->getContentSize().height)).y;
    EXPECT_NEAR(barTop, kWindowHeightPixels - kTopInset, 1);

    auto* scroll = dynamic_cast<engine::ScrollView*>(findByPath(YinSiZhengCeKuangView::kScrollName));
    ASSERT_NE(scroll, nullptr);
    // The bar is drawn scaled by its parent, so its height on screen is the product, rounded down
    // to whole pixels. The scroll view gets what is left of the window below the inset and the
    // bar.
    const float barHeight = std::floor(bar->getContentSize().height * bar->getParent()->getScaleY());
    EXPECT_FLOAT_EQ(scroll->getViewSize().height, kWindowHeightPixels - kTopInset - barHeight);
    // The content is taller than the view, so its lowest offset is the one that shows the first
    // lines.
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, scroll->minContainerOffset().y) << "starts at the top";

    auto* info = dynamic_cast<engine::Label*>(findByPath("scroll_view/info"));
    ASSERT_NE(info, nullptr);
    EXPECT_FLOAT_EQ(info->getDimensions().width, YinSiZhengCeKuangView::kTextWidth);
    const float textTop = info->convertToWorldSpace(engine::Vec2(0, info->getContentSize().height)).y;
    EXPECT_LT(textTop, kWindowHeightPixels - kTopInset - barHeight + 1) << "the text starts below the bar";

    const float before = scroll->getContentOffset().y;
    const engine::Vec2 from(360, 400);
    touchDown(from);
    // Ten moves of 30 pixels make a drag of 300 upwards, and the release is at the last point, so
    // it adds no movement.
    for (int i = 1; i <= 10; ++i) touchMove(from + engine::Vec2(0, 30.0f * i));
    touchUp(from + engine::Vec2(0, 300));
    EXPECT_GT(scroll->getContentOffset().y, before) << "dragging up shows more text";
    EXPECT_NE(viewer(), nullptr);
}

// Every allowed policy shows, in labels that each fit a texture: thousands of empty lines, one word of
// 16,000 letters, a long text of short paragraphs, and a short one that stays one label.
TEST_F(PrivacyTest, EveryAllowedPolicyShowsInPiecesThatEachFitATexture) {
    std::string emptyLines;
    for (int i = 0; i < 20000; ++i) emptyLines += "</p>";
    std::string paragraphs;
    // The loop stops once the HTML reaches the limit. The last word has letters of two bytes, so
    // bytes and characters are not the same number in this case.
    while (paragraphs.size() < YinSiZhengCeManager::kMaxTextBytes)
        paragraphs += "<p>We keep nothing about the child who plays. \xc3\xa9t\xc3\xa9</p>";
    const std::pair<const char*, std::string> cases[] = {
        {"20,000 empty lines", emptyLines},
        {"one long word", "<p>" + std::string(16000, 'W') + "</p>"},
        {"16 KB of paragraphs", paragraphs},
        {"short", "<p>Privacy</p><p>We ask nothing.</p>"},
    };
    buildGame();
    for (const auto& [what, html] : cases) {
        YinSiZhengCeManager::getInstance()->decodeNeiRong(html);
        // The expected text is read back from the manager, since the viewer shows the decoded text
        // and not the HTML.
        const std::string text = YinSiZhengCeManager::getInstance()->getYinSiNeiRong();
        YinSiZhengCeKuangView::onYinSiZhengCe();
        auto* scroll = dynamic_cast<engine::ScrollView*>(findByPath(YinSiZhengCeKuangView::kScrollName));
        ASSERT_NE(scroll, nullptr) << what;
        engine::Node* info = findByPath("scroll_view/info");
        ASSERT_NE(info, nullptr) << what;
        std::string shown;
        float height = 0;
        int pieces = 0;
        for (engine::Node* child : info->getParent()->getChildren()) {
            // The first piece is named info and the others carry the piece name; they are
            // siblings. Any other child is passed over so that it adds neither text nor height.
            auto* label = dynamic_cast<engine::Label*>(child);
            if (label == nullptr || (child != info && child->getName() != YinSiZhengCeKuangView::kPieceName))
                continue;
            ++pieces;
            ASSERT_NE(label->getTexture(), nullptr) << what << ": piece " << pieces << " shows nothing";
            EXPECT_LE(label->getTexture()->getPixelsHigh(), engine::Texture::kLargestSidePixels) << what;
            EXPECT_LE(label->getTexture()->getPixelsWide(), YinSiZhengCeKuangView::kTextWidth) << what;
            // A label with a single space stands for a piece without letters, so it is left out of
            // the text but still counts as a piece and in the height.
            shown += label->getString() == " " ? "" : label->getString();
            height += label->getTexture()->getPixelsHigh();
        }
        // Pieces break at line ends or, inside a line too long for one, before a character.
        const auto letters = [](std::string all) {
            // The string is taken by value, so the line ends are removed from a copy. They are
            // ignored on both sides because a break between pieces may replace one.
            all.erase(std::remove(all.begin(), all.end(), '\n'), all.end());
            return all;
        };
        EXPECT_EQ(letters(shown), letters(text)) << what;
        // The name is made a std::string so that the text is compared, not two pointers. Only the
        // short policy may fit in one piece.
        EXPECT_EQ(pieces > 1, std::string(what) != "short") << what;
        // The heights are in texture pixels, so they are scaled like the labels before the
        // comparison. A container lower than the sum would cut off the end of the policy.
        EXPECT_GE(scroll->getContainer()->getContentSize().height, height * info->getParent()->getScaleX())
            << what;
        // Without this the lookups in the next case could find the labels of this one.
        viewer()->removeFromParent();
    }
}

TEST_F(PrivacyTest, ClosingOverAScreenBringsTheBannerBack) {
    YinSiZhengCeManager::getInstance()->decodeNeiRong("<p>Hi</p>");
    buildGame();
    // Gives the viewer a screen to return to. Over the consent dialog, where the screen is still
    // SCENE_NONE, closing it brings no banner.
    ScreenManager::getInstance()->currentScene = SCENE_CHOOSE_CUSTOMER;
    YinSiZhengCeKuangView::onYinSiZhengCe();
    EXPECT_EQ(host.count("hideBanner"), 1);
    tapNode("close");
    EXPECT_EQ(viewer(), nullptr);
    EXPECT_EQ(host.count("showBanner"), 1);
}

// The policy button
// ------------------------------------------------------------------------------------------

TEST_F(PrivacyTest, PolicyButtonOpensTheViewerOnlyWhenReleasedOnIt) {
    buildGame();
    YinSiZhengCeShuPingView* button = YinSiZhengCeShuPingView::create();
    ASSERT_NE(button, nullptr);
    MainLayer::getInstance()->addUINode(button);
    engine::Node* shown = findByPath("yinsizhengce/#1");
    engine::Node* other = findByPath("yinsizhengce/#2");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(other->isVisible());

    const engine::Vec2 on = centreOf(shown);
    touchDown(on);
    // The release is 400 pixels above the press, off the button, so it must not open anything.
    touchUp(engine::Vec2(on.x, on.y + 400));
    EXPECT_EQ(viewer(), nullptr);

    // Leaves time after the abandoned press before the button is tried again.
    step(0.6);
    tap(on);
    EXPECT_NE(viewer(), nullptr);
    EXPECT_EQ(playedEffects().back(),
              std::string(BRIMLOWE_RESOURCE_DIR) + "/sound/" + PolicyButtonView::kPressSound);
}

}  // namespace
