#pragma once

#include <optional>
#include <string>

#include "game/framework/advert_listener.h"
#include "game/framework/screen_manager.h"

namespace engine {
class Scene;
}

/// The game's calls to the host app (advertising, store pages, exit, language, service start-up) and what
/// the host's callbacks change: the banner sprites, the main layer's lift and the play data's flags.
/// Everything runs on the engine's main thread; the host's callbacks reach it once listenToHost() ran.
class SDKManager final {
public:
    SDKManager() = delete;

    /// Wants the banner on this screen and asks the host for it; nothing below screen 5 or while the player's
    /// close keeps it away. A banner already loaded shows at once.
    static void showBanner();
    /// Shows the banner sprites and lifts the main layer by the banner height.
    static void changeBanner();
    /// Hides the banner sprites, marks the banner unwanted, lowers the main layer and tells the host.
    static void hideBanner();
    /// The banner height in window pixels: the host's answer plus 15, or 15 alone when the host lacks the
    /// method or answers no height that fits the window.
    static float getBannerHeight();
    /// Tells the host the window's top inset, in whole window pixels.
    static void setBannerY();
    /// Asks the host for an interstitial, at most once per 10 s.
    static void showInterstial();
    /// Asks the host for the splash advertisement.
    static void showSplash();
    /// Asks the host to play a rewarded video, which is then no longer ready; the music is muted only when
    /// the host took the request.
    static void showRewardVideo();
    /// Asks the host to leave the app.
    static void onExit();
    /// Tells the host about the common button.
    static void showCommon();
    /// Asks the host to open the game's rating page.
    static void onCommon();
    /// Asks the host for its more-apps page.
    static void onMore();
    /// The device language the host reports, read as a number; nothing when the host lacks the method.
    static std::optional<int> getLanguage();
    /// Asks the host to open a promoted app's store link: to download it when `flag` and the game's own
    /// recommendation say so. Links that are not store links are refused.
    static void onApp(const std::string& link, bool flag);
    /// Asks the host to start its services.
    static void onAllInit();
    /// Whether a rewarded video is ready, as the advertisement listener keeps it; false without one.
    static bool isRewardVideoLoader();
    /// Installs the part of the game told of advertisement closes (kept by its owner); null removes it.
    static void setAdvertListener(AdvertListener* listener);
    /// Adds the two banner sprites, hidden, above everything on the scene: the backdrop stretched over the
    /// banner's strip and the advertisement picture above it.
    static void addBannerSprites(engine::Scene* scene);
    /// Stretches the banner backdrop over the bottom strip of the window up to the banner height (window
    /// pixels) and puts the advertisement image's top edge on it, so that both agree with the lift of the
    /// main layer; nothing when the running scene or the sprites are missing.
    static void placeBannerSprites(float bannerHeightPixels);

    // What the host's callbacks do, on the main thread ------------------------------------------------------

    /// Has each of the host's callbacks do its work below.
    static void listenToHost();

    /// A rewarded video closed, with (`complete`) or without its reward: the music comes back and the
    /// advertisement listener hears of it.
    static void onRewardVideoClose(bool complete);
    /// A rewarded video is ready: the advertisement listener keeps the flag.
    static void onRewardVideoSuccess();
    /// A banner is loaded: shown at once while the screen wants it.
    static void onBannerSuccess();
    /// The player closed the banner: hidden, and kept away for 120 s.
    static void onBannerClose();
    /// An interstitial closed: the music comes back and the advertisement listener hears of it.
    static void onInterstitialCloseComplete();
    /// An interstitial is ready.
    static void onInterstitialSuccess();
    /// Stores the installed packages the host reported, joined by ",".
    static void setAppList(const std::string& packages);

    /// Lowest screen that shows the banner.
    static constexpr int kFirstBannerScreen = SCENE_CHOOSE_CUSTOMER;
    /// Pixels added to the host's banner height (and the whole height when the host gives none).
    static constexpr float kBannerMarginPixels = 15;
    /// Largest host banner height taken, as a share of the window height.
    static constexpr float kMaxBannerWindowShare = 0.25f;
    /// Names and pictures of the two banner sprites.
    static constexpr const char* kBannerBackdropName = "banner_bg";
    static constexpr const char* kBannerBackdropPicture = "hei.png";
    static constexpr const char* kAdsImageName = "__ads";
    static constexpr const char* kAdsImagePicture = "ads.png";
    /// The backdrop picture is this many pixels a side, so a scale of length / kBackdropPicturePixels
    /// stretches it to that length.
    static constexpr float kBackdropPicturePixels = 10;

private:
    static void setBannerSpritesVisible(bool visible);
    /// Puts the main layer back on the window's bottom with no strip kept for the banner.
    static void lowerMainLayer();
};
