#include "desktop/stand_in_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "desktop/desktop_options.h"
#include "desktop/host_script_command.h"
#include "desktop/node_path.h"
#include "desktop/script_driver.h"
#include "engine/audio/audio_call.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/io/base64.h"
#include "engine/render/image.h"
#include "game/framework/data_manager.h"
#include "game/framework/language_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/framework/sound_manager.h"
#include "game/host/host_callbacks.h"
#include "game/stage/main_layer.h"
#include "game/web/app_manager.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using desktop::StandInHost;
using desktop::StandInHostSettings;

// The game built with the stand-in host installed; the callbacks that reach the game are listed as they
// arrive.
class StandInHostTest : public testing_support::GameTest {
protected:
    // The arrival observer goes in before a host exists, so callbacks fired while start() runs are
    // recorded too, until start() clears the list.
    void SetUp() override {
        GameTest::SetUp();
        HostCallbacks::setArrivalObserver(
            [this](const std::string& name, const std::string&) { arrivals.push_back(name); });
    }
    void TearDown() override {
        // The order matters: the observer captures this fixture and HostHelper holds a plain
        // pointer to the host, so both are detached before the host is destroyed, and the base
        // fixture takes the game down last. A test that never called start() has a null host, for
        // which reset() does nothing.
        HostCallbacks::setArrivalObserver(nullptr);
        HostHelper::setInstance(nullptr);
        host.reset();
        GameTest::TearDown();
    }

    // Builds the game around a host with the given settings and returns that host. The data folder
    // is always replaced by one inside the test's own folder, so photos and mails of one test do
    // not reach another, whatever dataDir the caller passed.
    StandInHost& start(StandInHostSettings settings = {}) {
        settings.dataDir = folder() / "data";
        host = std::make_unique<StandInHost>(std::move(settings));
        // A call is recorded as its method name alone, or as the name, a space and the argument
        // when there is one.
        host->setCallObserver([this](const std::string& method, const std::string& argument) {
            calls.push_back(argument.empty() ? method : method + " " + argument);
        });
        // The host is installed and started before the game is built, so that anything the game
        // asks while it is being built already has this host to answer it.
        HostHelper::setInstance(host.get());
        host->start();
        buildGame();
        step(kFrameSeconds);
        // What passed during start-up is dropped, so a test can compare the whole of either list
        // with just what it caused itself. State that the callbacks left in the game stays, which
        // is how the installed packages can be checked after start().
        arrivals.clear();
        calls.clear();
        return *host;
    }

    // Taps the middle of the node at a script path, as a player would.
    void tapPath(const std::string& path) {
        engine::Node* node = desktop::findNodeByPath(scene(), path);
        ASSERT_NE(node, nullptr) << path;
        // The middle is worked out in the node's own space and then converted, so the position and
        // scale of its parents are taken into account. If the node is not found, the assertion
        // leaves only this helper and the test goes on.
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    bool arrived(const std::string& name) const {
        return std::find(arrivals.begin(), arrivals.end(), name) != arrivals.end();
    }
    // Collects the volumes in the order they were set, so back() is the one now in force. The list
    // is empty when the volume was never touched, and back() must not be called then.
    std::vector<float> musicVolumes() const {
        std::vector<float> volumes;
        for (const engine::AudioCall& call : audio().calls()) {
            if (call.kind == engine::AudioCallKind::Volume) volumes.push_back(call.volume);
        }
        return volumes;
    }

    std::unique_ptr<StandInHost> host;
    std::vector<std::string> arrivals;
    std::vector<std::string> calls;
};

// Advertisements --------------------------------------------------------------------------------------------

TEST_F(StandInHostTest, TheInstalledPackagesReachTheGameAtStart) {
    StandInHostSettings settings;
    settings.installedPackages = {"com.example.puddle", "com.example.kites"};
    start(settings);
    EXPECT_EQ(AppManager::getInstance()->getAppList(), settings.installedPackages);
}

TEST_F(StandInHostTest, StartingTheServicesLoadsAnInterstitialAndARewardedVideo) {
    start();
    SDKManager::onAllInit();
    step(StandInHost::kInterstitialLoadSeconds + kFrameSeconds);
    EXPECT_TRUE(DataManager::getInstance()->getInterstitialSuccess());
    EXPECT_FALSE(arrived("onRewardVideoSuccess"));
    // The steps add up to the rewarded video's loading time plus one frame, since the
    // interstitial's time was already spent above. This needs the video to take longer to load
    // than the interstitial, which the check for no arrival before this step also relies on.
    step(StandInHost::kRewardVideoLoadSeconds - StandInHost::kInterstitialLoadSeconds);
    EXPECT_TRUE(arrived("onRewardVideoSuccess"));
    EXPECT_TRUE(arrived("isNetwork"));
}

TEST_F(StandInHostTest, ARewardedVideoSkippedEarnsNothing) {
    start();
    SDKManager::onAllInit();
    // The video has to be loaded before it is asked for; otherwise the request ends at once, as a
    // later test shows.
    step(StandInHost::kRewardVideoLoadSeconds + kFrameSeconds);
    SDKManager::showRewardVideo();
    EXPECT_EQ(host->getOverlayName(), StandInHost::kRewardVideoPanel);
    EXPECT_EQ(musicVolumes().back(), SoundManager::kMusicVolumeOff);

    tapPath("host_reward_video/skip");
    step(kFrameSeconds);
    EXPECT_EQ(host->getOverlayName(), "");
    // The two close callbacks exclude each other: this one means no reward, and
    // onRewardVideoCloseComplete means the video was earned.
    EXPECT_TRUE(arrived("onRewardVideoClose"));
    EXPECT_FALSE(arrived("onRewardVideoCloseComplete"));
    EXPECT_EQ(musicVolumes().back(), SoundManager::kMusicVolumeOn);
}

TEST_F(StandInHostTest, ARewardedVideoWatchedToItsEndEarnsTheReward) {
    start();
    SDKManager::onAllInit();
    step(StandInHost::kRewardVideoLoadSeconds + kFrameSeconds);
    SDKManager::showRewardVideo();
    // The two buttons take turns: close stays hidden while the video runs, and skip is hidden once
    // it has run its full length, so a player cannot claim the reward early or lose it late.
    EXPECT_FALSE(desktop::isShownOnScreen(desktop::findNodeByPath(scene(), "host_reward_video/close")));
    step(StandInHost::kRewardVideoSeconds);
    EXPECT_FALSE(desktop::isShownOnScreen(desktop::findNodeByPath(scene(), "host_reward_video/skip")));

    tapPath("host_reward_video/close");
    step(kFrameSeconds);
    EXPECT_TRUE(arrived("onRewardVideoCloseComplete"));
    EXPECT_FALSE(arrived("onRewardVideoClose"));
    EXPECT_EQ(musicVolumes().back(), SoundManager::kMusicVolumeOn);

    // The list still holds the success callback of the first video, so it is cleared to make the
    // check below see only the second one.
    arrivals.clear();
    step(StandInHost::kRewardVideoLoadSeconds);
    EXPECT_TRUE(arrived("onRewardVideoSuccess")) << "the next video loads";
}

TEST_F(StandInHostTest, ARewardedVideoThatIsNotLoadedEndsAtOnceSoTheMusicComesBack) {
    start();
    // The services were never started here, so no video is loaded. The close callback must come
    // all the same, because it is what brings the music back.
    SDKManager::showRewardVideo();
    step(kFrameSeconds);
    EXPECT_EQ(host->getOverlayName(), "");
    EXPECT_TRUE(arrived("onRewardVideoClose"));
    EXPECT_EQ(musicVolumes().back(), SoundManager::kMusicVolumeOn);
}

TEST_F(StandInHostTest, AnInterstitialClosesByItselfAndTheNextOneLoads) {
    start();
    SDKManager::onAllInit();
    step(StandInHost::kInterstitialLoadSeconds + kFrameSeconds);
    SDKManager::showInterstial();
    EXPECT_EQ(host->getOverlayName(), StandInHost::kInterstitialPanel);

    // Nothing is tapped; the overlay's own time runs out. The next loading time counts from that
    // closing, so the step after it needs no request from the game.
    step(StandInHost::kInterstitialSeconds + kFrameSeconds);
    EXPECT_EQ(host->getOverlayName(), "");
    EXPECT_TRUE(arrived("onInterstitialCloseComplete"));
    step(StandInHost::kInterstitialLoadSeconds);
    EXPECT_TRUE(DataManager::getInstance()->getInterstitialSuccess());
}

TEST_F(StandInHostTest, TheOverlayTakesEveryTouchBeforeTheGame) {
    start();
    SDKManager::onAllInit();
    step(StandInHost::kInterstitialLoadSeconds + kFrameSeconds);
    SDKManager::showInterstial();
    int gameTouches = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Counts the touches the overlay lets past. The listener claims each one, so a count of zero
    // means the touch was taken before it reached priority -100.
    listener->onTouchBegan = [&gameTouches](engine::Touch*, engine::Event*) {
        ++gameTouches;
        return true;
    };
    dispatcher()->addEventListenerWithFixedPriority(listener, -100);
    tap(engine::Vec2(10, 10));
    EXPECT_EQ(gameTouches, 0);
    // The overlay must take this tap as well: the count ends at 1, which is the last tap alone,
    // out of three made. The overlay is gone as soon as the tap is handled, without stepping a
    // frame.
    tapPath("host_interstitial/close");
    EXPECT_EQ(host->getOverlayName(), "");
    tap(engine::Vec2(10, 10));
    EXPECT_EQ(gameTouches, 1);
}

TEST_F(StandInHostTest, TheBannerLoadsShowsAndCanBeClosedByThePlayer) {
    StandInHostSettings settings;
    settings.bannerHeightPixels = 80;
    start(settings);
    ScreenManager::getInstance()->currentScene = SCENE_CHOOSE_CUSTOMER;
    SDKManager::showBanner();
    EXPECT_FALSE(host->isBannerShown());
    step(StandInHost::kBannerLoadSeconds + kFrameSeconds);
    EXPECT_TRUE(host->isBannerShown());
    // The game's layer is lifted clear of the banner: 95 is the 80 pixels configured above and 15
    // more. Closing the banner must bring the layer back to 0.
    EXPECT_FLOAT_EQ(MainLayer::getInstance()->getPositionY(), 95);

    tapPath("host_banner/close");
    step(kFrameSeconds);
    EXPECT_FALSE(host->isBannerShown());
    EXPECT_TRUE(DataManager::getInstance()->getBannerClose());
    EXPECT_FLOAT_EQ(MainLayer::getInstance()->getPositionY(), 0);
}

TEST_F(StandInHostTest, WithoutAdsNothingLoads) {
    StandInHostSettings settings;
    settings.noAds = true;
    start(settings);
    ScreenManager::getInstance()->currentScene = SCENE_HAIR_MAKING;
    SDKManager::onAllInit();
    SDKManager::showBanner();
    SDKManager::showSplash();
    step(10);
    EXPECT_FALSE(host->isBannerShown());
    EXPECT_EQ(host->getOverlayName(), "");
    // Comparing the whole list shows that noNetwork is the only callback that arrives, so no
    // success callback slips through for the banner, the interstitial or the video.
    EXPECT_EQ(arrivals, std::vector<std::string>{"noNetwork"});
}

TEST_F(StandInHostTest, TheSplashIsABriefOverlay) {
    start();
    // Unlike the other advertisements, the splash needs neither the services started nor a loading
    // time, so its panel is there right after the call.
    SDKManager::showSplash();
    EXPECT_EQ(host->getOverlayName(), StandInHost::kSplashPanel);
    step(StandInHost::kSplashSeconds + kFrameSeconds);
    EXPECT_EQ(host->getOverlayName(), "");
}

TEST_F(StandInHostTest, AMissingMethodIsSkippedAsOnAHostWithoutIt) {
    StandInHostSettings settings;
    settings.missingMethods = {"showRewardVideo", "getBannerHeight"};
    start(settings);
    SDKManager::showRewardVideo();
    // A request that reached the host would have turned the music off and on again, as with a
    // video that is not loaded; here the volume is never touched. The banner height falls back to
    // the margin alone, and a missing method is not reported to the call observer either.
    EXPECT_TRUE(musicVolumes().empty());
    EXPECT_FLOAT_EQ(SDKManager::getBannerHeight(), SDKManager::kBannerMarginPixels);
    EXPECT_TRUE(calls.empty());
}

// Pages, leaving, language ----------------------------------------------------------------------------------

TEST_F(StandInHostTest, EveryCallTakenIsReportedAndExitEndsTheProgram) {
    start();
    bool exited = false;
    host->setExitHandler([&exited] { exited = true; });
    SDKManager::onCommon();
    // The page calls reach the host only after the gate is answered, so each needs its own answer
    // before the next call. Leaving the game asks for none.
    ASSERT_TRUE(answerGate());
    SDKManager::onApp("market://details?id=com.example.puddle", false);
    ASSERT_TRUE(answerGate());
    SDKManager::onExit();
    EXPECT_TRUE(exited);
    // The second argument of onApp is not part of what the host receives; only the address is.
    EXPECT_EQ(calls, (std::vector<std::string>{"onCommon", "onApp market://details?id=com.example.puddle",
                                               "onExit"}));
}

TEST_F(StandInHostTest, TheLanguageComesFromTheLocale) {
    // The encoding after the dot may be absent, the case of the letters does not matter, and in is
    // the older code for Indonesian, now id. A locale that names no supported language, such as C
    // or Dutch, gives English.
    const std::pair<const char*, int> cases[] = {
        {"de_DE.UTF-8", LANGUAGE_GERMAN},
        {"pt_BR", LANGUAGE_PORTUGUESE},
        {"zh_CN.UTF-8", LANGUAGE_CHINESE},
        {"in_ID", LANGUAGE_INDONESIAN},
        {"JA_jp", LANGUAGE_JAPANESE},
        {"C", LANGUAGE_ENGLISH},
        {"", LANGUAGE_ENGLISH},
        {"nl_NL.UTF-8", LANGUAGE_ENGLISH},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(StandInHost::languageForLocale(locale), language) << locale;

    StandInHostSettings settings;
    settings.locale = "fr_FR.UTF-8";
    start(settings);
    // Clears the language held by the game, so that the getter has to take it from the host's
    // locale.
    LanguageManager::getInstance()->setCurrentLanguage(LANGUAGE_NONE);
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LANGUAGE_FRENCH);
}

// Photos ----------------------------------------------------------------------------------------------------

TEST_F(StandInHostTest, PhotosGoUnderTheDataFolderAndTheEmailCarriesThePhoto) {
    start();
    // The host only hands out a path; writing the picture is left to the caller. An answer without
    // a value becomes an empty path, which the next check rejects.
    const std::string path = HostHelper::call(kHostGetSDPictures).value_or("");
    EXPECT_EQ(std::filesystem::path(path),
              std::filesystem::absolute(folder().path() / "data" / "photos" / "photo_001.png"));
    const engine::RefPtr<engine::Image> photo = engine::Image::createHeld();
    const unsigned char pixel[] = {200, 100, 50, 255};
    ASSERT_TRUE(photo->initWithRawData(1, 1, pixel));
    ASSERT_TRUE(photo->saveToFile(path));
    EXPECT_NE(HostHelper::call(kHostGetSDPictures), path) << "the next photo does not overwrite this one";
    // Written to the second path, so the mail has two photos to choose from and must attach the
    // later one, photo_002.png.
    ASSERT_TRUE(photo->saveToFile(host->getLastPhotoPath()));
    HostHelper::call(kHostSendEmailPrintScreen);
    ASSERT_EQ(host->getMailPaths().size(), 1u);
    EXPECT_EQ(std::filesystem::path(host->getMailPaths().front()),
              std::filesystem::absolute(folder().path() / "data" / "outbox" / "mail_001.eml"));
    const std::string mail = testing_support::readBytes(host->getMailPaths().front());
    // The two header fields every message must carry, and one that names it.
    for (const char* field : {"\r\nDate: ", "From: ", "\r\nMessage-ID: <mail_001."})
        EXPECT_NE(mail.find(field), std::string::npos) << field;
    EXPECT_NE(mail.find("Content-Disposition: attachment; filename=\"photo_002.png\""), std::string::npos);
    // The attachment's body starts after the blank line that closes its header, and the 4 skips
    // the two line breaks. Base64 has no hyphen in its alphabet, so the first double hyphen after
    // that is the boundary. The slice keeps its line breaks, and the decoder is given them as they
    // are.
    const std::size_t begin = mail.find("\r\n\r\n", mail.find("Content-Transfer-Encoding: base64")) + 4;
    const std::size_t end = mail.find("--", begin);
    const auto attached = engine::Base64::decode(mail.substr(begin, end - begin));
    ASSERT_TRUE(attached.has_value());
    EXPECT_EQ(std::string(attached->begin(), attached->end()),
              testing_support::readBytes(host->getLastPhotoPath()));
}

// The mail's body lines between the attachment's header and the closing boundary.
std::vector<std::string> attachmentLines(const std::string& mail) {
    const std::size_t begin = mail.find("\r\n\r\n", mail.find("Content-Transfer-Encoding: base64")) + 4;
    const std::size_t end = mail.find("--", begin);
    std::vector<std::string> lines;
    // Relies on every line, the last included, ending in a line break. With AAAA and BB== before
    // the boundary, the breaks are found at offsets 4 and 10 and at moves from 0 to 6 to 12, where
    // the boundary starts and the loop ends.
    for (std::size_t at = begin; at < end;) {
        const std::size_t lineEnd = mail.find("\r\n", at);
        lines.push_back(mail.substr(at, lineEnd - at));
        at = lineEnd + 2;
    }
    return lines;
}

// A header field's value, up to the end of its line.
std::string headerField(const std::string& mail, const std::string& name) {
    // The leading line break keeps a name from matching in the middle of a line, and it also means
    // that the first line of the mail is never found.
    const std::size_t at = mail.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    // The 4 counts the line break before the name and the colon and space after it, so the value
    // of Date begins 8 characters after the match.
    const std::size_t begin = at + name.size() + 4;
    return mail.substr(begin, mail.find("\r\n", begin) - begin);
}

TEST_F(StandInHostTest, TheEmailKeepsItsBase64LinesShortAndDatesItselfWhenItWasWritten) {
    start();
    const std::string path = HostHelper::call(kHostGetSDPictures).value_or("");
    constexpr int kSide = 16;  // pixels; a picture of noise packs into many lines of base64
    std::vector<unsigned char> pixels(kSide * kSide * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 97 % 251);
    const engine::RefPtr<engine::Image> photo = engine::Image::createHeld();
    ASSERT_TRUE(photo->initWithRawData(kSide, kSide, pixels.data()));
    ASSERT_TRUE(photo->saveToFile(path));
    HostHelper::call(kHostSendEmailPrintScreen);
    ASSERT_EQ(host->getMailPaths().size(), 1u);
    const std::string mail = testing_support::readBytes(host->getMailPaths().front());

    const std::vector<std::string> lines = attachmentLines(mail);
    // Guards the check below: with a single short line, the length limit would hold without any
    // wrapping.
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string& line : lines) {
        // MIME allows at most 76 characters in a line of base64, not counting the line break,
        // which attachmentLines has already cut off.
        EXPECT_LE(line.size(), 76u) << line;
        joined += line;
    }
    const auto attached = engine::Base64::decode(joined);
    ASSERT_TRUE(attached.has_value());
    EXPECT_EQ(std::string(attached->begin(), attached->end()), testing_support::readBytes(path));

    // The Message-ID carries the second the mail was written; the Date must name the same second.
    const std::string id = headerField(mail, "Message-ID");
    // The seconds stand between the first dot and the at sign. In an id starting <mail_001.86400@
    // the dot is at 9, so the number starts at 10 and is 5 characters long: 86400, which the code
    // below prints as Fri, 02 Jan 1970 00:00:00 +0000.
    const std::size_t secondsAt = id.find('.') + 1;
    const std::time_t written = std::stoll(id.substr(secondsAt, id.find('@') - secondsAt));
    std::tm utc{};
    gmtime_r(&written, &utc);
    std::ostringstream expected;
    // Day and month names in a mail's date are English, so the expected text must not follow the
    // locale the tests run under.
    expected.imbue(std::locale::classic());
    expected << std::put_time(&utc, "%a, %d %b %Y %H:%M:%S +0000");
    EXPECT_EQ(headerField(mail, "Date"), expected.str());
}

TEST_F(StandInHostTest, APhotoIsReportedSavedOnlyOnceItsFileIsWritten) {
    start();
    testing_support::LogCapture log;
    // Clearing the log first makes each answer, and the warning check after it, speak of the
    // latest call alone.
    const auto save = [&log] {
        log.clear();
        HostHelper::call(kHostSavePrintScreen);
        return log.contains("saved to the album");
    };
    EXPECT_FALSE(save()) << "no photo asked for";
    EXPECT_TRUE(log.contains("W HOST:"));
    const std::string path = HostHelper::call(kHostGetSDPictures).value_or("");
    EXPECT_FALSE(save()) << "a photo asked for and not written";
    EXPECT_TRUE(log.contains("W HOST:"));
    const unsigned char pixel[] = {200, 100, 50, 255};
    const engine::RefPtr<engine::Image> photo = engine::Image::createHeld();
    ASSERT_TRUE(photo->initWithRawData(1, 1, pixel));
    ASSERT_TRUE(photo->saveToFile(path));
    EXPECT_TRUE(save()) << "a photo written";
    EXPECT_FALSE(log.contains("W HOST:"));
}

TEST_F(StandInHostTest, AnEmailWithoutAPhotoGoesWithoutAnAttachment) {
    start();
    HostHelper::call(kHostSendEmailPrintScreen);
    ASSERT_EQ(host->getMailPaths().size(), 1u);
    // The word does appear in a mail with a photo, in its Content-Disposition field, so its
    // absence shows that no such part was added.
    EXPECT_EQ(testing_support::readBytes(host->getMailPaths().front()).find("attachment"), std::string::npos);
}

TEST_F(StandInHostTest, AnEmailCutOffByAFullDiskIsRemovedAndNotSent) {
    constexpr std::size_t kRoomBytes = 1024;
    start();
    const std::string photoPath = HostHelper::call(kHostGetSDPictures).value_or("");
    // An output stream does not create folders, so the photo's folder is made first; this does
    // nothing if it already exists.
    std::filesystem::create_directories(std::filesystem::path(photoPath).parent_path());
    // A photo several times the room left, so that the message cannot be written whole.
    std::ofstream(photoPath, std::ios::binary) << std::string(4 * kRoomBytes, 'p');
    testing_support::LogCapture log;
    {
        // The photo's 4096 bytes become 5464 characters of base64, over five times the room. The
        // limit lasts only for this block: the photo had to be written before it, and the checks
        // run after it is lifted.
        const testing_support::FileSizeLimit limit(kRoomBytes);
        HostHelper::call(kHostSendEmailPrintScreen);
    }
    EXPECT_TRUE(host->getMailPaths().empty());
    EXPECT_TRUE(
        log.containsAll({"HOST", "sendEmailPrintScreen: cannot write", "mail_001.eml", "nothing is sent"}));
    const std::filesystem::path outbox = folder().path() / "data" / "outbox";
    // Either outcome is accepted: the outbox was never made, or it was made and holds nothing.
    EXPECT_TRUE(!std::filesystem::exists(outbox) || std::filesystem::is_empty(outbox))
        << "no cut-off message";
}

// The script command and the command line -------------------------------------------------------------------

TEST_F(StandInHostTest, TheScriptFiresAHostCallbackByName) {
    start();
    desktop::ScriptDriver driver{[] { return 0; }};
    desktop::addHostScriptCommand(driver);
    std::ostringstream errors;
    // Runs two lines as one script; the second also shows that a comma-separated argument reaches
    // the game as separate packages.
    EXPECT_EQ(driver.run("host onInterstitialSuccess\nhost setAppList com.a,com.b\n", "test.script", errors),
              0)
        << errors.str();
    EXPECT_TRUE(DataManager::getInstance()->getInterstitialSuccess());
    EXPECT_EQ(AppManager::getInstance()->getAppList(), (std::vector<std::string>{"com.a", "com.b"}));

    std::string error;
    // An unknown callback is refused, with an error that mentions one that exists, which helps
    // with a misspelt name. The command without a name is refused too.
    EXPECT_FALSE(driver.runLine("host onBannerOpen", &error));
    EXPECT_NE(error.find("onBannerSuccess"), std::string::npos) << error;
    EXPECT_FALSE(driver.runLine("host", &error));
}

TEST(StandInHostOptionsTest, TheCommandLineShapesTheStandInHost) {
    std::string error;
    const auto options =
        desktop::parseDesktopOptions({"--host-missing", "showBanner", "--host-missing", "onExit", "--no-ads",
                                      "--banner-height", "80", "--installed", "com.a,com.b"},
                                     &error);
    ASSERT_TRUE(options.has_value()) << error;
    // A repeated --host-missing adds to the list instead of replacing it, while --installed takes
    // all its names in one argument.
    EXPECT_EQ(options->hostMissing, (std::vector<std::string>{"showBanner", "onExit"}));
    EXPECT_TRUE(options->noAds);
    EXPECT_EQ(options->bannerHeightPixels, 80);
    EXPECT_EQ(options->installedPackages, (std::vector<std::string>{"com.a", "com.b"}));

    // Each pair has a known option with a value that must be refused: a method the host does not
    // have, a negative height, a height that is not a number, and a list without a single name.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--host-missing", "showBanners"},
                                               {"--banner-height", "-1"},
                                               {"--banner-height", "tall"},
                                               {"--installed", ","}}) {
        EXPECT_FALSE(desktop::parseDesktopOptions(bad, &error).has_value()) << bad[0] << " " << bad[1];
    }
}

}  // namespace
