/*
 * Proves that a link out of the game reaches the host only after the grown-up check is passed, and
 * then tests the check by itself. LinkOutTest runs each entry of kPlaces with each Answer: a
 * member function brings the place up and taps its link, the gate is answered, and the calls
 * recorded by the host are counted. GateTest covers the questions, touch order, back key and
 * repeated requests of JiaZhangView, and GateWithoutSceneTest the case where it cannot be shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/event/event.h"
#include "engine/scene/label.h"
#include "game/framework/button_layer.h"
#include "game/framework/jia_zhang_view.h"
#include "game/framework/ui_layer.h"
#include "game/progress/print_screen_view.h"
#include "game/services/add_more_view.h"
#include "game/services/app_view.h"
#include "game/services/cai_ni_xi_huan_view.h"
#include "game/services/ping_fen_view.h"
#include "game/services/rate_us_view.h"
#include "game/services/tui_chu_view.h"
#include "game/stage/main_layer.h"
#include "tests/game/services/promotion_fixture.h"

namespace {

// The host methods that take the player out of the game.
const std::set<std::string> kLeavingMethods = {"onApp",      "onDownApp", "onCommon",
                                               "showCommon", "onMore",    "sendEmailPrintScreen"};

// Long enough for every panel to fill its icons and for the photo's host call after its file.
constexpr double kFillSeconds = 6;
constexpr double kAfterAnswerSeconds = 1;

// The numeric values index kAnswers in placeAndAnswer, so the order here and the order of the
// names there must stay the same.
enum class Answer { Close, Wrong, Right };

// Declared ahead because Place holds a pointer to a member function of this class, while the class
// body follows later.
class LinkOutTest;

// A place that links out: it is built and its link tapped, which must ask the host for `method`, and only
// once a grown-up has passed the check.
struct Place {
    const char* name;
    void (LinkOutTest::*tapLink)();
    // Must also be listed in kLeavingMethods: after a right answer the test expects both this
    // method's count and leavingCalls() to be 1.
    const char* method;
};

// The parameter pairs an index into kPlaces with an answer. An index is enough because the table
// can only be filled once the member functions it points to are declared.
class LinkOutTest : public testing_support::PromotionTest,
                    public ::testing::WithParamInterface<std::tuple<std::size_t, Answer>> {
public:
    bool wantsRenderer() const override { return true; }

    void SetUp() override {
        // The base builds the game first; the app lists are then put into the manager, before a
        // test body opens a panel that shows them.
        PromotionTest::SetUp();
        host.answers["getSDPictures"] = (folder().path() / "photo.png").string();
        giveNewList(3);
        giveHotList(4);
        giveExitList(3);
    }

    // Counts calls to all the leaving methods together, so that a link which asks the host for
    // something other than its own method is noticed too.
    int leavingCalls() const {
        int n = 0;
        for (const auto& call : host.calls) n += kLeavingMethods.count(call.name) != 0 ? 1 : 0;
        return n;
    }

    // Hidden children are skipped, so the tap lands on a slot that is really filled. A failed
    // assertion here ends just this helper, not the calling test; the test then stops at its own
    // check that the gate is open.
    void tapFirstShown(engine::Node* parent) {
        ASSERT_NE(parent, nullptr);
        for (engine::Node* child : parent->getChildren()) {
            if (!child->isVisible()) continue;
            tap(centreOf(child));
            return;
        }
        FAIL() << "nothing shown to tap below " << parent->getName();
    }

    void panelNewSlot() {
        scene()->addChild(AppView::create());
        settle();
        step(kFillSeconds);
        tapFirstShown(findByPath("app_view/gundong/xin"));
    }
    void panelHotCell() {
        scene()->addChild(AppView::create());
        settle();
        step(kFillSeconds);
        tapFirstShown(findByPath("app_view/gundong/gengduo/#0/gengduo"));
    }
    void exitDialogApp() {
        pressKey(engine::KeyCode::Back);
        settle();
        step(1);
        tapFirstShown(findByPath("tuichu_view/gengduo"));
    }
    // Reaches the same panel as panelNewSlot, but through the exit dialog, which is opened by the
    // back key. The gate must then come up with both of them already in the scene.
    void panelOverTheExitDialog() {
        pressKey(engine::KeyCode::Back);
        settle();
        step(1);
        tapPath("tuichu_view/more_apps");
        settle();
        step(kFillSeconds);
        tapFirstShown(findByPath("app_view/gundong/xin"));
    }
    void youMayAlsoLikeApp() {
        UiLayer::getInstance()->addChild(CaiNiXiHuanView::create());
        settle();
        step(1);
        tapFirstShown(findByPath("cai_view/bg/kuang_root"));
    }
    // The bubble is added by hand at a fixed position and its animation started directly, so this
    // case does not depend on when the title would show one.
    void titleBubbleApp() {
        AddMoreView* bubble = AddMoreView::create();
        bubble->setPosition(200, 300);
        MainLayer::getInstance()->addChild(bubble);
        settle();
        bubble->play_anim();
        step(1);
        tapFirstShown(findByPath(bubble, "root"));
    }
    void rateUsButton() {
        MainLayer::getInstance()->addChild(RateUsView::create());
        settle();
        tapPath("rateus/common");
    }
    void ratingPromptConfirm() {
        UiLayer::getInstance()->addChild(PingFenView::create());
        settle();
        step(0.6);
        tapPath("bg/queren");
    }
    // The handler is called directly with no sender, and a second passes before the button it
    // brings out is tapped.
    void buttonLayerRatingButton() {
        ButtonLayer::getInstance()->onSetOn(nullptr);
        step(1);
        tapPath("button_common");
    }
    void photoEmail() {
        ButtonLayer::getInstance()->onSave(nullptr);
        settle();
        step(1);
        tapPath(std::string(PrintScreenView::kEmailName));
    }
};

// Each row gives the test name, the function that taps the link and the host method expected after
// a right answer. A new way out of the game gets its three tests by a row here, provided that its
// method is in kLeavingMethods.
const Place kPlaces[] = {
    {"MoreAppsPanelNewGrid", &LinkOutTest::panelNewSlot, "onApp"},
    {"MoreAppsPanelHotRow", &LinkOutTest::panelHotCell, "onApp"},
    {"ExitDialog", &LinkOutTest::exitDialogApp, "onApp"},
    {"MoreAppsPanelOverTheExitDialog", &LinkOutTest::panelOverTheExitDialog, "onApp"},
    {"YouMayAlsoLike", &LinkOutTest::youMayAlsoLikeApp, "onApp"},
    {"TitleBubble", &LinkOutTest::titleBubbleApp, "onApp"},
    {"RateUsButton", &LinkOutTest::rateUsButton, "onCommon"},
    {"RatingPromptConfirm", &LinkOutTest::ratingPromptConfirm, "onCommon"},
    {"ButtonLayerRating", &LinkOutTest::buttonLayerRatingButton, "showCommon"},
    {"PhotoEmail", &LinkOutTest::photoEmail, "sendEmailPrintScreen"},
};

TEST_P(LinkOutTest, NothingLeavesTheGameBeforeAGrownUpPassesTheCheck) {
    const Place& place = kPlaces[std::get<0>(GetParam())];
    const Answer answer = std::get<1>(GetParam());
    (this->*place.tapLink)();
    ASSERT_NE(JiaZhangView::getOpen(), nullptr) << "the link opens the check";
    // The gate is left unanswered for six seconds, so a call that was merely delayed, and not held
    // back by the check, would be recorded by now.
    step(kFillSeconds);
    EXPECT_EQ(leavingCalls(), 0) << "nothing leaves while the check waits";

    switch (answer) {
        case Answer::Close:
            ASSERT_TRUE(closeGate());
            break;
        case Answer::Wrong:
            ASSERT_TRUE(answerGate(false));
            break;
        case Answer::Right:
            ASSERT_TRUE(answerGate(true));
            break;
    }
    step(kAfterAnswerSeconds);
    EXPECT_EQ(JiaZhangView::getOpen(), nullptr) << "the check has closed";
    // With Right both counts must be 1: one call to the place's own method and no other leaving
    // call beside it. With Close or Wrong both must be 0.
    const int expected = answer == Answer::Right ? 1 : 0;
    EXPECT_EQ(host.count(place.method), expected);
    EXPECT_EQ(leavingCalls(), expected) << "only the call asked for";
}

// Builds names such as ExitDialog_Wrong. GoogleTest wants them unique and made of letters, digits
// and underscores, which also limits the names in kPlaces.
std::string placeAndAnswer(const ::testing::TestParamInfo<std::tuple<std::size_t, Answer>>& info) {
    static const char* const kAnswers[] = {"Closed", "Wrong", "Right"};
    return std::string(kPlaces[std::get<0>(info.param)].name) + "_" +
           kAnswers[static_cast<int>(std::get<1>(info.param))];
}

// Ten places with three answers each make 30 tests. The range is taken from the size of kPlaces,
// so it grows with the table.
INSTANTIATE_TEST_SUITE_P(EveryPlace, LinkOutTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kPlaces)),
                                            ::testing::Values(Answer::Close, Answer::Wrong, Answer::Right)),
                         placeAndAnswer);

// The check itself, whatever opened it.
class GateTest : public testing_support::PromotionTest {
protected:
    // Returns a marker text and not an empty string when the label is missing, so a wrong path
    // shows up as such in the failure message.
    static std::string shown(const std::string& path) {
        auto* label = dynamic_cast<engine::Label*>(findByPath(JiaZhangView::getOpen(), path));
        return label != nullptr ? label->getString() : "(no label)";
    }
};

TEST_F(GateTest, EveryQuestionShowsTwoNumbersInItsRangeAndTheTypedDigitsFillTheBoxes) {
    // Forty openings sample the questions. Each gate has to be closed before the next round, since
    // a request made while one is open is dropped.
    for (int opening = 0; opening < 40; ++opening) {
        JiaZhangView::ask([] {});
        settle();
        JiaZhangView* gate = JiaZhangView::getOpen();
        ASSERT_NE(gate, nullptr);
        for (const int number : {gate->getLeft(), gate->getRight()}) {
            EXPECT_GE(number, JiaZhangView::kLowestNumber);
            EXPECT_LE(number, JiaZhangView::kHighestNumber);
        }
        EXPECT_EQ(shown("left"), std::to_string(gate->getLeft()));
        EXPECT_EQ(shown("right"), std::to_string(gate->getRight()));
        // The product must have exactly as many digits as there are answer boxes; a shorter or
        // longer one could not fill them.
        EXPECT_EQ(std::to_string(gate->getLeft() * gate->getRight()).size(), JiaZhangView::kAnswerDigits);
        ASSERT_TRUE(closeGate());
    }

    JiaZhangView::ask([] {});
    settle();
    // Waits for the pop-up animation and one more frame, so the key is tapped where it comes to
    // rest.
    step(JiaZhangView::kPopSeconds + kFrameSeconds);
    JiaZhangView* gate = JiaZhangView::getOpen();
    const char first = std::to_string(gate->getLeft() * gate->getRight())[0];
    // The digit is a char, so it is appended as a character: a product that begins with 4 gives a
    // path ending in key#4.
    tapPath(std::string(JiaZhangView::kName) + "/keys/key#" + first);
    EXPECT_EQ(gate->getTyped(), std::string(1, first));
    const auto& boxes = findByPath(gate, JiaZhangView::kAnswerName)->getChildren();
    ASSERT_EQ(boxes.size(), JiaZhangView::kAnswerDigits);
    auto digitIn = [](engine::Node* box) {
        return dynamic_cast<engine::Label*>(box->getChildByName(JiaZhangView::kDigitName))->getString();
    };
    EXPECT_EQ(digitIn(boxes[0]), std::string(1, first));
    EXPECT_EQ(digitIn(boxes[1]), "") << "the second box waits";
}

TEST_F(GateTest, TheCheckStandsAboveThePanelThatOpenedItAndTakesItsTouchesFirst) {
    giveNewList(3);
    giveHotList(4);
    pressKey(engine::KeyCode::Back);
    settle();
    step(1);
    tapPath("tuichu_view/more_apps");
    settle();
    step(kFillSeconds);
    tapPath("app_view/gundong/xin/#1");
    JiaZhangView* gate = JiaZhangView::getOpen();
    ASSERT_NE(gate, nullptr);
    step(JiaZhangView::kPopSeconds + kFrameSeconds);
    // Starting at 0 means that the gate must lie above 0 even if all the other children have lower
    // orders.
    int highestOther = 0;
    for (engine::Node* child : scene()->getChildren()) {
        if (child != gate) highestOther = std::max(highestOther, child->getLocalZOrder());
    }
    EXPECT_GT(gate->getLocalZOrder(), highestOther) << "drawn over the panel and the exit dialog";

    // The panel's close button lies outside the card: the check takes the tap and nothing closes.
    tapPath("app_view/apps_close/close");
    tapPath("tuichu_view/close");
    step(1);
    EXPECT_NE(scene()->getChildByName(AppView::kName), nullptr);
    EXPECT_NE(scene()->getChildByName(TuiChuView::kName), nullptr);
    // The same gate must still be open: the taps outside its card neither close it nor replace it,
    // and the empty store calls show that none passed it.
    EXPECT_EQ(JiaZhangView::getOpen(), gate);
    EXPECT_TRUE(storeCalls().empty());
}

TEST_F(GateTest, TheBackKeyClosesTheCheckAndOpensNoExitDialogUnderIt) {
    giveNewList(3);
    giveHotList(4);
    step(kFillSeconds);
    bool ran = false;
    JiaZhangView::ask([&ran] { ran = true; });
    settle();
    ASSERT_NE(JiaZhangView::getOpen(), nullptr);
    // The key is pressed twice in this test. This first press must be used up by the gate, without
    // running the action and without reaching the exit dialog; the second, with no gate left, must
    // open that dialog.
    pressKey(engine::KeyCode::Back);
    step(1);
    EXPECT_EQ(JiaZhangView::getOpen(), nullptr);
    EXPECT_EQ(scene()->getChildByName(TuiChuView::kName), nullptr);
    EXPECT_FALSE(ran);
    pressKey(engine::KeyCode::Back);
    step(1);
    EXPECT_NE(scene()->getChildByName(TuiChuView::kName), nullptr)
        << "with no check open the key works as before";
}

TEST_F(GateTest, ASecondRequestWhileOneIsOpenIsDropped) {
    // The numbers tell the outcomes apart: {1} means that the second request was dropped, {1, 2}
    // that it was queued and {2} that it replaced the first.
    std::vector<int> ran;
    JiaZhangView::ask([&ran] { ran.push_back(1); });
    JiaZhangView::ask([&ran] { ran.push_back(2); });
    settle();
    ASSERT_TRUE(answerGate());
    step(1);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(JiaZhangView::getOpen(), nullptr);
    EXPECT_FALSE(answerGate()) << "one answer passes one check";
}

using GateWithoutSceneTest = testing_support::GameTest;

TEST_F(GateWithoutSceneTest, NothingRunsWhenNoSceneCanShowTheCheck) {
    // The action must be dropped, not run unchecked, when the gate cannot open; otherwise a
    // missing scene would be a way around the check.
    bool ran = false;
    JiaZhangView::ask([&ran] { ran = true; });
    step(1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(JiaZhangView::getOpen(), nullptr);
}

}  // namespace
