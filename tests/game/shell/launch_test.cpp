/*
 * Starts the whole game through its launch path and checks what that leaves behind: the screen
 * shown, the scene's children, the window, the stored settings and the calls made to the host app.
 * A recording host is installed around each test, and it notes every call with the screen current
 * at that moment, so order can be checked as well as content. Unlike a fixture that builds the
 * game in its setup, this one leaves the launch to the test, because the state before it
 * (agreement given or not, store locked, window present) is what varies.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/gl_view.h"
#include "engine/io/user_default.h"
#include "engine/scene/sprite.h"
#include "game/framework/button_layer.h"
#include "game/framework/mini_game_layer.h"
#include "game/framework/screen_manager.h"
#include "game/framework/ui_layer.h"
#include "game/host/host_helper.h"
#include "game/services/yin_si_view.h"
#include "game/shell/app_delegate.h"
#include "game/shell/game_main.h"
#include "game/shell/logo_view.h"
#include "game/shell/native_entry.h"
#include "game/stage/bg_layer.h"
#include "game/stage/effect_layer.h"
#include "game/stage/loading_view.h"
#include "game/stage/main_layer.h"
#include "tests/support/game_fixture.h"
#include "tests/support/store_lock.h"

namespace {

constexpr float kTolerance = 1e-3f;

// The host app as the game sees it: every call is noted with the screen shown at that moment.
class RecordingHost final : public HostHelper {
public:
    struct Call {
        std::string name;
        int screen;
    };

    // The signature and arguments are dropped; only the name and the current screen are kept. A
    // name without a prepared answer gets an empty string inside a filled optional, which is
    // different from returning no value at all.
    std::optional<std::string> callStaticMethod(const std::string& name, const std::string&,
                                                const std::vector<std::string>&) override {
        calls.push_back({name, ScreenManager::getInstance()->currentScene});
        if (name == "getBannerHeight") return bannerHeight;
        return std::string();
    }

    // The first call of that name, or null.
    const Call* find(const std::string& name) const {
        // The result points into the calls vector, so it holds only until another call is
        // recorded, since growing the vector may move its elements. Tests look calls up after the
        // launch has finished.
        for (const Call& call : calls) {
            if (call.name == name) return &call;
        }
        return nullptr;
    }

    std::vector<Call> calls;
    // Answered as text, as the host interface returns strings. The banner test's numbers follow
    // from it: 50 plus 15 gives 65, the height at which the ads sprite hangs, and 65 over 10 gives
    // the backdrop's vertical scale of 6.5.
    std::string bannerHeight = "50";
};

// Nothing is launched in the setup, so each test can prepare the agreement, the store or the
// window first.
class LaunchTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The host must be in place before a test launches, because the splash request comes
        // during the launch itself.
        HostHelper::setInstance(&host_);
    }
    void TearDown() override {
        // The recorder is a member of the fixture and dies with it, so the global pointer is
        // cleared before the rest is torn down.
        HostHelper::setInstance(nullptr);
        GameTest::TearDown();
    }

    RecordingHost host_;
};

TEST_F(LaunchTest, WithTheAgreementTheSplashIsAskedBeforeTheLogoScreen) {
    agreePrivacy();
    EXPECT_TRUE(launchGame());
    const RecordingHost::Call* splash = host_.find("showSplash");
    const RecordingHost::Call* services = host_.find("onAllInit");
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(services, nullptr);
    // The recorded number shows that no screen had been entered when the splash was asked for;
    // looking at the current screen now would show the logo instead.
    EXPECT_EQ(splash->screen, SCENE_NONE);
    // Both pointers lead into the same vector, so the lower address is the earlier call. The null
    // checks above have to come first for this to mean anything.
    EXPECT_LT(splash, services);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, SCENE_LOGO);
    EXPECT_NE(dynamic_cast<LogoView*>(MainLayer::getInstance()->getUINode()), nullptr);
    for (engine::Node* child : EffectLayer::getInstance()->getChildren()) {
        EXPECT_EQ(dynamic_cast<LoadingView*>(child), nullptr) << "the logo comes without the loading cover";
    }
}

// The agreement is left out on purpose. The game is built all the same, but the consent view is
// the main layer's one child and the screen number stays at none, so neither the splash nor the
// logo follows.
TEST_F(LaunchTest, FirstStartWithoutTheAgreementShowsTheConsentViewAndEntersNoScreen) {
    EXPECT_TRUE(launchGame());
    EXPECT_EQ(host_.find("showSplash"), nullptr);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, SCENE_NONE);
    EXPECT_EQ(getGameScreen(), SCENE_NONE);
    EXPECT_NE(dynamic_cast<YinSiView*>(MainLayer::getInstance()->getUINode()), nullptr);
    EXPECT_EQ(MainLayer::getInstance()->getChildrenCount(), 1u);
    EXPECT_TRUE(GameMain::isBuilt());
}

TEST_F(LaunchTest, AStoreHeldByAnotherConnectionAtStartIsLeftAloneWhileTheGameGoesOn) {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    agreePrivacy();
    store.setBoolForKey("trophy2_open", true);
    store.setIntegerForKey("trophy2_x", 120);
    const std::string path = store.getPath();
    // The agreement and trophy values are written first, then the store's own connection is closed
    // so that the lock can be taken from outside.
    store.close();
    testing_support::StoreLock lock(path);
    ASSERT_TRUE(lock.held());
    // A short wait keeps the launch from hanging on a lock that this test holds until after the
    // launch.
    store.setBusyTimeout(5);

    EXPECT_TRUE(launchGame());
    step(1);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_NE(dynamic_cast<YinSiView*>(MainLayer::getInstance()->getUINode()), nullptr)
        << "the agreement cannot be read in this run, so it is asked for";
    EXPECT_TRUE(GameMain::isBuilt());

    lock.release();
    // Closing drops the state of the locked run, so the reads below come from the file again. They
    // must find the three values written before the lock, and no file set aside as corrupt.
    store.close();
    EXPECT_TRUE(store.getBoolForKey(YinSiView::kPrivacyAgreedKey));
    EXPECT_TRUE(store.getBoolForKey("trophy2_open"));
    EXPECT_EQ(store.getIntegerForKey("trophy2_x"), 120);
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
}

TEST_F(LaunchTest, TheSceneHoldsTheSixLayersThenTheTwoHiddenBannerSprites) {
    launchGame();
    // The order matters: all six layers share z-order 0, so their place in the list decides which
    // is drawn over which.
    const std::vector<engine::Node*> expected = {BgLayer::getInstance(),     MainLayer::getInstance(),
                                                 ButtonLayer::getInstance(), UiLayer::getInstance(),
                                                 EffectLayer::getInstance(), MiniGameLayer::getInstance()};
    const auto& children = scene()->getChildren();
    // Checked with a fatal assertion because the fixed indexes 6 and 7 below would otherwise read
    // past the end of a shorter list.
    ASSERT_EQ(children.size(), expected.size() + 2);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(children[i], expected[i]) << "layer " << i;
        EXPECT_EQ(children[i]->getLocalZOrder(), 0);
    }
    auto* backdrop = dynamic_cast<engine::Sprite*>(children[6]);
    auto* ads = dynamic_cast<engine::Sprite*>(children[7]);
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(backdrop->getName(), "banner_bg");
    EXPECT_EQ(backdrop->getPictureName(), "hei.png");
    EXPECT_FALSE(backdrop->isVisible());
    EXPECT_EQ(backdrop->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(backdrop->getPosition(), engine::Vec2(360, 0));
    EXPECT_NEAR(backdrop->getScaleX(), 72, kTolerance);
    EXPECT_NEAR(backdrop->getScaleY(), 6.5f, kTolerance) << "the host's 50 plus 15, over 10";
    EXPECT_EQ(ads->getName(), "__ads");
    EXPECT_EQ(ads->getPictureName(), "ads.png");
    EXPECT_FALSE(ads->isVisible());
    EXPECT_EQ(ads->getAnchorPoint(), engine::Vec2(0.5f, 1));
    EXPECT_EQ(ads->getPosition(), engine::Vec2(360, 65));
}

TEST_F(LaunchTest, LaunchMakesTheWindowOnlyWhenThereIsNone) {
    engine::GLView* existing = director()->getOpenGLView();
    // Both values differ from what the launch should set, so finding one sixtieth of a second and
    // no statistics afterwards proves that the launch set them.
    director()->setAnimationInterval(0.5);
    director()->setDisplayStats(true);
    launchGame();
    EXPECT_EQ(director()->getOpenGLView(), existing);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director()->isDisplayStats());

    // The fixture is cycled by hand to get a second, unlaunched game within one test. The
    // framework's own teardown at the end then pairs with this second setup.
    TearDown();
    SetUp();
    // With no view in the director, the launch has to create one, and the title shows that it is
    // the game's own window.
    director()->setOpenGLView(nullptr);
    launchGame();
    ASSERT_NE(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getOpenGLView()->getTitle(), "Brimlowe");
}

TEST_F(LaunchTest, ASecondLaunchKeepsTheRunningGame) {
    agreePrivacy();
    launchGame();
    engine::Scene* first = scene();
    const std::size_t children = first->getChildrenCount();
    // A fifth of a second lets the first launch settle while the logo is still up, as it gives way
    // after half a second. The host calls are counted after that, so a later increase could come
    // only from the second launch.
    step(0.2);
    const std::size_t hostCalls = host_.calls.size();

    EXPECT_TRUE(launchGame());
    EXPECT_EQ(scene(), first);
    EXPECT_EQ(scene()->getChildrenCount(), children);
    EXPECT_EQ(MainLayer::getInstance()->getParent(), first);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, SCENE_LOGO);
    EXPECT_EQ(host_.calls.size(), hostCalls) << "no second splash, no new screen";

    // Calling the run step directly must not add the layers a second time either.
    GameMain::onRun();
    EXPECT_EQ(scene()->getChildrenCount(), children);
}

TEST_F(LaunchTest, BackgroundAndForegroundOnlyStopAndStartTheFrameLoop) {
    agreePrivacy();
    launchGame();
    step(0.2);
    const std::size_t audioCalls = audio().calls().size();
    delegate().applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    // One second is longer than the logo's half second, so a frame loop still running would have
    // moved on to the title screen.
    step(1.0);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, SCENE_LOGO) << "no time passes in the background";
    delegate().applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(audio().calls().size(), audioCalls) << "the music is not restarted";
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, SCENE_LOGO);
}

TEST_F(LaunchTest, SurfaceAttributesAreInstalledAsTheEngineDefault) {
    // The changed depth, stencil and multisampling values differ from those expected below, so the
    // test fails if the delegate leaves the earlier settings alone.
    engine::GLContextAttrs changed;
    changed.depthBits = 16;
    changed.stencilBits = 0;
    changed.multisamplingCount = 4;
    engine::Application::setGLContextAttrs(changed);
    delegate().initGLContextAttrs();
    const engine::GLContextAttrs& attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);
}

TEST_F(LaunchTest, TheNativeEntryKeepsOneDelegateForTheProcess) {
    brimlowe_app_init();
    engine::Application* first = getGameApplication();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<AppDelegate*>(first), nullptr);
    // The second call must neither replace nor free the delegate, since the engine goes on using
    // the pointer it got from the first.
    brimlowe_app_init();
    EXPECT_EQ(getGameApplication(), first) << "the engine's pointer to the delegate stays valid";
}

}  // namespace
