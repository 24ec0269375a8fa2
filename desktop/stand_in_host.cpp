/*
 * Plays the host app's part for the game on a desktop. A call arrives by method name and
 * signature, is checked, and goes through a table of member functions to a handler that answers
 * with a string. Work that takes time runs on named scheduler timers, and its outcome goes back
 * through HostCallbacks. The banner, the interstitial and the rewarded video each keep their own
 * loading state, while the full-window panels share one overlay and therefore exclude one another.
 * The photo handlers share the path that getSDPictures last handed out, so that call has to come
 * before saving or mailing.
 */
#include "desktop/stand_in_host.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/app/director.h"
#include "engine/app/scheduler.h"
#include "engine/base/log.h"
#include "engine/io/base64.h"
#include "engine/io/whole_file_writer.h"
#include "game/framework/language_manager.h"
#include "game/host/host_callbacks.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLog = "HOST";
constexpr const char* kBannerText = "Advertisement - stand-in banner";
constexpr const char* kMailBoundary = "brimlowe-photo";
constexpr const char* kCrLf = "\r\n";
// MIME allows at most 76 characters in a line of base64, not counting the line break.
constexpr std::size_t kBase64LineLength = 76;

// Codes are held in lower case, because languageForLocale lowers the locale's letters before
// comparing.
struct LocaleLanguage {
    const char* code;
    int language;
};

// The language part of a locale ("pt" of "pt_BR.UTF-8"); "in" is the old code for Indonesian.
constexpr LocaleLanguage kLocaleLanguages[] = {
    {"zh", LANGUAGE_CHINESE},    {"en", LANGUAGE_ENGLISH},    {"ar", LANGUAGE_ARABIC},
    {"pt", LANGUAGE_PORTUGUESE}, {"es", LANGUAGE_SPANISH},    {"vi", LANGUAGE_VIETNAMESE},
    {"id", LANGUAGE_INDONESIAN}, {"in", LANGUAGE_INDONESIAN}, {"ru", LANGUAGE_RUSSIAN},
    {"fr", LANGUAGE_FRENCH},     {"ko", LANGUAGE_KOREAN},     {"ja", LANGUAGE_JAPANESE},
    {"th", LANGUAGE_THAI},       {"de", LANGUAGE_GERMAN},
};

// An unknown name gives nullopt, which compares unequal to every signature, so callStaticMethod
// refuses it by the same test as a wrong signature.
std::optional<std::string> signatureOf(const std::string& name) {
    for (const HostMethod& method : kHostMethods) {
        if (method.name == name) return std::string(method.signature);
    }
    return std::nullopt;
}

// How many arguments a call must bring: one for the signature that takes text, none for any other.
std::size_t textArgumentsOf(const std::string& signature) {
    return signature == kHostTakesTextSignature ? 1 : 0;
}

// nullopt means the file could not be opened; a file that opens but is empty gives an empty
// vector, and so would still be attached to a mail.
std::optional<std::vector<unsigned char>> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The date of a message as RFC 5322 writes it, in UTC, whatever the program's locale.
std::string mailDate(std::time_t now) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[40];
    // The names come from the tables above because strftime would take them from the locale. Time
    // 0 gives "Thu, 01 Jan 1970 00:00:00 +0000", 31 characters, which fits the buffer.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// Builds the whole message in memory, so that the caller can hand it over in a single write. The
// boundary is declared in the header, stands after "--" before each part, and has a further "--"
// behind it at the end of the message. Without a photo the text is the only part.
std::string mailWithPhoto(const std::string& mailPath, const std::string& photoPath,
                          const std::optional<std::vector<unsigned char>>& photo) {
    // The clock is read once, so the Date line and the Message-ID carry the same moment.
    const std::time_t now = std::time(nullptr);
    std::ostringstream mail;
    mail << "From: Brimlowe <brimlowe@localhost>" << kCrLf << "Date: " << mailDate(now) << kCrLf
         << "Message-ID: <" << fs::path(mailPath).stem().string() << "." << now << "@brimlowe.localhost>"
         << kCrLf << "Subject: A photo from the Brimlowe salon" << kCrLf << "MIME-Version: 1.0" << kCrLf
         << "Content-Type: multipart/mixed; boundary=\"" << kMailBoundary << "\"" << kCrLf << kCrLf << "--"
         << kMailBoundary << kCrLf << "Content-Type: text/plain; charset=utf-8" << kCrLf << kCrLf
         << "Look at the hairstyle I made in the salon!" << kCrLf;
    if (photo) {
        const std::string file = fs::path(photoPath).filename().string();
        const std::string encoded = engine::Base64::encode(*photo);
        mail << "--" << kMailBoundary << kCrLf << "Content-Type: image/png; name=\"" << file << "\"" << kCrLf
             << "Content-Disposition: attachment; filename=\"" << file << "\"" << kCrLf
             << "Content-Transfer-Encoding: base64" << kCrLf << kCrLf;
        // 100 encoded characters become one line of 76 and one of 24; substr stops at the end of
        // the text by itself.
        for (std::size_t at = 0; at < encoded.size(); at += kBase64LineLength) {
            mail << encoded.substr(at, kBase64LineLength) << kCrLf;
        }
    }
    mail << "--" << kMailBoundary << "--" << kCrLf;
    return mail.str();
}

}  // namespace

StandInHost::StandInHost(StandInHostSettings settings)
    : settings_(std::move(settings)), overlay_(HostOverlay::create()), clock_(engine::Node::create()) {}

StandInHost::~StandInHost() {
    // The timers hold this object's pointer, so they have to be gone before it is; otherwise a
    // pending load would call into a destroyed host.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(clock_.get());
    // The overlay's buttons hold the same pointer, and a scene may still be showing them.
    overlay_->removeFromParent();
}

// Built once, at the first accepted call. callStaticMethod looks names up with at(), which throws
// for a missing one, so every name in kHostMethods needs an entry here.
const std::map<std::string, StandInHost::Handler>& StandInHost::handlers() {
    static const std::map<std::string, Handler> table = {
        {"showBanner", &StandInHost::showBanner},
        {"hideBanner", &StandInHost::hideBanner},
        {"getBannerHeight", &StandInHost::getBannerHeight},
        {"setBannerY", &StandInHost::setBannerY},
        {"showInterstitial", &StandInHost::showInterstitial},
        {"showSplash", &StandInHost::showSplash},
        {"showRewardVideo", &StandInHost::showRewardVideo},
        {"onExit", &StandInHost::onExit},
        {"showCommon", &StandInHost::showCommon},
        {"onCommon", &StandInHost::onCommon},
        {"onMore", &StandInHost::onMore},
        {"getLanguage", &StandInHost::getLanguage},
        {"onApp", &StandInHost::onApp},
        {"onDownApp", &StandInHost::onDownApp},
        {"onAllInit", &StandInHost::onAllInit},
        {"getSDPictures", &StandInHost::getSDPictures},
        {"savePrintScreen", &StandInHost::savePrintScreen},
        {"sendEmailPrintScreen", &StandInHost::sendEmailPrintScreen},
    };
    return table;
}

// nullopt tells the caller that the method was not found or was called wrongly. A handler with
// nothing to report returns "" instead, so the two cases stay apart.
std::optional<std::string> StandInHost::callStaticMethod(const std::string& name,
                                                         const std::string& signature,
                                                         const std::vector<std::string>& arguments) {
    // Like a JNI lookup: a method is found only by its exact name and signature.
    if (settings_.missingMethods.count(name) != 0 || signatureOf(name) != signature) return std::nullopt;
    if (arguments.size() != textArgumentsOf(signature)) {
        engine::Log::error(kLog, name + ": called with " + std::to_string(arguments.size()) + " arguments");
        return std::nullopt;
    }
    // The observer hears of a call before its handler runs, hence before any callback the handler
    // makes. Refused calls have already returned and are not reported.
    if (callObserver_) callObserver_(name, arguments.empty() ? "" : arguments.front());
    return (this->*handlers().at(name))(arguments);
}

// Joins the names with commas and no spaces: "a" and "b" are reported as "a,b", and an empty list
// as "".
void StandInHost::start() {
    std::string joined;
    for (const std::string& package : settings_.installedPackages)
        joined += (joined.empty() ? "" : ",") + package;
    HostCallbacks::setAppList(joined);
}

// Takes the leading letters only, so "pt_BR.UTF-8" is looked up as "pt". The whole code has to
// match an entry; "C" and an empty locale match none and give English.
int StandInHost::languageForLocale(const std::string& locale) {
    std::string code;
    for (const char c : locale) {
        // The cast matters: isalpha and tolower are undefined for negative values, which a plain
        // char can hold for bytes outside ASCII.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const LocaleLanguage& entry : kLocaleLanguages) {
        if (code == entry.code) return entry.language;
    }
    return LANGUAGE_ENGLISH;
}

bool StandInHost::isBannerShown() const {
    return overlay_->isBannerShown();
}

std::string StandInHost::getOverlayName() const {
    return overlay_->getPanelName();
}

// Timers ----------------------------------------------------------------------------------------------------

void StandInHost::after(double seconds, const std::string& key, std::function<void()> work) {
    // The key together with clock_ identifies the timer, which is how cancel finds it again. The
    // elapsed time the scheduler passes in is not needed and is dropped.
    engine::Director::getInstance()->getScheduler()->schedule([work = std::move(work)](double) { work(); },
                                                              clock_.get(), 0, 0, seconds, false, key);
}

// Closing code calls this without knowing whether the timer is still pending, as closeRewardVideo
// does with both of its keys.
void StandInHost::cancel(const std::string& key) {
    engine::Director::getInstance()->getScheduler()->unschedule(key, clock_.get());
}

// The banner
// --------------------------------------------------------------------------------------------------

std::string StandInHost::showBanner(const std::vector<std::string>&) {
    // The wish is kept even while nothing is loaded; the load's end calls updateBanner, which acts
    // on it. A second request during loading starts no second timer, since the state is then no
    // longer Unloaded.
    bannerWanted_ = true;
    if (banner_ == Loading::Unloaded) loadBanner();
    updateBanner();
    return "";
}

std::string StandInHost::hideBanner(const std::vector<std::string>&) {
    // The banner stays loaded while hidden, so the next showBanner can draw it without another
    // load.
    bannerWanted_ = false;
    updateBanner();
    return "";
}

std::string StandInHost::getBannerHeight(const std::vector<std::string>&) {
    return std::to_string(settings_.bannerHeightPixels);
}

std::string StandInHost::setBannerY(const std::vector<std::string>& arguments) {
    // The inset is only logged; the strip is not moved. front() relies on this method being listed
    // with the text signature, which makes callStaticMethod insist on one argument.
    engine::Log::info(kLog, "the banner keeps below a top inset of " + arguments.front() + " pixels");
    return "";
}

void StandInHost::loadBanner() {
    // The state stays Unloaded here, so later requests come back to this line and the banner never
    // shows.
    if (settings_.noAds) return;
    banner_ = Loading::Loading;
    after(kBannerLoadSeconds, "banner.load", [this] {
        banner_ = Loading::Loaded;
        // The strip is brought up to date before the game is told. If the game hid the banner
        // during the load, nothing is drawn, yet the success is still reported.
        updateBanner();
        HostCallbacks::onBannerSuccess();
    });
}

// The one place that matches the strip to the wish and the loading state, so it can be called
// after any change to either. A strip already showing is left alone, and without a scene to attach
// to nothing is drawn until a later call.
void StandInHost::updateBanner() {
    const bool show = bannerWanted_ && banner_ == Loading::Loaded;
    if (!show) {
        overlay_->hideBanner();
    } else if (!overlay_->isBannerShown() && overlay_->attachToRunningScene()) {
        overlay_->showBanner(static_cast<float>(settings_.bannerHeightPixels), kBannerText,
                             {"close", "x", [this] { closeBannerByPlayer(); }});
    }
}

// Closing the banner drops it; the next request loads a new one.
void StandInHost::closeBannerByPlayer() {
    banner_ = Loading::Unloaded;
    bannerWanted_ = false;
    updateBanner();
    engine::Log::info(kLog, "the player closed the banner");
    HostCallbacks::onBannerClose();
}

// Full-window advertisements --------------------------------------------------------------------------------

std::string StandInHost::onAllInit(const std::vector<std::string>&) {
    engine::Log::info(kLog, "services started");
    // Without advertisements the game is told there is no network, and no load begins.
    if (settings_.noAds) {
        HostCallbacks::noNetwork();
        return "";
    }
    HostCallbacks::isNetwork();
    loadInterstitial();
    loadRewardVideo();
    return "";
}

void StandInHost::loadInterstitial() {
    // Lets a load start only from Unloaded: a repeated onAllInit neither doubles a running timer
    // nor discards an advertisement that is ready.
    if (settings_.noAds || interstitial_ != Loading::Unloaded) return;
    interstitial_ = Loading::Loading;
    after(kInterstitialLoadSeconds, "interstitial.load", [this] {
        interstitial_ = Loading::Loaded;
        HostCallbacks::onInterstitialSuccess();
    });
}

std::string StandInHost::showInterstitial(const std::vector<std::string>&) {
    // A refused interstitial sends no callback, unlike a refused rewarded video, which reports a
    // close.
    if (interstitial_ != Loading::Loaded) {
        engine::Log::info(kLog, "no interstitial loaded; none shows");
        return "";
    }
    // The state changes only after the panel is up, so an interstitial refused because another
    // panel shows stays loaded for a later request.
    if (!showPanel(kInterstitialPanel, "Advertisement", "An interstitial of the stand-in host",
                   {{"close", "Close", [this] { closeInterstitial(); }}})) {
        return "";
    }
    interstitial_ = Loading::Unloaded;
    after(kInterstitialSeconds, "interstitial.show", [this] { closeInterstitial(); });
    return "";
}

// Reached from the button or from the timer, whichever comes first. Cancelling the timer keeps a
// close by button from being followed by a second close and a second callback.
void StandInHost::closeInterstitial() {
    cancel("interstitial.show");
    closePanel(kInterstitialPanel);
    // The game is told before the next load starts, so asking for another interstitial from within
    // this callback finds none loaded.
    HostCallbacks::onInterstitialCloseComplete();
    loadInterstitial();
}

void StandInHost::loadRewardVideo() {
    // Same guard as for the interstitial: closeRewardVideo and onAllInit both come here, and only
    // an Unloaded video starts a timer.
    if (settings_.noAds || rewardVideo_ != Loading::Unloaded) return;
    rewardVideo_ = Loading::Loading;
    after(kRewardVideoLoadSeconds, "reward.load", [this] {
        rewardVideo_ = Loading::Loaded;
        HostCallbacks::onRewardVideoSuccess();
    });
}

std::string StandInHost::showRewardVideo(const std::vector<std::string>&) {
    // A video that cannot play still ends, so that the game brings its music back.
    if (rewardVideo_ != Loading::Loaded ||
        !showPanel(kRewardVideoPanel, "Rewarded video", "The reward comes when the video ends",
                   {{"skip", "Skip", [this] { closeRewardVideo(false); }},
                    {"close", "Close", [this] { closeRewardVideo(true); }}})) {
        // Reached when no video is loaded and also when the panel was refused; in the second case
        // the video stays loaded.
        engine::Log::info(kLog, "no rewarded video to play");
        HostCallbacks::onRewardVideoClose();
        return "";
    }
    // The panel is made with both buttons, but only one is offered at a time: "skip" while the
    // video plays, "close" once the reward is earned.
    overlay_->setPanelButtonVisible("close", false);
    rewardVideo_ = Loading::Unloaded;
    after(kRewardVideoSeconds, "reward.play", [this] { earnReward(); });
    return "";
}

// Swaps the buttons and gives the player time to close the panel. Left alone, a video plays for 3
// seconds, lingers for 2 and closes by itself after 5, with the reward.
void StandInHost::earnReward() {
    overlay_->setPanelText("Reward earned");
    overlay_->setPanelButtonVisible("skip", false);
    overlay_->setPanelButtonVisible("close", true);
    after(kRewardLingerSeconds, "reward.linger", [this] { closeRewardVideo(true); });
}

// Ends the video for the skip button, the close button and the linger timer; complete decides
// whether the game hears of a finished video or merely of a closed one. Both timers are cancelled
// because a skip comes while "reward.play" is pending and a close while "reward.linger" is. A play
// timer left behind would change the text and buttons of whatever panel showed by then.
void StandInHost::closeRewardVideo(bool complete) {
    cancel("reward.play");
    cancel("reward.linger");
    closePanel(kRewardVideoPanel);
    if (complete) {
        HostCallbacks::onRewardVideoCloseComplete();
    } else {
        HostCallbacks::onRewardVideoClose();
    }
    loadRewardVideo();
}

std::string StandInHost::showSplash(const std::vector<std::string>&) {
    if (settings_.noAds) return "";
    // The splash has no buttons, so this timer is what takes it down; it is started only if the
    // panel really came up. The game gets no callback for it.
    if (showPanel(kSplashPanel, "Brimlowe", "Splash advertisement of the stand-in host", {})) {
        after(kSplashSeconds, "splash", [this] { closePanel(kSplashPanel); });
    }
    return "";
}

bool StandInHost::showPanel(const std::string& name, const std::string& title, const std::string& text,
                            std::vector<HostOverlay::Button> buttons) {
    // One panel at a time: a second is refused, not queued. Callers start their timers and change
    // their state only when this method returns true.
    if (overlay_->isPanelShown()) {
        engine::Log::info(kLog, name + ": " + overlay_->getPanelName() + " still shows");
        return false;
    }
    if (!overlay_->attachToRunningScene()) {
        engine::Log::warning(kLog, name + ": no scene to show it on");
        return false;
    }
    overlay_->showPanel(name, title, text, std::move(buttons));
    return true;
}

void StandInHost::closePanel(const std::string& name) {
    // The name check makes a close meant for one panel leave a different one standing.
    if (overlay_->getPanelName() == name) overlay_->closePanel();
}

// Pages and leaving -----------------------------------------------------------------------------------------

std::string StandInHost::onExit(const std::vector<std::string>&) {
    engine::Log::info(kLog, "the game leaves the app");
    // The host only passes the request on. Without a handler the call is just logged, since
    // calling an empty std::function would throw.
    if (exitHandler_) exitHandler_();
    return "";
}

std::string StandInHost::showCommon(const std::vector<std::string>&) {
    engine::Log::info(kLog, "the common button was pressed");
    return "";
}

std::string StandInHost::onCommon(const std::vector<std::string>&) {
    engine::Log::info(kLog, "opens the game's rating page");
    return "";
}

std::string StandInHost::onMore(const std::vector<std::string>&) {
    engine::Log::info(kLog, "opens the maker's page of more apps");
    return "";
}

std::string StandInHost::onApp(const std::vector<std::string>& arguments) {
    engine::Log::info(kLog, "opens the store page " + arguments.front());
    return "";
}

std::string StandInHost::onDownApp(const std::vector<std::string>& arguments) {
    engine::Log::info(kLog, "opens the store page to download " + arguments.front());
    return "";
}

std::string StandInHost::getLanguage(const std::vector<std::string>&) {
    // The language number travels as decimal text, because every handler answers with a string.
    return std::to_string(languageForLocale(settings_.locale));
}

// Photos ----------------------------------------------------------------------------------------------------

std::string StandInHost::nextFreePath(const std::string& folder, const std::string& stem,
                                      const std::string& extension) const {
    // Counts from 1 on every call and takes the first unused name: with photo_001.png and
    // photo_002.png present the answer is photo_003.png. A deleted file's number is therefore used
    // again. Three digits are a minimum width, so 1000 is written in full.
    for (int number = 1;; ++number) {
        // Stem and number together must fit in 31 characters, as snprintf cuts off what is longer;
        // the stems used here, "photo_" and "mail_", leave ample room.
        char name[32];
        std::snprintf(name, sizeof name, "%s%03d", stem.c_str(), number);
        const fs::path path = fs::path(folder) / (name + extension);
        std::error_code error;
        // An absolute path stays right even if the working directory changes before the file is
        // written or read.
        if (!fs::exists(path, error)) return fs::absolute(path, error).string();
    }
}

std::string StandInHost::getSDPictures(const std::vector<std::string>&) {
    const fs::path folder = fs::path(settings_.dataDir) / kPhotoFolder;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        engine::Log::warning(kLog, "getSDPictures: cannot make " + folder.string() + ": " + error.message());
        return "";
    }
    // Only the name is chosen here; no file is created. Two calls with no photo written between
    // them therefore return the same path. The path is remembered for savePrintScreen and
    // sendEmailPrintScreen, and for getLastPhotoPath.
    lastPhotoPath_ = nextFreePath(folder.string(), "photo_", ".png");
    return lastPhotoPath_;
}

std::string StandInHost::savePrintScreen(const std::vector<std::string>&) {
    std::error_code error;
    // The photo already lies in the photo folder, so saving comes down to checking that a path was
    // handed out and that a file now exists there.
    if (lastPhotoPath_.empty() || !fs::exists(lastPhotoPath_, error)) {
        engine::Log::warning(kLog, "savePrintScreen: no photo was written to save");
        return "";
    }
    engine::Log::info(kLog, "photo saved to the album: " + lastPhotoPath_);
    return "";
}

std::string StandInHost::sendEmailPrintScreen(const std::vector<std::string>&) {
    const fs::path folder = fs::path(settings_.dataDir) / kOutboxFolder;
    std::error_code error;
    fs::create_directories(folder, error);
    const std::string path = nextFreePath(folder.string(), "mail_", ".eml");
    // The game may have asked for a path without ever writing a photo to it; readBytes then gives
    // nullopt, and the mail goes out with its text alone, just as when no path was asked for.
    const auto photo = lastPhotoPath_.empty() ? std::nullopt : readBytes(lastPhotoPath_);
    if (!photo)
        engine::Log::warning(kLog, "sendEmailPrintScreen: no photo was written; the e-mail goes without one");
    // Written whole or not at all: a full disk never leaves a message without its end.
    std::string fault;
    if (!engine::WholeFileWriter::write(path, mailWithPhoto(path, lastPhotoPath_, photo), &fault)) {
        engine::Log::warning(kLog, "sendEmailPrintScreen: cannot write " + path + " (" + fault +
                                       "); no part of it is left and nothing is sent");
        return "";
    }
    // Recorded only after the write succeeded, so getMailPaths never lists a message that failed.
    mailPaths_.push_back(path);
    engine::Log::info(kLog, "e-mail written to " + path);
    return "";
}

}  // namespace desktop
