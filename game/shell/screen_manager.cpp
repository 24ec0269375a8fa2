/*
 * Moves the game from one screen number to another and computes the scales that fit the design to
 * the window. changeScene() records the new number, then clears the old content and calls
 * loadingCallBack(), either at once or as timed steps of a loading cover. loadingCallBack() takes
 * no argument: it reads currentScene and looks up the row in kScreens, so the number must be set
 * before the build runs. The scale helpers keep no state and read the window size on each call.
 */
#include "game/shell/screen_manager.h"

#include <array>
#include <memory>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/app/published_values.h"
#include "engine/scene/node.h"
#include "game/framework/data_manager.h"
#include "game/framework/head_manager.h"
#include "game/framework/sound_manager.h"
#include "game/host/sdk_manager.h"
#include "game/progress/trophy_manager.h"
#include "game/progress/trophy_view.h"
#include "game/services/yin_si_zheng_ce_manager.h"
#include "game/salon/classic/home_view.h"
#include "game/salon/classic/ju_qing_view.h"
#include "game/salon/classic/she_ji_tou_fa_view.h"
#include "game/salon/classic/xuan_ze_gu_ke_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_view.h"
#include "game/salon/classic/zhi_zuo_tou_shi_view.h"
#include "game/salon/new/new_hu_li_tou_fa_view.h"
#include "game/salon/new/new_xuan_ze_tou_fa_view.h"
#include "game/salon/new/new_zhi_zuo_tou_fa_view.h"
#include "game/shell/bg_layer.h"
#include "game/shell/button_layer.h"
#include "game/shell/effect_layer.h"
#include "game/shell/loading_view.h"
#include "game/shell/logo_view.h"
#include "game/shell/main_layer.h"
#include "game/shell/ui_layer.h"

namespace {

// Returns the owning pointer by reference, so getInstance() can fill it and reset() can empty it.
std::unique_ptr<ScreenManager>& held() {
    static std::unique_ptr<ScreenManager> instance;
    return instance;
}

// Entry work of the screens, run before the screen's view is made.
void startHostServices() { SDKManager::onAllInit(); }

// The policy request goes out when the flag is still unset; setting it makes later returns to the
// title skip the request. The star effect is added on each entry, because changeScene() empties
// the effect layer.
void enterTitle() {
    DataManager* data = DataManager::getInstance();
    if (!data->getFirstHome()) {
        YinSiZhengCeManager::getInstance()->addYinSiHttp();
        data->setFirstHome(true);
    }
    EffectLayer::getInstance()->addScreenStar();
}

void showBanner() { SDKManager::showBanner(); }

void showBannerAndInterstitial() {
    SDKManager::showBanner();
    SDKManager::showInterstial();
}

using EntryWork = void (*)();
using ViewMaker = engine::Node* (*)();

// These wrappers exist because a function returning LogoView* does not convert to a ViewMaker,
// although the pointer it returns converts to engine::Node*.
engine::Node* makeLogoView() { return LogoView::create(); }
engine::Node* makeHomeView() { return HomeView::create(); }
engine::Node* makeJuQingView() { return JuQingView::create(); }
engine::Node* makeXuanZeGuKeView() { return XuanZeGuKeView::create(); }
engine::Node* makeSheJiTouFaView() { return SheJiTouFaView::create(); }
engine::Node* makeZhiZuoTouFaView() { return ZhiZuoTouFaView::create(); }
engine::Node* makeZhiZuoTouShiView() { return ZhiZuoTouShiView::create(); }
engine::Node* makeNewHuLiTouFaView() { return NewHuLiTouFaView::create(); }
engine::Node* makeNewXuanZeTouFaView() { return NewXuanZeTouFaView::create(); }
engine::Node* makeNewZhiZuoTouFaView() { return NewZhiZuoTouFaView::create(); }
engine::Node* makeTrophyView() { return TrophyView::create(); }

// Per screen: its entry work and the maker of its view. Screens whose views are not part of the game yet
// have no maker, and are entered with an empty main layer.
struct ScreenEntry {
    EntryWork entryWork = nullptr;
    ViewMaker makeView = nullptr;
};

// The customer choice's rating check comes with the rating prompt.
constexpr std::array<ScreenEntry, SCENE_TROPHY + 1> kScreens{{
    {nullptr, nullptr},                      // SCENE_NONE
    {startHostServices, makeLogoView},       // SCENE_LOGO
    {enterTitle, makeHomeView},              // SCENE_HOME
    {showBanner, makeJuQingView},            // SCENE_STORY
    {showBanner, nullptr},                   // SCENE_MAP
    {showBanner, makeXuanZeGuKeView},        // SCENE_CHOOSE_CUSTOMER
    {showBanner, makeSheJiTouFaView},        // SCENE_HAIR_DESIGN
    {showBannerAndInterstitial, makeZhiZuoTouFaView},  // SCENE_HAIR_MAKING
    {showBanner, makeZhiZuoTouShiView},      // SCENE_ORNAMENT_MAKING
    {showBannerAndInterstitial, nullptr},    // SCENE_CUSTOMER_DRESSUP
    {showBanner, nullptr},                   // SCENE_STYLIST_DRESSUP
    {showBannerAndInterstitial, makeNewHuLiTouFaView},  // SCENE_HAIR_CARE
    {showBanner, makeNewXuanZeTouFaView},    // SCENE_STYLE_CHOICE
    {showBannerAndInterstitial, makeNewZhiZuoTouFaView},  // SCENE_STYLE_MAKING
    {showBanner, nullptr},                   // SCENE_SHOW
    {showBanner, makeTrophyView},            // SCENE_TROPHY
}};

// Guards the direct index: with 16 rows, 0 to 15 are valid, while -1 or 16 gives null. Position
// alone links a number to its row, so the rows must keep the order of CURRENTSCENE.
const ScreenEntry* entryFor(int scene) {
    if (scene < 0 || scene >= static_cast<int>(kScreens.size())) return nullptr;
    return &kScreens[static_cast<std::size_t>(scene)];
}

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace

ScreenManager* ScreenManager::getInstance() {
    if (!held()) held().reset(new ScreenManager);
    return held().get();
}

// Pointers obtained earlier dangle after this, including the `this` captured by the steps of a
// running cover.
void ScreenManager::reset() { held().reset(); }

// Stores and publishes in one place so the number that tools read stays equal to currentScene.
void ScreenManager::setCurrentScene(int scene) {
    currentScene = scene;
    engine::PublishedValues::getInstance().set(kPublishedScreenName, scene);
}

void ScreenManager::changeScene(int target, bool loading) {
    // Comes before the trophy check, so the banner is hidden even when the change is put off.
    SDKManager::hideBanner();
    if (target != SCENE_TROPHY) {
        // Stored before the possible return so the wish is not lost. Going from 7 to 8 with a new
        // trophy sets targetScene to 8 and leaves currentScene at 7; opening the shelf (15) skips
        // this block, so 8 is still there for the way back.
        targetScene = target;
        // A trophy just won puts the change off: its popup opens the shelf, whose next button comes back here.
        const bool mayAnnounce = currentScene != SCENE_LOGO && currentScene != SCENE_HOME;
        if (mayAnnounce && TrophyManager::getInstance()->getIsNewOpenTrophy()) return;
    }
    // Leaving screen 9 would capture the finished hair; that comes with the customer dress-up.
    setCurrentScene(target);
    ButtonLayer::getInstance()->setNextVisible(false);
    EffectLayer* effects = EffectLayer::getInstance();
    // Must precede adding the cover to this same layer, or the new cover would be removed with the
    // old effects.
    effects->removeAllChildren();

    if (!loading) {
        // Without a cover the change finishes inside this call. Pop-ups, playing sound effects and
        // the heads are left alone, and the engine's caches are not purged.
        clearOldScreen(false);
        loadingCallBack();
        return;
    }
    LoadingView* cover = LoadingView::create();
    effects->addChild(cover, kLoadingCoverZOrder);
    // The delays add up: clear at 0.3 s, purge at 0.8 s, build at 1.3 s, fade at 1.5 s. Purging
    // sits between clearing and building so that it follows the old views' removal and does not
    // drop what the new view has just loaded. During the first 1.3 s currentScene already names a
    // screen whose view does not exist yet.
    cover->runAction(engine::Sequence::create({
        engine::DelayTime::create(kCoverClearDelaySeconds),
        engine::CallFunc::create([this] { clearOldScreen(true); }),
        engine::DelayTime::create(kCoverPurgeDelaySeconds),
        engine::CallFunc::create([] { engine::Director::getInstance()->purgeCachedData(); }),
        engine::DelayTime::create(kCoverBuildDelaySeconds),
        engine::CallFunc::create([this] { loadingCallBack(); }),
        engine::DelayTime::create(kCoverFadeDelaySeconds),
        engine::CallFunc::create([cover] { cover->onClear(); }),
    }));
}

void ScreenManager::clearOldScreen(bool withPopups) {
    MainLayer::getInstance()->removeAllChildren();
    BgLayer::getInstance()->removeAllChildren();
    if (!withPopups) return;
    UiLayer::getInstance()->removeAllChildren();
    SoundManager::getInstance()->onStopAllEffect();
    HeadManager::getInstance()->removeClickHead();
    HeadManager::getInstance()->removeMoveHead();
}

void ScreenManager::loadingCallBack() {
    ButtonLayer::getInstance()->changeScene();
    SoundManager::getInstance()->onPlayBgSound(kBackgroundMusic);
    // A number outside the table still gets its buttons and music, but no entry work and no view.
    const ScreenEntry* entry = entryFor(currentScene);
    if (entry == nullptr) return;
    if (entry->entryWork != nullptr) entry->entryWork();
    if (entry->makeView != nullptr) MainLayer::getInstance()->addUINode(entry->makeView());
}

// The larger ratio leaves no gap but may overflow one side. A 1080 x 1920 window gives 1.588 and
// 1.875 for the 680 x 1024 design; 1.875 fills the height and makes the width 1275.
float ScreenManager::getScreenBigScale(float w, float h) {
    const engine::Size window = windowSize();
    const float byWidth = window.width / w;
    const float byHeight = window.height / h;
    return byWidth > byHeight ? byWidth : byHeight;
}

// The smaller ratio keeps the whole design inside and may leave a gap. The same 1080 x 1920 window
// gives 1.588, so the design is about 1626 high.
float ScreenManager::getScreenSmallScale(float w, float h) {
    const engine::Size window = windowSize();
    const float byWidth = window.width / w;
    const float byHeight = window.height / h;
    return byWidth > byHeight ? byHeight : byWidth;
}

float ScreenManager::getScreenFullScaleX(float w) { return windowSize().width / w; }

float ScreenManager::getScreenFullScaleY(float h) { return windowSize().height / h; }

float ScreenManager::getScreenBigScale680_1024() { return getScreenBigScale(kDesignWidth, kDesignHeight); }

float ScreenManager::getScreenSmallScale680_1024() { return getScreenSmallScale(kDesignWidth, kDesignHeight); }

float ScreenManager::getScreenFullScaleX680_1024() { return getScreenFullScaleX(kDesignWidth); }

float ScreenManager::getScreenFullScaleY680_1024() { return getScreenFullScaleY(kDesignHeight); }

// Climbs from the node to the root, multiplying local scales: 0.5 inside a parent of 2 inside a
// root of 1.5 gives 1.5.
float ScreenManager::getScreenNodeScaleX(const engine::Node* node) {
    float scale = 1;
    for (; node != nullptr; node = node->getParent()) scale *= node->getScaleX();
    return scale;
}

float ScreenManager::getScreenNodeScaleY(const engine::Node* node) {
    float scale = 1;
    for (; node != nullptr; node = node->getParent()) scale *= node->getScaleY();
    return scale;
}

bool ScreenManager::getScreenNodeVisible(const engine::Node* node) {
    if (node == nullptr) return false;
    // Starts at the parent, so a node without a parent answers true even when it is hidden itself.
    for (const engine::Node* ancestor = node->getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return false;
    }
    return true;
}

bool ScreenManager::getOffsetMoveUp() {
    const engine::Size window = windowSize();
    // The width test avoids dividing by zero before the window has a size. 1080 x 1920 gives 1.78
    // and answers true; 768 x 1024 gives 1.33 and answers false.
    return window.width > 0 && window.height / window.width >= kMoveUpAspect;
}
