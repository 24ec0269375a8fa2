/*
 * Answers the screen switch's requests about a screen number from a constant table whose row index
 * is that number. A row holds function pointers and file names, so a view comes into being only
 * when makeView calls through its row. The entry work, the view and the node files of one screen
 * therefore stay together, while the callers need to know none of the view classes. Numbers
 * outside the table and empty cells yield nothing instead of an error. Work done on leaving is not
 * part of a row: leaveScreen names the one screen that has it.
 */
#include "game/shell/screen_table.h"

#include <array>

#include "game/framework/data_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/progress/map_view.h"
#include "game/progress/trophy_manager.h"
#include "game/progress/trophy_view.h"
#include "game/salon/classic/home_view.h"
#include "game/salon/classic/ju_qing_view.h"
#include "game/salon/classic/she_ji_tou_fa_view.h"
#include "game/salon/classic/xuan_ze_gu_ke_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_qing_xi_tool_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_qing_xi_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_view.h"
#include "game/salon/classic/zhi_zuo_tou_shi_tool_view.h"
#include "game/salon/classic/zhi_zuo_tou_shi_view.h"
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_view.h"
#include "game/salon/new/hair_care/new_hu_li_tou_fa_tool_view.h"
#include "game/salon/new/hair_care/new_hu_li_tou_fa_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_tool_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_view.h"
#include "game/salon/new/show/zhan_shi_view.h"
#include "game/salon/new/style_choice/new_xuan_ze_tou_fa_view.h"
#include "game/salon/new/stylist_dress_up/li_fa_shi_huan_zhuang_view.h"
#include "game/services/ping_fen_manager.h"
#include "game/shell/logo_view.h"
#include "game/stage/effect_layer.h"
#include "game/stage/main_layer.h"
#include "game/web/yin_si_zheng_ce_manager.h"

namespace {

// Entry work of the screens, run before the screen's view is made.
void startHostServices() {
    SDKManager::onAllInit();
}

// The flag is set right after addYinSiHttp, so later entries skip that call for as long as
// getFirstHome answers true. The stars stand outside the check and start on each entry.
void enterTitle() {
    DataManager* data = DataManager::getInstance();
    if (!data->getFirstHome()) {
        YinSiZhengCeManager::getInstance()->addYinSiHttp();
        data->setFirstHome(true);
    }
    EffectLayer::getInstance()->addScreenStar();
}

void showBanner() {
    SDKManager::showBanner();
}

void enterCustomerChoice() {
    PingFenManager::getInstance()->check_add_pingfen();
    SDKManager::showBanner();
}

void showBannerAndInterstitial() {
    SDKManager::showBanner();
    SDKManager::showInterstial();
}

using EntryWork = void (*)();
using ViewMaker = engine::Node* (*)();

// Gives the create functions one common type. Each returns a pointer to its own class, and a
// function pointer does not convert to one with a different return type, so the table cannot store
// View::create itself; here the result converts to engine::Node* on return.
template <class View>
engine::Node* make() {
    return View::create();
}

// The most node files a screen's build reads.
constexpr std::size_t kMostNodeFiles = 4;
using NodeFiles = std::array<const char*, kMostNodeFiles>;

// Node files that the play chooses (the hairstyle's, say).
using ChosenNodeFiles = std::vector<std::string> (*)();

// Per screen: its entry work, the maker of its view and the node files its build reads, fixed and chosen
// by the play, whose pictures are decoded ahead while the cover shows. A screen without a maker is entered
// with an empty main layer.
struct ScreenEntry {
    EntryWork entryWork = nullptr;
    ViewMaker makeView = nullptr;
    // Slots a row leaves out become null, which getNodeFiles skips. A fifth fixed file does not
    // compile until kMostNodeFiles grows.
    NodeFiles nodeFiles{};
    ChosenNodeFiles chosenNodeFiles = nullptr;
};

// The position of a row is its screen number, so the rows must keep the order of CURRENTSCENE; two
// swapped rows still compile but open the wrong screens. The bound is SCENE_TROPHY + 1, that is 16
// rows for 0 to 15. A screen numbered after the trophy shelf needs a larger bound as well as its
// row, since surplus rows are rejected and missing ones at the end are silently filled with empty
// entries.
constexpr std::array<ScreenEntry, SCENE_TROPHY + 1> kScreens{{
    {nullptr, nullptr, {}},                                                              // SCENE_NONE
    {startHostServices, make<LogoView>, {}},                                             // SCENE_LOGO
    {enterTitle, make<HomeView>, {HomeView::kBackgroundFile, HomeView::kUIFile}},        // SCENE_HOME
    {showBanner, make<JuQingView>, {JuQingView::kBackgroundFile, JuQingView::kUIFile}},  // SCENE_STORY
    {showBanner, make<MapView>, {MapView::kBackgroundFile, MapView::kUIFile}},           // SCENE_MAP
    {enterCustomerChoice,
     make<XuanZeGuKeView>,
     {XuanZeGuKeView::kBackgroundFile, XuanZeGuKeView::kUIFile}},  // SCENE_CHOOSE_CUSTOMER
    {showBanner,
     make<SheJiTouFaView>,
     {SheJiTouFaView::kBackgroundFile, SheJiTouFaView::kUIFile}},  // SCENE_HAIR_DESIGN
    {showBannerAndInterstitial,
     make<ZhiZuoTouFaView>,
     {ZhiZuoTouFaView::kBackgroundFile, ZhiZuoTouFaQingXiView::kUIFile,
      ZhiZuoTouFaQingXiView::kCutAnimationFile, ZhiZuoTouFaQingXiToolView::kUIFile}},  // SCENE_HAIR_MAKING
    {showBanner,
     make<ZhiZuoTouShiView>,
     {ZhiZuoTouShiView::kBackgroundFile, ZhiZuoTouShiView::kUIFile,
      ZhiZuoTouShiToolView::kUIFile}},  // SCENE_ORNAMENT_MAKING
    {showBannerAndInterstitial,
     make<GuKeHuanZhuangView>,
     {GuKeHuanZhuangView::kBackgroundFile, GuKeHuanZhuangView::kUIFile}},  // SCENE_CUSTOMER_DRESSUP
    {showBanner,
     make<LiFaShiHuanZhuangView>,
     {LiFaShiHuanZhuangView::kBackgroundFile, LiFaShiHuanZhuangView::kUIFile}},  // SCENE_STYLIST_DRESSUP
    {showBannerAndInterstitial,
     make<NewHuLiTouFaView>,
     {NewHuLiTouFaView::kBackgroundFile, NewHuLiTouFaView::kUIFile,
      NewHuLiTouFaToolView::kUIFile}},  // SCENE_HAIR_CARE
    {showBanner,
     make<NewXuanZeTouFaView>,
     {NewXuanZeTouFaView::kBackgroundFile, NewXuanZeTouFaView::kUIFile}},  // SCENE_STYLE_CHOICE
    {showBannerAndInterstitial,
     make<NewZhiZuoTouFaView>,
     {NewZhiZuoTouFaView::kBackgroundFile, NewZhiZuoTouFaView::kUIFile, NewZhiZuoTouFaToolView::kUIFile},
     NewZhiZuoTouFaView::getChosenNodeFiles},  // SCENE_STYLE_MAKING
    {showBanner, make<ZhanShiView>, {ZhanShiView::kBackgroundFile, ZhanShiView::kUIFile}},  // SCENE_SHOW
    {showBanner, make<TrophyView>, {TrophyView::kBackgroundFile, TrophyView::kUIFile}},     // SCENE_TROPHY
}};

const ScreenEntry* entryFor(int scene) {
    // The sign is tested before the cast, because a negative number turned into std::size_t would
    // become a huge index. With 16 rows, 15 is the last number accepted, and -1 and 16 both give
    // null.
    if (scene < 0 || scene >= static_cast<int>(kScreens.size())) return nullptr;
    return &kScreens[static_cast<std::size_t>(scene)];
}

}  // namespace

ScreenTable& ScreenTable::get() {
    // Built on the first call and kept until the process ends, so the reference handed out stays
    // valid for callers that store it.
    static ScreenTable table;
    return table;
}

bool ScreenTable::announceBeforeChange() {
    return TrophyManager::getInstance()->getIsNewOpenTrophy();
}

void ScreenTable::enterScreen(int screen) {
    const ScreenEntry* entry = entryFor(screen);
    if (entry != nullptr && entry->entryWork != nullptr) entry->entryWork();
}

engine::Node* ScreenTable::makeView(int screen) {
    const ScreenEntry* entry = entryFor(screen);
    // SCENE_NONE has a row but no maker, so it ends in the same null as a number outside the
    // table.
    return entry != nullptr && entry->makeView != nullptr ? entry->makeView() : nullptr;
}

void ScreenTable::leaveScreen(int screen) {
    if (screen != SCENE_CUSTOMER_DRESSUP) return;
    // The cast gives null both when the main layer shows no view and when it shows one of another
    // class, so the capture is skipped unless the dress-up view is really there. This has to run
    // while the old view is still in the main layer.
    auto* dressUp = dynamic_cast<GuKeHuanZhuangView*>(MainLayer::getInstance()->getUINode());
    if (dressUp == nullptr || dressUp->getUINode() == nullptr) return;
    // The back view is made visible before onSaveTouFa, which captures the hair from it. A missing
    // child only skips this step; the save still runs.
    if (engine::Node* back = dressUp->getUINode()->getChildByName(GuKeHuanZhuangView::kBackViewName))
        back->setVisible(true);
    dressUp->onSaveTouFa();
}

// The fixed files come first in row order, then the chosen ones. The logo screen gives an empty
// list, hair making gives its four fixed names, and style making gives three followed by whatever
// getChosenNodeFiles returns at that moment.
std::vector<std::string> ScreenTable::getNodeFiles(int screen) {
    const ScreenEntry* entry = entryFor(screen);
    if (entry == nullptr) return {};
    std::vector<std::string> files;
    for (const char* file : entry->nodeFiles) {
        if (file != nullptr) files.emplace_back(file);
    }
    if (entry->chosenNodeFiles != nullptr) {
        for (std::string& file : entry->chosenNodeFiles()) files.push_back(std::move(file));
    }
    return files;
}
