/*
 * Runs every row of a table of screens through the same checks: the view made on entering, the
 * work done on entering, the next button and the back key. The fixture builds the game with a
 * recording host, then the parameterized test enters the row's screen and compares the view, the
 * counters and the host calls with the row. The steps build on one another: the back key is tried
 * on whatever screen the next button has led to. The effect layer is read twice, first for the
 * stars and then for the cover, and is emptied in between.
 */
#include "game/shell/screen_table.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/user_default.h"
#include "engine/scene/scene.h"
#include "game/framework/button_layer.h"
#include "game/framework/data_manager.h"
#include "game/framework/screen_manager.h"
#include "game/progress/map_view.h"
#include "game/progress/trophy_manager.h"
#include "game/progress/trophy_view.h"
#include "game/salon/classic/home_view.h"
#include "game/salon/classic/ju_qing_view.h"
#include "game/salon/classic/she_ji_tou_fa_view.h"
#include "game/salon/classic/xuan_ze_gu_ke_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_view.h"
#include "game/salon/classic/zhi_zuo_tou_shi_view.h"
#include "game/salon/new/customer_dress_up/gu_ke_dialog_view.h"
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_view.h"
#include "game/salon/new/hair_care/new_hu_li_tou_fa_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_view.h"
#include "game/salon/new/show/zhan_shi_view.h"
#include "game/salon/new/style_choice/new_xuan_ze_tou_fa_view.h"
#include "game/salon/new/stylist_dress_up/li_fa_shi_huan_zhuang_view.h"
#include "game/services/ping_fen_manager.h"
#include "game/services/tui_chu_view.h"
#include "game/shell/logo_view.h"
#include "game/stage/effect_layer.h"
#include "game/stage/main_layer.h"
#include "tests/game/host/recording_host.h"
#include "tests/support/game_fixture.h"

namespace {

// The work a screen does on entering, before its view is made.
enum class Entry {
    None,
    HostServices,    // the host is asked to start its services
    Title,           // the first title of the run asks for the policy text; the stars twinkle
    CustomerChoice,  // the visit counts towards the rating prompt
};

// What the next button does on a screen.
enum class Next {
    Nothing,
    Changes,      // to `nextTo`, with or without the cover
    OpensDialog,  // the customer's closing dialog
    ScreenOwn,    // the screen's own next step; the screen stays
};

using IsView = bool (*)(const engine::Node*);
// Turns a view class into a plain function pointer, so that a table row can name the type it
// expects. Classes derived from View pass too, and a null node gives false.
template <class View>
bool isA(const engine::Node* node) {
    return dynamic_cast<const View*>(node) != nullptr;
}

// What one screen is expected to do. The customer is chosen before the screen is entered. nextTo
// and nextCover are compared only for Next::Changes; in the other rows their 0 and false are
// fillers.
struct ScreenRow {
    int screen;
    IsView view;  // null: the main layer stays empty
    Entry entry;
    bool banner;
    bool interstitial;
    int customer;
    Next next;
    int nextTo;
    bool nextCover;
};

// The screen the trophy shelf's next button returns to.
constexpr int kRemembered = SCENE_HAIR_MAKING;
// A number without a view: entering it must leave the main layer empty, and the next button must
// then keep it as the current screen.
constexpr int kOutsideTheTable = 16;

// GoogleTest prints the parameter of a failing test through this operator, which it finds because
// it stands in the same namespace as ScreenRow. Without it the row would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const ScreenRow& row) {
    return out << "screen " << row.screen;
}

// Read a row like this: SCENE_HAIR_CARE is entered with customer 3, shows one banner and one
// interstitial, and its next button leads to SCENE_STYLE_CHOICE under the cover.
const ScreenRow kRows[] = {
    {SCENE_NONE, nullptr, Entry::None, false, false, 1, Next::Nothing, 0, false},
    {SCENE_LOGO, isA<LogoView>, Entry::HostServices, false, false, 1, Next::Nothing, 0, false},
    {SCENE_HOME, isA<HomeView>, Entry::Title, false, false, 1, Next::Nothing, 0, false},
    {SCENE_STORY, isA<JuQingView>, Entry::None, false, false, 1, Next::Nothing, 0, false},
    {SCENE_MAP, isA<MapView>, Entry::None, false, false, 1, Next::Nothing, 0, false},
    {SCENE_CHOOSE_CUSTOMER, isA<XuanZeGuKeView>, Entry::CustomerChoice, true, false, 1, Next::Changes,
     SCENE_HAIR_DESIGN, false},
    {SCENE_HAIR_DESIGN, isA<SheJiTouFaView>, Entry::None, true, false, 1, Next::Changes, SCENE_HAIR_MAKING,
     true},
    {SCENE_HAIR_MAKING, isA<ZhiZuoTouFaView>, Entry::None, true, true, 1, Next::Changes,
     SCENE_ORNAMENT_MAKING, true},
    {SCENE_ORNAMENT_MAKING, isA<ZhiZuoTouShiView>, Entry::None, true, false, 1, Next::Changes,
     SCENE_CUSTOMER_DRESSUP, true},
    {SCENE_CUSTOMER_DRESSUP, isA<GuKeHuanZhuangView>, Entry::None, true, true, 1, Next::OpensDialog, 0,
     false},
    {SCENE_STYLIST_DRESSUP, isA<LiFaShiHuanZhuangView>, Entry::None, true, false, 1, Next::Changes,
     SCENE_SHOW, true},
    {SCENE_HAIR_CARE, isA<NewHuLiTouFaView>, Entry::None, true, true, 3, Next::Changes, SCENE_STYLE_CHOICE,
     true},
    {SCENE_STYLE_CHOICE, isA<NewXuanZeTouFaView>, Entry::None, true, false, 3, Next::Changes,
     SCENE_STYLE_MAKING, true},
    {SCENE_STYLE_MAKING, isA<NewZhiZuoTouFaView>, Entry::None, true, true, 3, Next::ScreenOwn, 0, false},
    {SCENE_SHOW, isA<ZhanShiView>, Entry::None, true, false, 1, Next::Changes, SCENE_CHOOSE_CUSTOMER, true},
    {SCENE_TROPHY, isA<TrophyView>, Entry::None, true, false, 1, Next::Changes, kRemembered, true},
    {kOutsideTheTable, nullptr, Entry::None, false, false, 1, Next::Nothing, 0, false},
};

class ScreenTableTest : public testing_support::GameTest, public ::testing::WithParamInterface<ScreenRow> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ButtonLayer::reset();
        buildGame();
        step(ButtonLayer::kFanFoldSeconds);
        // The rating prompt's own pictures are left out: the game has been rated.
        engine::UserDefault::getInstance().setBoolForKey(PingFenManager::kRatedKey, true);
    }
    void TearDown() override {
        ButtonLayer::reset();
        GameTest::TearDown();
    }

    static ScreenManager* screens() { return ScreenManager::getInstance(); }
    // Looks at direct children only; a match deeper in the tree is not found.
    static bool hasChild(engine::Node* parent, IsView is) {
        for (engine::Node* child : parent->getChildren()) {
            if (is(child)) return true;
        }
        return false;
    }

    // GoogleTest makes a new fixture object for each test, so the counts start at zero. The host
    // exists before SetUp runs, so calls made while the game is being built are counted as well.
    testing_support::RecordingHost host;
};

TEST_P(ScreenTableTest, EachScreenMakesItsViewDoesItsEntryWorkAndLeadsOnAsItsRowSays) {
    const ScreenRow& row = GetParam();
    // Both choices are made before the change of screen, so they are in place when the view is
    // made.
    DataManager::getInstance()->setSelectGuKe(row.customer);
    DataManager::getInstance()->setSelectTouShi(1);
    screens()->changeScene(row.screen, false);
    settle();

    // Kept for the dialog check below, which searches this same view after the next button; that
    // works because the dialog row stays on its screen.
    engine::Node* view = MainLayer::getInstance()->getUINode();
    if (row.view == nullptr) {
        EXPECT_EQ(view, nullptr);
    } else {
        EXPECT_TRUE(view != nullptr && row.view(view));
    }
    EXPECT_EQ(host.count("onAllInit"), row.entry == Entry::HostServices ? 1 : 0);
    EXPECT_EQ(DataManager::getInstance()->getFirstHome(), row.entry == Entry::Title);
    EXPECT_EQ(EffectLayer::getInstance()->getChildrenCount() > 0, row.entry == Entry::Title) << "the stars";
    EXPECT_EQ(PingFenManager::getInstance()->visitCount, row.entry == Entry::CustomerChoice ? 1 : 0);
    EXPECT_EQ(host.count("showBanner"), row.banner ? 1 : 0);
    EXPECT_EQ(host.count("showInterstitial"), row.interstitial ? 1 : 0);

    // Where the next button leads; a trophy the screen has just won would put the change off.
    TrophyManager::getInstance()->setNewOpenTrophy(0);
    // Set for every row, though only the trophy row should land there. Another screen that
    // followed it by mistake would miss its own nextTo, except the hair-design row, which leads to
    // the same screen.
    screens()->targetScene = kRemembered;
    // The title's stars live in this layer too; left in place, they would be taken for a cover.
    EffectLayer::getInstance()->removeAllChildren();
    ButtonLayer::getInstance()->onNext(nullptr);
    // Read straight after the press, with no frame run in between, while a cover is still on the
    // layer.
    const bool covered = EffectLayer::getInstance()->getChildrenCount() > 0;
    switch (row.next) {
        case Next::Changes:
            EXPECT_EQ(screens()->currentScene, row.nextTo);
            EXPECT_EQ(covered, row.nextCover);
            break;
        case Next::OpensDialog:
            EXPECT_EQ(screens()->currentScene, row.screen);
            EXPECT_TRUE(view != nullptr && hasChild(view, isA<GuKeDialogView>));
            break;
        case Next::Nothing:
        case Next::ScreenOwn:
            EXPECT_EQ(screens()->currentScene, row.screen);
            EXPECT_FALSE(covered);
            break;
    }

    // The back key opens the exit dialog on every screen, and leaves the screen as it is.
    const int before = screens()->currentScene;
    pressKey(engine::KeyCode::Back);
    EXPECT_NE(scene()->getChildByName(TuiChuView::kName), nullptr);
    EXPECT_EQ(screens()->currentScene, before);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenTableTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ScreenRow>& info) {
                             // The name is built from the screen number alone, and GoogleTest
                             // requires names to be unique within a suite, so a screen can have
                             // only one row in the table.
                             return "Screen" + std::to_string(info.param.screen);
                         });

}  // namespace
