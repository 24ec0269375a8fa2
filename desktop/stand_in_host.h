#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/host_overlay.h"
#include "engine/base/ref_ptr.h"
#include "game/host/host_helper.h"

namespace desktop {

/// How the stand-in host behaves, from the desktop program's options.
struct StandInHostSettings {
    /// Host methods the stand-in lacks, so that the game's "method missing" paths can be played.
    std::set<std::string> missingMethods;
    /// Advertisements never load.
    bool noAds = false;
    /// The banner height the host reports and draws, in window pixels.
    int bannerHeightPixels = 100;
    /// The packages the host reports as installed.
    std::vector<std::string> installedPackages;
    /// Photos and e-mails are written below this folder.
    std::string dataDir;
    /// The device locale, as the environment's LANG gives it ("de_DE.UTF-8").
    std::string locale;
};

/// The host app on a desktop: every method of the host's helper class, doing what a player expects. The
/// banner loads after a short delay and is drawn as a strip along the bottom; the interstitial and the
/// rewarded video are short full-window overlays with buttons that then call the game's callbacks; the splash
/// is a brief overlay; store, rating and exit requests are logged (exit also ends the program); the language
/// comes from the locale; photos are written under the data folder's "photos" and e-mails as RFC 5322
/// messages (.eml files) with the photo attached under its "outbox". Runs on the engine's main thread and
/// virtual clock.
class StandInHost final : public HostHelper {
public:
    /// Told of every call the host takes: the method and its first argument ("" without one).
    using CallObserver = std::function<void(const std::string& method, const std::string& argument)>;

    explicit StandInHost(StandInHostSettings settings);
    ~StandInHost() override;

    std::optional<std::string> callStaticMethod(const std::string& name, const std::string& signature,
                                                const std::vector<std::string>& arguments) override;

    /// What the host does as the app starts: reports the installed packages.
    void start();
    void setCallObserver(CallObserver observer) { callObserver_ = std::move(observer); }
    /// Called when the game asks the host to leave the app.
    void setExitHandler(std::function<void()> handler) { exitHandler_ = std::move(handler); }

    /// The LANGUAGE_TYPE of a locale ("pt_BR.UTF-8" is Portuguese); English for one the game has no language
    /// for.
    static int languageForLocale(const std::string& locale);

    /// Whether the banner strip shows now.
    bool isBannerShown() const;
    /// The name of the full-window overlay showing ("host_interstitial", "host_reward_video",
    /// "host_splash"); "" when none shows.
    std::string getOverlayName() const;
    /// The file the last getSDPictures named; "" before.
    const std::string& getLastPhotoPath() const { return lastPhotoPath_; }
    /// The e-mail files written so far, oldest first.
    const std::vector<std::string>& getMailPaths() const { return mailPaths_; }

    /// Seconds a banner, an interstitial and a rewarded video take to load.
    static constexpr double kBannerLoadSeconds = 1.0;
    static constexpr double kInterstitialLoadSeconds = 2.0;
    static constexpr double kRewardVideoLoadSeconds = 3.0;
    /// Seconds an interstitial shows before it closes by itself.
    static constexpr double kInterstitialSeconds = 3.0;
    /// Seconds a rewarded video plays before its reward is earned, and then shows before it closes by itself.
    static constexpr double kRewardVideoSeconds = 3.0;
    static constexpr double kRewardLingerSeconds = 2.0;
    /// Seconds the splash shows.
    static constexpr double kSplashSeconds = 1.5;

    static constexpr const char* kInterstitialPanel = "host_interstitial";
    static constexpr const char* kRewardVideoPanel = "host_reward_video";
    static constexpr const char* kSplashPanel = "host_splash";
    static constexpr const char* kPhotoFolder = "photos";
    static constexpr const char* kOutboxFolder = "outbox";

private:
    using Handler = std::string (StandInHost::*)(const std::vector<std::string>& arguments);

    enum class Loading { Unloaded, Loading, Loaded };

    static const std::map<std::string, Handler>& handlers();

    std::string showBanner(const std::vector<std::string>& arguments);
    std::string hideBanner(const std::vector<std::string>& arguments);
    std::string getBannerHeight(const std::vector<std::string>& arguments);
    std::string setBannerY(const std::vector<std::string>& arguments);
    std::string showInterstitial(const std::vector<std::string>& arguments);
    std::string showSplash(const std::vector<std::string>& arguments);
    std::string showRewardVideo(const std::vector<std::string>& arguments);
    std::string onExit(const std::vector<std::string>& arguments);
    std::string showCommon(const std::vector<std::string>& arguments);
    std::string onCommon(const std::vector<std::string>& arguments);
    std::string onMore(const std::vector<std::string>& arguments);
    std::string getLanguage(const std::vector<std::string>& arguments);
    std::string onApp(const std::vector<std::string>& arguments);
    std::string onDownApp(const std::vector<std::string>& arguments);
    std::string onAllInit(const std::vector<std::string>& arguments);
    std::string getSDPictures(const std::vector<std::string>& arguments);
    std::string savePrintScreen(const std::vector<std::string>& arguments);
    std::string sendEmailPrintScreen(const std::vector<std::string>& arguments);

    void after(double seconds, const std::string& key, std::function<void()> work);
    void cancel(const std::string& key);
    void loadBanner();
    void updateBanner();
    void closeBannerByPlayer();
    void loadInterstitial();
    void closeInterstitial();
    void loadRewardVideo();
    void earnReward();
    void closeRewardVideo(bool complete);
    bool showPanel(const std::string& name, const std::string& title, const std::string& text,
                   std::vector<HostOverlay::Button> buttons);
    void closePanel(const std::string& name);
    std::string nextFreePath(const std::string& folder, const std::string& stem,
                             const std::string& extension) const;

    StandInHostSettings settings_;
    engine::RefPtr<HostOverlay> overlay_;
    /// Owns the stand-in's timers; never on the scene, so they tick whatever the game shows.
    engine::RefPtr<engine::Node> clock_;
    CallObserver callObserver_;
    std::function<void()> exitHandler_;
    Loading banner_ = Loading::Unloaded;
    bool bannerWanted_ = false;
    Loading interstitial_ = Loading::Unloaded;
    Loading rewardVideo_ = Loading::Unloaded;
    std::string lastPhotoPath_;
    std::vector<std::string> mailPaths_;
};

}  // namespace desktop
