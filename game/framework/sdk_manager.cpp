#include "game/framework/sdk_manager.h"

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/framework/button_layer.h"
#include "game/framework/data_manager.h"
#include "game/framework/sound_manager.h"
#include "game/host/host_callbacks.h"
#include "game/host/host_helper.h"
#include "game/host/host_text.h"
#include "game/stage/main_layer.h"
#include "game/web/app_manager.h"
#include "game/web/service_settings.h"

namespace {

constexpr const char* kLog = "SDK";
constexpr const char* kAppListSeparator = ",";

// The listener is not owned. It must outlive its registration or be replaced with null through
// setAdvertListener first.
AdvertListener*& advertListener() {
    static AdvertListener* listener = nullptr;
    return listener;
}

void addHiddenSprite(engine::Scene* scene, const char* picture, const char* name,
                     const engine::Vec2& anchor) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    // With the picture missing no sprite is added, and the later lookups by name simply pass over
    // it.
    if (sprite == nullptr) return;
    sprite->setAnchorPoint(anchor);
    sprite->setName(name);
    scene->addChild(sprite);
    sprite->setVisible(false);
}

}  // namespace

void SDKManager::showBanner() {
    if (ScreenManager::getInstance()->currentScene < kFirstBannerScreen) return;
    DataManager* data = DataManager::getInstance();
    if (data->getBannerClose()) return;
    if (data->getBannerSuccess())
        changeBanner();
    else
        MainLayer::getInstance()->setBannerReserve(getBannerHeight());
    data->setBannerVisible(true);
    HostHelper::call(kHostShowBanner);
}

void SDKManager::changeBanner() {
    // One answer for the sprites and the lift: the host's banner may have changed height since start.
    const float height = getBannerHeight();
    placeBannerSprites(height);
    setBannerSpritesVisible(true);
    MainLayer* mainLayer = MainLayer::getInstance();
    mainLayer->setBannerReserve(height);
    mainLayer->setPositionY(height);
}

void SDKManager::hideBanner() {
    setBannerSpritesVisible(false);
    DataManager::getInstance()->setBannerVisible(false);
    lowerMainLayer();
    HostHelper::call(kHostHideBanner);
}

float SDKManager::getBannerHeight() {
    const auto answer = HostHelper::call(kHostGetBannerHeight);
    // A host that gives no answer leaves just the margin as the height.
    if (!answer) return kBannerMarginPixels;
    const int height = HostText::leadingInteger(*answer);
    // A negative or huge answer would push the screens off the window.
    const float tallest = engine::Director::getInstance()->getWinSize().height * kMaxBannerWindowShare;
    if (height < 0 || static_cast<float>(height) > tallest) {
        engine::Log::warning(kLog,
                             "getBannerHeight: \"" + *answer + "\" is no banner height for this window");
        return kBannerMarginPixels;
    }
    // The margin is added after the range check, so the limit applies to the host's number alone.
    return static_cast<float>(height) + kBannerMarginPixels;
}

void SDKManager::setBannerY() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Rect safe = director->getSafeAreaRect();
    // What is left of the window above the safe area, with y counted upwards. For a window 2000
    // high and a safe area 1840 high starting at y 60, the inset is 2000 - 1840 - 60 = 100.
    // Fractions are cut off.
    const int inset = static_cast<int>(director->getWinSize().height - safe.size.height - safe.origin.y);
    HostHelper::call(kHostSetBannerY, {std::to_string(inset)});
}

void SDKManager::showInterstial() {
    if (!ButtonLayer::getInstance()->getCanBeShowFull()) return;
    // The ready interstitial counts as used from here on; onInterstitialSuccess sets the flag
    // again when the host reports another.
    DataManager::getInstance()->setInterstitialSuccess(false);
    HostHelper::call(kHostShowInterstitial);
}

void SDKManager::showSplash() {
    HostHelper::call(kHostShowSplash);
}

bool SDKManager::isRewardVideoLoader() {
    // Without a listener nobody holds the ready flag, so the answer is false.
    return advertListener() != nullptr && advertListener()->getRewardVideoSuccess();
}

void SDKManager::setAdvertListener(AdvertListener* listener) {
    advertListener() = listener;
}

void SDKManager::showRewardVideo() {
    // Cleared before the host call, so that a success reported during the call is not overwritten.
    if (advertListener() != nullptr) advertListener()->setRewardVideoSuccess(false);
    // A host without the method never sends a close, which would leave the music muted for good.
    if (HostHelper::call(kHostShowRewardVideo)) SoundManager::getInstance()->onStopBgSoundAD();
}

void SDKManager::onExit() {
    HostHelper::call(kHostOnExit);
}

void SDKManager::showCommon() {
    HostHelper::call(kHostShowCommon);
}

void SDKManager::onCommon() {
    HostHelper::call(kHostOnCommon);
}

void SDKManager::onMore() {
    HostHelper::call(kHostOnMore);
}

std::optional<int> SDKManager::getLanguage() {
    const auto answer = HostHelper::call(kHostGetLanguage);
    // No answer stays distinct from a language number such as 0, so the caller can choose its own
    // default.
    if (!answer) return std::nullopt;
    return HostText::leadingInteger(*answer);
}

void SDKManager::onApp(const std::string& link, bool flag) {
    const bool selfType = AppManager::getInstance()->self_type;
    engine::Log::debug(
        kLog, std::string("onApp flag ") + (flag ? "1" : "0") + " self_type " + (selfType ? "1" : "0"));
    // The link comes from the web service's reply: the host opens only what is plainly a store link.
    if (!ServiceSettings::isStoreLink(link)) {
        engine::Log::warning(kLog, "onApp: refused a link that is no store link");
        return;
    }
    // kHostOnDownApp needs both the caller's flag and self_type; with either one false the link
    // goes to kHostOnApp.
    HostHelper::call(flag && selfType ? kHostOnDownApp : kHostOnApp, {link});
}

void SDKManager::onAllInit() {
    HostHelper::call(kHostOnAllInit);
}

void SDKManager::addBannerSprites(engine::Scene* scene) {
    // The backdrop is anchored at its bottom middle, so scaling makes it grow up from the window's
    // lower edge. The advert image is anchored at its top middle and hangs down from the banner's
    // upper edge.
    addHiddenSprite(scene, kBannerBackdropPicture, kBannerBackdropName, {0.5f, 0});
    addHiddenSprite(scene, kAdsImagePicture, kAdsImageName, {0.5f, 1});
    placeBannerSprites(getBannerHeight());
}

void SDKManager::lowerMainLayer() {
    MainLayer* mainLayer = MainLayer::getInstance();
    mainLayer->setBannerReserve(0);
    mainLayer->setPositionY(0);
}

void SDKManager::placeBannerSprites(float bannerHeightPixels) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // With no running scene, or before the sprites are added, nothing is placed. changeBanner
    // places them again each time before showing them.
    if (scene == nullptr) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    if (engine::Node* backdrop = scene->getChildByName(kBannerBackdropName)) {
        backdrop->setPosition(window.width * 0.5f, 0);
        // Dividing the wanted size by the picture's side gives the scale factors; one constant
        // serves both axes, so the picture has to be square.
        backdrop->setScale(window.width / kBackdropPicturePixels,
                           bannerHeightPixels / kBackdropPicturePixels);
    }
    if (engine::Node* ads = scene->getChildByName(kAdsImageName)) {
        ads->setPosition(window.width * 0.5f, bannerHeightPixels);
    }
}

// The names must match the host's event names exactly. The handlers capture nothing and call
// static methods, so no object has to stay alive for them.
void SDKManager::listenToHost() {
    using Argument = const std::string&;
    HostCallbacks::setHandler("onRewardVideoClose", [](Argument) { onRewardVideoClose(false); });
    HostCallbacks::setHandler("onRewardVideoCloseComplete", [](Argument) { onRewardVideoClose(true); });
    HostCallbacks::setHandler("onRewardVideoSuccess", [](Argument) { onRewardVideoSuccess(); });
    HostCallbacks::setHandler("onInterstitialCloseComplete", [](Argument) { onInterstitialCloseComplete(); });
    HostCallbacks::setHandler("onInterstitialSuccess", [](Argument) { onInterstitialSuccess(); });
    HostCallbacks::setHandler("onBannerSuccess", [](Argument) { onBannerSuccess(); });
    HostCallbacks::setHandler("onBannerClose", [](Argument) { onBannerClose(); });
    HostCallbacks::setHandler("setAppList", [](Argument packages) { setAppList(packages); });
}

void SDKManager::onRewardVideoClose(bool complete) {
    // Undoes the music stop made by showRewardVideo. It comes first and without conditions, so the
    // music returns even if the reward was not earned or no listener is set.
    SoundManager::getInstance()->onPlayBgSoundAD();
    engine::Log::debug(
        kLog, std::string("rewarded video closed ") + (complete ? "with" : "without") + " its reward");
    if (advertListener() != nullptr) advertListener()->onRewardVideoClose(complete, AdvertKind::RewardVideo);
}

void SDKManager::onRewardVideoSuccess() {
    engine::Log::debug(kLog, "rewarded video ready");
    if (advertListener() != nullptr) advertListener()->setRewardVideoSuccess(true);
}

void SDKManager::onBannerSuccess() {
    DataManager* data = DataManager::getInstance();
    data->setBannerSuccess(true);
    // The banner may finish loading after hideBanner has withdrawn the wish. Then only the success
    // flag is kept, and the next showBanner uses it.
    if (data->getBannerVisible()) changeBanner();
}

void SDKManager::onBannerClose() {
    setBannerSpritesVisible(false);
    DataManager* data = DataManager::getInstance();
    data->setBannerVisible(false);
    data->setBannerSuccess(false);
    data->setBannerClose(true);
    lowerMainLayer();
    ButtonLayer::getInstance()->setBannerClose();
}

void SDKManager::onInterstitialCloseComplete() {
    SoundManager::getInstance()->onPlayBgSoundAD();
    // Interstitials share the listener's video callback: complete is passed as true, and the
    // AdvertKind tells the two apart.
    if (advertListener() != nullptr) advertListener()->onRewardVideoClose(true, AdvertKind::Interstitial);
}

void SDKManager::onInterstitialSuccess() {
    DataManager::getInstance()->setInterstitialSuccess(true);
}

void SDKManager::setAppList(const std::string& packages) {
    // The list says what is on the device: it is kept in memory only and never written to the log.
    AppManager::getInstance()->setAppList(DataManager::getStringVector(packages, kAppListSeparator));
}

void SDKManager::setBannerSpritesVisible(bool visible) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    // The sprites are looked up by name on each call instead of being held as pointers, so a
    // change of running scene leaves nothing stale, and a scene without them is passed over.
    for (const char* name : {kBannerBackdropName, kAdsImageName}) {
        if (engine::Node* sprite = scene->getChildByName(name)) sprite->setVisible(visible);
    }
}
