/*
 * Assembles the game: it hooks the shell's views and routes into the lower layers, then builds the
 * one scene and fills it. onRun() does this in a fixed order of hooks, search paths, scene, saved
 * data, progress managers, layers and banner sprites, since later steps use what earlier ones set
 * up. No built flag is kept; isBuilt() derives the answer from the running scene and the main
 * layer's parent.
 */
#include "game/shell/game_main.h"

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/scene/scene.h"
#include "game/framework/button_layer.h"
#include "game/framework/local_manager.h"
#include "game/framework/mini_game_layer.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/framework/ui_layer.h"
#include "game/progress/achievement_manager.h"
#include "game/progress/achievement_view.h"
#include "game/progress/collection_manager.h"
#include "game/progress/daily_manager.h"
#include "game/progress/lock_manager.h"
#include "game/progress/map_manager.h"
#include "game/progress/print_screen_view.h"
#include "game/services/more_games_btn_view.h"
#include "game/services/tui_chu_view.h"
#include "game/services/yin_si_view.h"
#include "game/shell/app_delegate.h"
#include "game/shell/next_routes.h"
#include "game/shell/screen_table.h"
#include "game/stage/back_key_handler.h"
#include "game/stage/bg_layer.h"
#include "game/stage/effect_layer.h"
#include "game/stage/main_layer.h"

namespace {

constexpr const char* kSearchPaths[] = {"common", "sound", "particle"};

}  // namespace

void GameMain::connect() {
    SDKManager::listenToHost();
    ScreenManager::setCatalog(&ScreenTable::get());
    ButtonLayer::setNextRoute(&NextRoutes::follow);
    // The lambdas name engine::Node* as their result because a function returning the view's own
    // pointer type would not match a hook that expects a node. The view is created when the hook
    // is called, not here.
    ButtonLayer::setPhotoPopup([]() -> engine::Node* { return PrintScreenView::create(); });
    // The locks are in place before any list, tray or advertisement callback can ask for them.
    LockManager::getInstance();
    ButtonLayer::setAchievementPanel([]() -> engine::Node* { return AchievementView::create(); });
    ButtonLayer::setMoreGamesButton([]() -> engine::Node* { return MoreGamesBtnView::create(); });
    YinSiView::setOnAgreed(&AppDelegate::requestPromotedApps);
    BackKeyHandler::setExitDialog([]() -> engine::Node* { return TuiChuView::create(); });
}

bool GameMain::isBuilt() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The null test comes first, so the main layer is not asked for before a scene runs. Comparing
    // parents also gives false when some other scene is running.
    return scene != nullptr && MainLayer::getInstance()->getParent() == scene;
}

void GameMain::loadProgressRecords() {
    // The records of the map, achievements, cards and daily rewards are taken over from the start-up read.
    MapManager::getInstance();
    AchievementManager::getInstance();
    CollectionManager::getInstance();
    DailyManager::getInstance();
}

void GameMain::onRun() {
    if (isBuilt()) {
        engine::Log::info("GAME", "the scene is already built; kept as it is");
        return;
    }
    connect();
    // The folders are registered before the layers are created, so that files can be found by
    // their short names from then on.
    for (const char* path : kSearchPaths) engine::FileUtils::getInstance().addSearchPath(path);
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    // The saved data must be read before the progress managers are first created, as they take
    // their records from this read.
    LocalManager::getInstance()->onReadLocal();
    loadProgressRecords();

    scene->addChild(BgLayer::getInstance());
    // This call gives the main layer its parent, which is what isBuilt() tests on a relaunch.
    scene->addChild(MainLayer::getInstance());
    scene->addChild(ButtonLayer::getInstance());
    scene->addChild(UiLayer::getInstance());
    scene->addChild(EffectLayer::getInstance());
    scene->addChild(MiniGameLayer::getInstance());

    SDKManager::addBannerSprites(scene);
}
