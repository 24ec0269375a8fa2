/*
 * Drives SDKManager from both sides: the tests call its operations as the game would and its on...
 * callbacks as the host would, then look at what reached the recording host and what changed in
 * the game. A banner passes through two flags in DataManager, one for wanted and one for loaded,
 * and shows when both hold; the current screen and a pause after the player's close decide whether
 * it may be wanted. The other groups cover the limit on interstitials, the muting of music, the
 * host's language, store links and the installed packages.
 */
#include "game/framework/sdk_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_call.h"
#include "game/framework/button_layer.h"
#include "game/framework/data_manager.h"
#include "game/framework/language_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sound_manager.h"
#include "game/services/yin_si_zheng_ce_kuang_view.h"
#include "game/shell/game_main.h"
#include "game/stage/main_layer.h"
#include "game/web/app_manager.h"
#include "tests/game/host/recording_host.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using testing_support::RecordingHost;
using Call = RecordingHost::Call;

// A link that onApp accepts; several of the refused links further down differ from it in a single
// part.
constexpr const char* kStoreLink = "https://play.google.com/store/apps/details?id=com.example.puddle";

// The game built (its scene, layers and banner sprites) with a recording host; the build's own host calls
// are forgotten.
class SDKManagerTest : public testing_support::GameTest {
protected:
    // The host is a member, so it is installed before SetUp and receives the calls made by
    // buildGame. Clearing them lets a test compare the whole list with what it caused itself.
    // AppManager is reset before the build and again in TearDown, so that its app list and
    // self_type do not pass from one test to the next.
    void SetUp() override {
        GameTest::SetUp();
        AppManager::reset();
        buildGame();
        host.calls.clear();
    }
    void TearDown() override {
        AppManager::reset();
        GameTest::TearDown();
    }

    // Sets just the number that showBanner compares with kFirstBannerScreen; no screen is opened.
    void enterScreen(int screen) { ScreenManager::getInstance()->currentScene = screen; }
    bool bannerSpritesShown() const {
        return scene()->getChildByName(SDKManager::kBannerBackdropName)->isVisible() &&
               scene()->getChildByName(SDKManager::kAdsImageName)->isVisible();
    }
    // Not the negation of bannerSpritesShown: with one sprite visible and the other hidden both
    // answer false, so a half-done change fails whichever is expected.
    bool bannerSpritesHidden() const {
        return !scene()->getChildByName(SDKManager::kBannerBackdropName)->isVisible() &&
               !scene()->getChildByName(SDKManager::kAdsImageName)->isVisible();
    }
    float mainLayerY() const { return MainLayer::getInstance()->getPositionY(); }
    // Volume changes in the order they were made, with the other audio calls left out. An empty
    // result means that no volume was touched, which is different from a volume set back to its
    // old value.
    std::vector<float> musicVolumes() const {
        std::vector<float> volumes;
        for (const engine::AudioCall& call : audio().calls()) {
            if (call.kind == engine::AudioCallKind::Volume) volumes.push_back(call.volume);
        }
        return volumes;
    }

    RecordingHost host;
};

// The host calls ------------------------------------------------------------------------------------------

struct CallCase {
    // Names the row in a failure message, since two rows call onApp.
    const char* what;
    std::function<void()> operation;
    Call call;
};

// The signatures are JNI descriptors: "()V" takes nothing and returns nothing,
// "(Ljava/lang/String;)V" takes one string, and "()Ljava/lang/String;" returns one. The host looks
// a method up by name and descriptor together, so a change on either side has to be made on both.
// Operations that depend on the screen, the time or the display have their own tests below.
TEST_F(SDKManagerTest, EachOperationCallsItsHostMethodByNameAndSignature) {
    const std::vector<CallCase> cases = {
        {"showSplash", [] { SDKManager::showSplash(); }, {"showSplash", "()V", {}}},
        {"onExit", [] { SDKManager::onExit(); }, {"onExit", "()V", {}}},
        {"showCommon", [] { SDKManager::showCommon(); }, {"showCommon", "()V", {}}},
        {"onCommon", [] { SDKManager::onCommon(); }, {"onCommon", "()V", {}}},
        {"onMore", [] { SDKManager::onMore(); }, {"onMore", "()V", {}}},
        {"onAllInit", [] { SDKManager::onAllInit(); }, {"onAllInit", "()V", {}}},
        {"hideBanner", [] { SDKManager::hideBanner(); }, {"hideBanner", "()V", {}}},
        {"showRewardVideo", [] { SDKManager::showRewardVideo(); }, {"showRewardVideo", "()V", {}}},
        {"getBannerHeight",
         [] { SDKManager::getBannerHeight(); },
         {"getBannerHeight", "()Ljava/lang/String;", {}}},
        {"getLanguage", [] { SDKManager::getLanguage(); }, {"getLanguage", "()Ljava/lang/String;", {}}},
        {"onApp",
         [] { SDKManager::onApp(kStoreLink, false); },
         {"onApp", "(Ljava/lang/String;)V", {kStoreLink}}},
        {"onApp recommended",
         [] { SDKManager::onApp(kStoreLink, true); },
         {"onDownApp", "(Ljava/lang/String;)V", {kStoreLink}}},
    };
    for (const CallCase& c : cases) {
        host.calls.clear();
        c.operation();
        // Comparing whole lists also catches an additional call, not just a missing or wrong one.
        EXPECT_EQ(host.calls, std::vector<Call>{c.call}) << c.what;
    }
}

TEST_F(SDKManagerTest, SetBannerYSendsTheTopInsetAsWholePixels) {
    // The area ends at 20 + 1179.5 = 1199.5, which leaves 80.5 of the 1280 pixels above it; the
    // fraction is dropped and "80" is sent. The 20 pixels at the bottom play no part.
    director()->getOpenGLView()->setSafeAreaRect(engine::Rect(0, 20, 720, 1179.5f));
    SDKManager::setBannerY();
    EXPECT_EQ(host.calls, (std::vector<Call>{{"setBannerY", "(Ljava/lang/String;)V", {"80"}}}));
}

TEST_F(SDKManagerTest, AHostWithoutTheMethodsIsSkippedAndTheGameCarriesOn) {
    // The recording host returns before it records a missing method, so the empty call list at the
    // end also shows that the names used here are in kHostMethods. A method called but absent from
    // that table would be recorded and fail the test.
    for (const HostMethod& method : kHostMethods) host.missing.insert(std::string(method.name));
    testing_support::LogCapture log;
    enterScreen(SCENE_HAIR_MAKING);
    SDKManager::showBanner();
    SDKManager::hideBanner();
    SDKManager::showInterstial();
    SDKManager::showSplash();
    SDKManager::onExit();
    SDKManager::onApp(kStoreLink, true);
    SDKManager::onAllInit();
    SDKManager::getLanguage();
    // Without an answer the banner counts as 0 pixels tall and the margin alone is left.
    EXPECT_FLOAT_EQ(SDKManager::getBannerHeight(), SDKManager::kBannerMarginPixels);
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LANGUAGE_CHINESE);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(log.problemCount(), 0);
}

TEST_F(SDKManagerTest, WithNoHostAtAllEveryCallIsSkipped) {
    HostHelper::setInstance(nullptr);
    SDKManager::onAllInit();
    EXPECT_FLOAT_EQ(SDKManager::getBannerHeight(), SDKManager::kBannerMarginPixels);
    SDKManager::getLanguage();
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LANGUAGE_CHINESE);
    // Put back so that the end of the test runs with the same host as in the other tests.
    HostHelper::setInstance(&host);
}

// The banner ----------------------------------------------------------------------------------------------

TEST_F(SDKManagerTest, OnlyScreensFromFiveOnAskForTheBanner) {
    for (int screen = SCENE_LOGO; screen <= SCENE_TROPHY; ++screen) {
        host.calls.clear();
        // Withdraws the banner wanted by the screen before, so that the flag checked below comes
        // from this screen's showBanner alone. The clear that follows drops the host call this
        // makes.
        SDKManager::hideBanner();
        host.calls.clear();
        enterScreen(screen);
        SDKManager::showBanner();
        const bool wanted = screen >= SDKManager::kFirstBannerScreen;
        EXPECT_EQ(host.count("showBanner"), wanted ? 1 : 0) << "screen " << screen;
        EXPECT_EQ(DataManager::getInstance()->getBannerVisible(), wanted) << "screen " << screen;
    }
}

TEST_F(SDKManagerTest, ALoadedBannerShowsAtOnceAndLiftsTheMainLayer) {
    host.answers["getBannerHeight"] = "50";
    // Stands for a banner that finished loading earlier, so showBanner can show it without waiting
    // for onBannerSuccess.
    DataManager::getInstance()->setBannerSuccess(true);
    enterScreen(SCENE_CHOOSE_CUSTOMER);
    SDKManager::showBanner();
    EXPECT_TRUE(bannerSpritesShown());
    // The host's 50 pixels plus the margin of 15; the layer moves up by the same amount that
    // getBannerHeight returns.
    EXPECT_FLOAT_EQ(mainLayerY(), 65);

    SDKManager::hideBanner();
    EXPECT_TRUE(bannerSpritesHidden());
    EXPECT_FLOAT_EQ(mainLayerY(), 0);
    EXPECT_FALSE(DataManager::getInstance()->getBannerVisible());
}

TEST_F(SDKManagerTest, ABannerLoadedWhileUnwantedWaitsForTheNextShow) {
    host.answers["getBannerHeight"] = "50";
    enterScreen(SCENE_HAIR_DESIGN);
    SDKManager::showBanner();
    EXPECT_TRUE(bannerSpritesHidden());
    SDKManager::hideBanner();
    // The loaded flag is set although nobody wants the banner now. The sprites stay hidden and the
    // layer stays down, and the next showBanner finds the banner ready.
    SDKManager::onBannerSuccess();
    EXPECT_TRUE(bannerSpritesHidden());
    EXPECT_FLOAT_EQ(mainLayerY(), 0);

    SDKManager::showBanner();
    EXPECT_TRUE(bannerSpritesShown());
    EXPECT_FLOAT_EQ(mainLayerY(), 65);
}

TEST_F(SDKManagerTest, ABannerLoadedWhileWantedShowsWhenItArrives) {
    host.answers["getBannerHeight"] = "50";
    enterScreen(SCENE_HAIR_DESIGN);
    SDKManager::showBanner();
    SDKManager::onBannerSuccess();
    EXPECT_TRUE(bannerSpritesShown());
    EXPECT_FLOAT_EQ(mainLayerY(), 65);
}

TEST_F(SDKManagerTest, TheMainLayerKeepsTheBannersStripWhileTheBannerIsWanted) {
    host.answers["getBannerHeight"] = "100";
    MainLayer* mainLayer = MainLayer::getInstance();
    enterScreen(SCENE_STORY);
    SDKManager::showBanner();
    EXPECT_FLOAT_EQ(mainLayer->getBannerReserve(), 0) << "no banner below screen 5";

    // Wanted but not loaded yet: the strip is kept, so that the screen's fit holds when the banner comes.
    enterScreen(SCENE_HAIR_DESIGN);
    SDKManager::showBanner();
    // The reserve, 100 + 15, follows the wanted flag, while the layer's position follows the
    // banner being on screen. A screen loaded between the two is thus already fitted to the
    // smaller height and need not be placed again when the layer rises.
    EXPECT_FLOAT_EQ(mainLayer->getBannerReserve(), 115);
    EXPECT_FLOAT_EQ(mainLayerY(), 0);
    SDKManager::onBannerSuccess();
    EXPECT_FLOAT_EQ(mainLayer->getBannerReserve(), 115);
    EXPECT_FLOAT_EQ(mainLayerY(), 115);

    SDKManager::hideBanner();
    EXPECT_FLOAT_EQ(mainLayer->getBannerReserve(), 0);
    SDKManager::showBanner();
    EXPECT_FLOAT_EQ(mainLayer->getBannerReserve(), 115);
    SDKManager::onBannerClose();
    EXPECT_FLOAT_EQ(mainLayer->getBannerReserve(), 0);
    SDKManager::showBanner();
    EXPECT_FLOAT_EQ(mainLayer->getBannerReserve(), 0) << "the player's close keeps the banner away";
}

struct HeightCase {
    std::optional<std::string> answer;  // nothing: the host lacks the method
    float height;
};

// A leading integer is read as far as it goes: blanks and a plus sign are accepted, and "42px"
// gives 42 + 15 = 57. A height below 0 or above 320 is treated as 0, so just the margin remains;
// 320 itself still passes and gives 335.
TEST_F(SDKManagerTest, TheBannerHeightIsTheHostsLeadingIntegerPlusFifteenWhenItFitsTheWindow) {
    // The window is 1280 pixels tall: a quarter of it, 320, is the tallest banner taken.
    const std::vector<HeightCase> cases = {
        {"50", 65},   {"0", 15},   {"", 15},    {"abc", 15},         {"  42px", 57},     {"+7", 22},
        {"320", 335}, {"321", 15}, {"-20", 15}, {"99999999999", 15}, {std::nullopt, 15},
    };
    testing_support::LogCapture log;
    for (const HeightCase& c : cases) {
        // Lets the host answer again after a case without the method. An old answer may stay in
        // the map, because the recording host looks at the missing names first.
        host.missing.clear();
        if (c.answer) {
            host.answers["getBannerHeight"] = *c.answer;
        } else {
            host.missing.insert("getBannerHeight");
        }
        EXPECT_FLOAT_EQ(SDKManager::getBannerHeight(), c.height) << c.answer.value_or("(missing)");
    }
    EXPECT_TRUE(log.containsAll({"SDK", "getBannerHeight", "-20"}));
}

TEST_F(SDKManagerTest, TheBannerKeepsAwayForTwoMinutesAfterThePlayerClosesIt) {
    host.answers["getBannerHeight"] = "50";
    DataManager* data = DataManager::getInstance();
    data->setBannerSuccess(true);
    enterScreen(SCENE_HAIR_MAKING);
    SDKManager::showBanner();

    // The player's close undoes more than hideBanner does: it also clears the loaded flag and
    // starts the pause during which showBanner asks for nothing.
    SDKManager::onBannerClose();
    EXPECT_TRUE(bannerSpritesHidden());
    EXPECT_FLOAT_EQ(mainLayerY(), 0);
    EXPECT_FALSE(data->getBannerVisible());
    EXPECT_FALSE(data->getBannerSuccess());
    EXPECT_TRUE(data->getBannerClose());

    host.calls.clear();
    // One second before the pause ends; the further 1.5 seconds below take the time half a second
    // past it.
    step(ButtonLayer::kBannerPauseSeconds - 1);
    SDKManager::showBanner();
    EXPECT_EQ(host.count("showBanner"), 0);
    EXPECT_FALSE(data->getBannerVisible());

    step(1.5);
    SDKManager::showBanner();
    EXPECT_EQ(host.count("showBanner"), 1);
    EXPECT_TRUE(data->getBannerVisible());
    EXPECT_TRUE(bannerSpritesHidden()) << "the closed banner is gone until the host loads a new one";
}

// Interstitials and rewarded videos -----------------------------------------------------------------------

TEST_F(SDKManagerTest, AtMostOneInterstitialRequestPassesInTenSeconds) {
    DataManager* data = DataManager::getInstance();
    data->setInterstitialSuccess(true);
    SDKManager::showInterstial();
    EXPECT_EQ(host.count("showInterstitial"), 1);
    // A request that passes uses up the ready flag, so the host has to report a new interstitial
    // before it is set again.
    EXPECT_FALSE(data->getInterstitialSuccess());

    step(5);
    data->setInterstitialSuccess(true);
    SDKManager::showInterstial();
    EXPECT_EQ(host.count("showInterstitial"), 1);
    EXPECT_TRUE(data->getInterstitialSuccess()) << "a refused request leaves the ready flag alone";

    // Now 10.5 seconds after the request that passed, but only 5.5 after the refused one. That
    // this one passes shows that a refusal does not start the wait afresh.
    step(5.5);
    SDKManager::showInterstial();
    EXPECT_EQ(host.count("showInterstitial"), 2);
}

TEST_F(SDKManagerTest, ARewardedVideoMutesTheMusicUntilItCloses) {
    SDKManager::showRewardVideo();
    EXPECT_EQ(musicVolumes(), std::vector<float>{SoundManager::kMusicVolumeOff});
    SDKManager::onRewardVideoClose(false);
    EXPECT_EQ(musicVolumes(),
              (std::vector<float>{SoundManager::kMusicVolumeOff, SoundManager::kMusicVolumeOn}));
}

// The music is muted only once the host has taken the call. Muting first would leave the game
// silent, since no close would arrive to turn the music back on.
TEST_F(SDKManagerTest, ARewardedVideoTheHostCannotPlayLeavesTheMusicOn) {
    host.missing.insert("showRewardVideo");
    SDKManager::showRewardVideo();
    EXPECT_TRUE(musicVolumes().empty());
}

// The player's own setting comes first: a close must not turn the music on for someone who has
// switched the sound off. Switching it off sets no volume either, as the list is empty at the end.
TEST_F(SDKManagerTest, WithSoundOffAdvertisementsChangeNoVolume) {
    SoundManager::getInstance()->setSoundFlag(false);
    SDKManager::showRewardVideo();
    SDKManager::onRewardVideoClose(true);
    SDKManager::onInterstitialCloseComplete();
    EXPECT_TRUE(musicVolumes().empty());
}

TEST_F(SDKManagerTest, AnInterstitialCloseBringsTheMusicBack) {
    // Mutes the music first, so that there is something to bring back and the list is not empty
    // when its last entry is read. The interstitial's close restores the volume even though it was
    // the video that lowered it.
    SDKManager::showRewardVideo();
    SDKManager::onInterstitialCloseComplete();
    EXPECT_EQ(musicVolumes().back(), SoundManager::kMusicVolumeOn);
}

// Language, links and the installed packages ----------------------------------------------------------------

struct LanguageCase {
    std::optional<std::string> answer;
    int language;
};

TEST_F(SDKManagerTest, TheHostsLanguageIsAppliedOnlyWhenItIsALanguage) {
    const std::vector<LanguageCase> cases = {
        {"2", LANGUAGE_ENGLISH},  {"13", LANGUAGE_GERMAN},          {" 9 ", LANGUAGE_FRENCH},
        {"0", LANGUAGE_CHINESE},  {"14", LANGUAGE_CHINESE},         {"-3", LANGUAGE_CHINESE},
        {"fr", LANGUAGE_CHINESE}, {std::nullopt, LANGUAGE_CHINESE},
    };
    for (const LanguageCase& c : cases) {
        // A fresh manager stands at LANGUAGE_CHINESE; without the reset, a language taken from one
        // case would still be current in a later one whose answer is not used.
        LanguageManager::reset();
        host.missing.clear();
        if (c.answer) {
            host.answers["getLanguage"] = *c.answer;
        } else {
            host.missing.insert("getLanguage");
        }
        // LANGUAGE_NONE is what makes the manager turn to the host for an answer.
        LanguageManager::getInstance()->setCurrentLanguage(LANGUAGE_NONE);
        EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), c.language)
            << c.answer.value_or("(missing)");
    }
}

// Both the argument and self_type have to be true for onDownApp. The three other combinations are
// tried here and go to onApp; the one with both true is the "onApp recommended" row in the table
// of host calls.
TEST_F(SDKManagerTest, ARecommendedAppIsDownloadedOnlyWhenTheGameRecommendsToo) {
    AppManager::getInstance()->self_type = false;
    SDKManager::onApp(kStoreLink, true);
    SDKManager::onApp(kStoreLink, false);
    AppManager::getInstance()->self_type = true;
    SDKManager::onApp(kStoreLink, false);
    EXPECT_EQ(host.count("onApp"), 3);
    EXPECT_EQ(host.count("onDownApp"), 0);
}

TEST_F(SDKManagerTest, OnlyStoreLinksAreHandedToTheHost) {
    const std::vector<std::string> refused = {
        "",
        "https://",
        "http://play.google.com/store/apps/details?id=com.example.puddle",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "intent://scan/#Intent;scheme=zxing;end",
        "https://evil.example/store/apps/details?id=com.example.puddle",
        "market://details?id=com.example.puddle\n",
    };
    testing_support::LogCapture log;
    // Passed as recommended, so the empty call list shows that the check applies to onDownApp as
    // well as to onApp.
    for (const std::string& link : refused) SDKManager::onApp(link, true);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(log.containsAll({"SDK", "onApp", "refused"}));

    SDKManager::onApp("market://details?id=com.example.puddle", false);
    EXPECT_EQ(
        host.calls,
        (std::vector<Call>{{"onApp", "(Ljava/lang/String;)V", {"market://details?id=com.example.puddle"}}}));
}

TEST_F(SDKManagerTest, ThePolicyViewerOpensAboveTheLayers) {
    const std::size_t children = scene()->getChildrenCount();
    YinSiZhengCeKuangView::onYinSiZhengCe();
    ASSERT_EQ(scene()->getChildrenCount(), children + 1);
    // The last child comes after the layers already in the scene, and the count above shows that
    // exactly one node was added.
    EXPECT_NE(dynamic_cast<YinSiZhengCeKuangView*>(scene()->getChildren().back()), nullptr);
}

TEST_F(SDKManagerTest, TheInstalledPackagesAreSplitAtCommas) {
    struct Case {
        const char* text;
        std::vector<std::string> packages;
    };
    // An empty piece between two commas is kept, but a comma at the end adds none, and an empty
    // text gives an empty list instead of one empty name.
    const std::vector<Case> cases = {
        {"com.a,com.b", {"com.a", "com.b"}},
        {"", {}},
        {"com.a", {"com.a"}},
        {"com.a,,com.b", {"com.a", "", "com.b"}},
        {"com.a,", {"com.a"}},
    };
    for (const Case& c : cases) {
        // The cases share one AppManager, so the empty list expected after "com.a,com.b" also
        // shows that a new text replaces the old list and does not add to it.
        SDKManager::setAppList(c.text);
        EXPECT_EQ(AppManager::getInstance()->getAppList(), c.packages) << c.text;
    }
}

}  // namespace
