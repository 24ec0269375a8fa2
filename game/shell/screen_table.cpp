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
#include "game/salon/classic/zhi_zuo_tou_fa_view.h"
#include "game/salon/classic/zhi_zuo_tou_shi_view.h"
#include "game/salon/new/gu_ke_huan_zhuang_view.h"
#include "game/salon/new/li_fa_shi_huan_zhuang_view.h"
#include "game/salon/new/new_hu_li_tou_fa_view.h"
#include "game/salon/new/new_xuan_ze_tou_fa_view.h"
#include "game/salon/new/new_zhi_zuo_tou_fa_view.h"
#include "game/salon/new/zhan_shi_view.h"
#include "game/services/ping_fen_manager.h"
#include "game/shell/logo_view.h"
#include "game/stage/effect_layer.h"
#include "game/stage/main_layer.h"
#include "game/web/yin_si_zheng_ce_manager.h"

namespace {

// Entry work of the screens, run before the screen's view is made.
void startHostServices() { SDKManager::onAllInit(); }

void enterTitle() {
    DataManager* data = DataManager::getInstance();
    if (!data->getFirstHome()) {
        YinSiZhengCeManager::getInstance()->addYinSiHttp();
        data->setFirstHome(true);
    }
    EffectLayer::getInstance()->addScreenStar();
}

void showBanner() { SDKManager::showBanner(); }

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

template <class View>
engine::Node* make() {
    return View::create();
}

// Per screen: its entry work and the maker of its view. A screen without a maker is entered with an empty
// main layer.
struct ScreenEntry {
    EntryWork entryWork = nullptr;
    ViewMaker makeView = nullptr;
};

constexpr std::array<ScreenEntry, SCENE_TROPHY + 1> kScreens{{
    {nullptr, nullptr},                                       // SCENE_NONE
    {startHostServices, make<LogoView>},                      // SCENE_LOGO
    {enterTitle, make<HomeView>},                             // SCENE_HOME
    {showBanner, make<JuQingView>},                           // SCENE_STORY
    {showBanner, make<MapView>},                              // SCENE_MAP
    {enterCustomerChoice, make<XuanZeGuKeView>},              // SCENE_CHOOSE_CUSTOMER
    {showBanner, make<SheJiTouFaView>},                       // SCENE_HAIR_DESIGN
    {showBannerAndInterstitial, make<ZhiZuoTouFaView>},       // SCENE_HAIR_MAKING
    {showBanner, make<ZhiZuoTouShiView>},                     // SCENE_ORNAMENT_MAKING
    {showBannerAndInterstitial, make<GuKeHuanZhuangView>},    // SCENE_CUSTOMER_DRESSUP
    {showBanner, make<LiFaShiHuanZhuangView>},                // SCENE_STYLIST_DRESSUP
    {showBannerAndInterstitial, make<NewHuLiTouFaView>},      // SCENE_HAIR_CARE
    {showBanner, make<NewXuanZeTouFaView>},                   // SCENE_STYLE_CHOICE
    {showBannerAndInterstitial, make<NewZhiZuoTouFaView>},    // SCENE_STYLE_MAKING
    {showBanner, make<ZhanShiView>},                          // SCENE_SHOW
    {showBanner, make<TrophyView>},                           // SCENE_TROPHY
}};

const ScreenEntry* entryFor(int scene) {
    if (scene < 0 || scene >= static_cast<int>(kScreens.size())) return nullptr;
    return &kScreens[static_cast<std::size_t>(scene)];
}

}  // namespace

ScreenTable& ScreenTable::get() {
    static ScreenTable table;
    return table;
}

bool ScreenTable::announceBeforeChange() { return TrophyManager::getInstance()->getIsNewOpenTrophy(); }

void ScreenTable::enterScreen(int screen) {
    const ScreenEntry* entry = entryFor(screen);
    if (entry != nullptr && entry->entryWork != nullptr) entry->entryWork();
}

engine::Node* ScreenTable::makeView(int screen) {
    const ScreenEntry* entry = entryFor(screen);
    return entry != nullptr && entry->makeView != nullptr ? entry->makeView() : nullptr;
}

void ScreenTable::leaveScreen(int screen) {
    if (screen != SCENE_CUSTOMER_DRESSUP) return;
    auto* dressUp = dynamic_cast<GuKeHuanZhuangView*>(MainLayer::getInstance()->getUINode());
    if (dressUp == nullptr || dressUp->getUINode() == nullptr) return;
    if (engine::Node* back = dressUp->getUINode()->getChildByName(GuKeHuanZhuangView::kBackViewName))
        back->setVisible(true);
    dressUp->onSaveTouFa();
}
