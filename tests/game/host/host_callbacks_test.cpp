/*
 * Checks how calls from the host platform are queued and then take effect in the game. The tests
 * fire callbacks directly or by name, step one frame and read what changed in the data manager,
 * the app list, the stage and the recorded audio calls. An arrival observer, set for the length of
 * a test, notes the name, argument and thread of what arrives, so a test can also show that
 * nothing has arrived yet.
 */
#include "game/host/host_callbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/audio_call.h"
#include "game/framework/data_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/framework/sound_manager.h"
#include "game/shell/game_main.h"
#include "game/stage/main_layer.h"
#include "game/web/app_manager.h"
#include "tests/game/host/recording_host.h"
#include "tests/support/game_fixture.h"

namespace {

// The game built with a recording host; every callback is watched as it arrives.
class HostCallbacksTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        buildGame();
        host.answers["getBannerHeight"] = "50";
        HostCallbacks::setArrivalObserver([this](const std::string& name, const std::string& argument) {
            arrivals.emplace_back(name, argument);
            arrivalThreads.push_back(std::this_thread::get_id());
        });
    }
    void TearDown() override {
        // The observer captures this fixture, so it is taken away before the fixture is destroyed.
        HostCallbacks::setArrivalObserver(nullptr);
        GameTest::TearDown();
    }

    int volumeCalls(float volume) const {
        int n = 0;
        for (const engine::AudioCall& call : audio().calls()) {
            n += call.kind == engine::AudioCallKind::Volume && call.volume == volume ? 1 : 0;
        }
        return n;
    }

    testing_support::RecordingHost host;
    std::vector<std::pair<std::string, std::string>> arrivals;
    std::vector<std::thread::id> arrivalThreads;
};

TEST_F(HostCallbacksTest, TheHostHasTenCallbacksByName) {
    EXPECT_EQ(HostCallbacks::names(),
              (std::vector<std::string>{"onRewardVideoClose", "onRewardVideoCloseComplete",
                                        "onRewardVideoSuccess", "noNetwork", "isNetwork",
                                        "onInterstitialCloseComplete", "onInterstitialSuccess",
                                        "onBannerSuccess", "onBannerClose", "setAppList"}));
    // An unknown name is refused through the return value, and nothing is queued for the next
    // frame either.
    EXPECT_FALSE(HostCallbacks::fire("onBannerOpen"));
    step(kFrameSeconds);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(HostCallbacksTest, ACallbackActsOnlyAtTheNextFrame) {
    HostCallbacks::onInterstitialSuccess();
    EXPECT_FALSE(DataManager::getInstance()->getInterstitialSuccess());
    EXPECT_TRUE(arrivals.empty());
    step(kFrameSeconds);
    EXPECT_TRUE(DataManager::getInstance()->getInterstitialSuccess());
    EXPECT_EQ(arrivals, (std::vector<std::pair<std::string, std::string>>{{"onInterstitialSuccess", ""}}));
}

TEST_F(HostCallbacksTest, ACallbackFromAnotherThreadRunsOnTheMainThread) {
    std::thread hostThread([] {
        HostCallbacks::setAppList("com.a,com.b");
        HostCallbacks::onBannerClose();
    });
    hostThread.join();
    // After the join both calls have surely been made, so the unchanged state here shows that they
    // wait for the main thread's frame.
    EXPECT_TRUE(AppManager::getInstance()->getAppList().empty());
    EXPECT_FALSE(DataManager::getInstance()->getBannerClose());

    step(kFrameSeconds);
    EXPECT_EQ(AppManager::getInstance()->getAppList(), (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_TRUE(DataManager::getInstance()->getBannerClose());
    // Two arrivals, both carrying the id of the thread that runs the test.
    EXPECT_EQ(arrivalThreads, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
}

TEST_F(HostCallbacksTest, EachCallbackFiredByNameReachesTheGame) {
    DataManager* data = DataManager::getInstance();
    const auto bannerShown = [this] {
        return scene()->getChildByName(SDKManager::kBannerBackdropName)->isVisible();
    };

    data->setBannerVisible(true);
    ASSERT_TRUE(HostCallbacks::fire("onBannerSuccess"));
    step(kFrameSeconds);
    EXPECT_TRUE(data->getBannerSuccess());
    EXPECT_TRUE(bannerShown());
    // The banner height of 50 that the host answers in SetUp comes out as 65 here.
    EXPECT_FLOAT_EQ(MainLayer::getInstance()->getPositionY(), 65);

    ASSERT_TRUE(HostCallbacks::fire("onBannerClose"));
    step(kFrameSeconds);
    EXPECT_TRUE(data->getBannerClose());
    EXPECT_FALSE(bannerShown());

    ASSERT_TRUE(HostCallbacks::fire("onInterstitialSuccess"));
    step(kFrameSeconds);
    EXPECT_TRUE(data->getInterstitialSuccess());

    ASSERT_TRUE(HostCallbacks::fire("setAppList", "com.a"));
    step(kFrameSeconds);
    EXPECT_EQ(AppManager::getInstance()->getAppList(), std::vector<std::string>{"com.a"});

    for (const char* close :
         {"onRewardVideoClose", "onRewardVideoCloseComplete", "onInterstitialCloseComplete"}) {
        SDKManager::showRewardVideo();
        // Read after the video has been shown, so the one further call counted below comes from
        // the close callback. Calls pile up over the loop, which is why the count is compared with
        // this number and not with 1.
        const int restored = volumeCalls(SoundManager::kMusicVolumeOn);
        ASSERT_TRUE(HostCallbacks::fire(close));
        step(kFrameSeconds);
        EXPECT_EQ(volumeCalls(SoundManager::kMusicVolumeOn), restored + 1) << close;
    }

    // The three callbacks that follow may not touch the sound, so the total number of audio calls
    // has to stay as it is here.
    const std::size_t audioCalls = audio().calls().size();
    for (const char* quiet : {"noNetwork", "isNetwork", "onRewardVideoSuccess"}) {
        ASSERT_TRUE(HostCallbacks::fire(quiet));
    }
    step(kFrameSeconds);
    EXPECT_EQ(audio().calls().size(), audioCalls);
    // Four callbacks fired one at a time, three closes and three quiet ones make ten arrivals, one
    // for each name the host has.
    EXPECT_EQ(arrivals.size(), 10u);
}

}  // namespace
