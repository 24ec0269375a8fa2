/*
 * Tests when the rating prompt appears, what its buttons do and how the stored rated flag affects
 * it. PingFenManager decides on the prompt as the customer choice is built, so the timing test
 * goes through real screen changes, while the button tests attach a PingFenView to UiLayer
 * themselves. Confirming leads through the grown-up check; the outcome is read from the host's
 * onCommon count, the flag in UserDefault and whether the prompt is still attached.
 */
#include <gtest/gtest.h>

#include "engine/io/user_default.h"
#include "engine/scene/sprite.h"
#include "game/framework/language_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/ui_layer.h"
#include "game/services/ping_fen_manager.h"
#include "game/services/ping_fen_view.h"
#include "game/services/rate_us_view.h"
#include "game/stage/main_layer.h"
#include "tests/game/services/promotion_fixture.h"

namespace {

class PingFenTest : public testing_support::PromotionTest {
protected:
    PingFenView* prompt() const {
        for (engine::Node* child : UiLayer::getInstance()->getChildren()) {
            if (auto* view = dynamic_cast<PingFenView*>(child)) return view;
        }
        return nullptr;
    }
    bool rated() const {
        return engine::UserDefault::getInstance().getBoolForKey(PingFenManager::kRatedKey, false);
    }
    // A build of the customer choice, as the screen switch makes it.
    void enterCustomerChoice() {
        ScreenManager::getInstance()->changeScene(SCENE_CHOOSE_CUSTOMER, false);
        settle();
    }
    // The extra second lets the closing prompt leave UiLayer, so that prompt() does not find it
    // again at the next build.
    void closePrompt() {
        tapPath("bg/close");
        step(1);
    }
};

TEST_F(PingFenTest, ThePromptComesWithTheThirdBuildThenAfterAQuiet120Seconds) {
    struct Visit {
        double waitBefore;
        bool shows;
    };
    // The count starts again with each prompt. Builds 4 and 5 fall in the quiet time but count as
    // one and two, so build 6, after 120 s, is the third and shows. Build 7 counts as one and
    // build 8 as two, which is too few although the timer has ended; build 9 makes three.
    const Visit visits[] = {
        {0, false},
        {1, false},
        {1, true},  // the third build
        {1, false},
        {1, false},  // quiet for 120 s, still counted
        {PingFenManager::kQuietSeconds, true},
        {1, false},
        {PingFenManager::kQuietSeconds, false},  // the timer ended, but one build counted since
        {1, true},
    };
    int n = 0;
    for (const Visit& visit : visits) {
        ++n;
        step(visit.waitBefore);
        enterCustomerChoice();
        EXPECT_EQ(prompt() != nullptr, visit.shows) << "build " << n;
        if (prompt() != nullptr) closePrompt();
    }
}

TEST_F(PingFenTest, OnceRatedNoPromptShowsButTheTimerStillRuns) {
    engine::UserDefault::getInstance().setBoolForKey(PingFenManager::kRatedKey, true);
    PingFenManager* manager = PingFenManager::getInstance();
    // Asks the manager directly, without a screen change. The third call would bring the prompt if
    // the flag were not set; here it starts the quiet timer and still returns false.
    for (int build = 0; build < 3; ++build) EXPECT_FALSE(manager->check_add_pingfen());
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_TRUE(manager->getIsChuXian());
    step(PingFenManager::kQuietSeconds + 0.1);
    EXPECT_FALSE(manager->getIsChuXian());
}

TEST_F(PingFenTest, ConfirmOpensTheRatingPageForGoodTheOthersOnlyClose) {
    struct Case {
        const char* button;
        int ratingPages;
        bool stored;
    };
    // The host's calls and the stored flag carry over from one case to the next, so confirm has to
    // come last: before it, the expected values are 0 calls and an unset flag.
    for (const Case c : {Case{"quxiao", 0, false}, Case{"close", 0, false}, Case{"queren", 1, true}}) {
        UiLayer::getInstance()->addChild(PingFenView::create());
        settle();
        step(0.6);
        tapPath(std::string("bg/") + c.button);
        if (c.ratingPages > 0) {
            ASSERT_TRUE(answerGate());
        }
        EXPECT_EQ(host.count("onCommon"), c.ratingPages) << c.button;
        EXPECT_EQ(rated(), c.stored) << c.button;
        step(1);
        EXPECT_EQ(prompt(), nullptr) << c.button;
    }
}

TEST_F(PingFenTest, ConfirmWaitsForTheGrownUpCheckAndAClosedCheckLeavesThePromptOpenAndUnrated) {
    UiLayer::getInstance()->addChild(PingFenView::create());
    settle();
    step(0.6);
    tapPath("bg/queren");
    EXPECT_FALSE(rated()) << "not before a grown-up has passed the check";
    ASSERT_TRUE(closeGate());
    step(1);
    EXPECT_EQ(host.count("onCommon"), 0);
    EXPECT_FALSE(rated());
    EXPECT_NE(prompt(), nullptr) << "back to the prompt, whose own buttons still close it";

    // The second try uses the same prompt, which shows that a closed check leaves its confirm
    // button working.
    tapPath("bg/queren");
    ASSERT_TRUE(answerGate());
    step(1);
    EXPECT_EQ(host.count("onCommon"), 1);
    EXPECT_TRUE(rated());
    EXPECT_EQ(prompt(), nullptr);
}

TEST_F(PingFenTest, EnglishPicturesInEveryLanguageButChinese) {
    for (int language : {LANGUAGE_CHINESE, LANGUAGE_ENGLISH}) {
        LanguageManager::getInstance()->setCurrentLanguage(language);
        PingFenView* view = PingFenView::create();
        UiLayer::getInstance()->addChild(view);
        auto* title = dynamic_cast<engine::Sprite*>(findByPath(view, "bg/biaoti"));
        ASSERT_NE(title, nullptr);
        // The language is told by a fragment of the title's picture name, which must be there for
        // English and absent for Chinese.
        const bool english = title->getPictureName().find("w_yingwen_1") != std::string::npos;
        EXPECT_EQ(english, language != LANGUAGE_CHINESE) << language;
        // Taken off before the next round, so the two prompts never stand in the layer together.
        view->removeFromParent();
    }
}

TEST_F(PingFenTest, RateUsAsksForTheRatingPageOnEveryVisitAlsoAfterRating) {
    engine::UserDefault::getInstance().setBoolForKey(PingFenManager::kRatedKey, true);
    for (int visit = 1; visit <= 2; ++visit) {
        RateUsView* button = RateUsView::create();
        MainLayer::getInstance()->addChild(button);
        settle();
        tap(centreOf(findByPath(button, "common")));
        ASSERT_TRUE(answerGate());
        // The host keeps its calls across visits, so the total equals the visit number: 1 after
        // the first and 2 after the second, even though the rated flag was set beforehand.
        EXPECT_EQ(host.count("onCommon"), visit);
        button->removeFromParent();
    }
}

}  // namespace
