/*
 * Turns the engine's application callbacks into the start, pause and resume of the game. Launch
 * prepares the director, lets GameMain build the scene, then branches on the stored privacy
 * consent: with it the promoted lists, splash and logo screen follow, without it the consent view
 * goes onto the main layer. GameMain::onRun() has to come before either branch, because it
 * connects the screen catalog and puts the main layer into the scene.
 */
#include "game/shell/app_delegate.h"

#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/base/log.h"
#include "engine/io/user_default.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/services/yin_si_view.h"
#include "game/shell/game_main.h"
#include "game/stage/main_layer.h"
#include "game/web/app_manager.h"

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    if (director->getOpenGLView() == nullptr) director->setOpenGLView(engine::GLView::create(kWindowTitle));
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameIntervalSeconds);
    if (GameMain::isBuilt()) {
        // The host launched the native side again with its surface kept: the game goes on where it was.
        engine::Log::info("GAME", "launched again; the running game is kept");
        return true;
    }
    GameMain::onRun();
    // The default of false makes a missing key count as no consent, so a first launch sends no
    // promoted-app request here; YinSiView's agreed hook, set in GameMain::connect(), covers that
    // case.
    if (engine::UserDefault::getInstance().getBoolForKey(YinSiView::kPrivacyAgreedKey, false)) {
        requestPromotedApps();
        SDKManager::showSplash();
        ScreenManager::getInstance()->changeScene(SCENE_LOGO, false);
    } else {
        MainLayer::getInstance()->addUINode(YinSiView::create());
    }
    return true;
}

void AppDelegate::requestPromotedApps() {
    AppManager* apps = AppManager::getInstance();
    apps->addXinAppHttp();
    apps->addHuoBaoAppHttp();
    apps->addTuiChuAppHttp();
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::Application::setGLContextAttrs(attrs);
}
