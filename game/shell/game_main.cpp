#include "game/shell/game_main.h"

#include "engine/app/director.h"
#include "engine/app/published_values.h"
#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/framework/local_manager.h"
#include "game/host/sdk_manager.h"
#include "game/progress/lock_manager.h"
#include "game/shell/bg_layer.h"
#include "game/shell/button_layer.h"
#include "game/shell/effect_layer.h"
#include "game/shell/main_layer.h"
#include "game/shell/mini_game_layer.h"
#include "game/shell/screen_manager.h"
#include "game/shell/ui_layer.h"

namespace {

constexpr const char* kSearchPaths[] = {"common", "sound", "particle"};

engine::Sprite* addHiddenSprite(engine::Scene* scene, const char* picture, const char* name,
                                const engine::Vec2& anchor, const engine::Vec2& position) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (sprite == nullptr) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    sprite->setName(name);
    scene->addChild(sprite);
    sprite->setVisible(false);
    return sprite;
}

}  // namespace

bool GameMain::isBuilt() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene != nullptr && MainLayer::getInstance()->getParent() == scene;
}

void GameMain::onRun() {
    if (isBuilt()) {
        engine::Log::info("GAME", "the scene is already built; kept as it is");
        return;
    }
    for (const char* path : kSearchPaths) engine::FileUtils::getInstance().addSearchPath(path);
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    LocalManager::getInstance()->onReadLocal();
    // The locks are in place before any list, tray or advertisement callback can ask for them.
    LockManager::getInstance();

    scene->addChild(BgLayer::getInstance());
    scene->addChild(MainLayer::getInstance());
    scene->addChild(ButtonLayer::getInstance());
    scene->addChild(UiLayer::getInstance());
    scene->addChild(EffectLayer::getInstance());
    scene->addChild(MiniGameLayer::getInstance());

    const engine::Size window = director->getWinSize();
    const float bannerHeight = SDKManager::getBannerHeight();
    if (engine::Sprite* backdrop = addHiddenSprite(scene, kBannerBackdropPicture, kBannerBackdropName,
                                                   {0.5f, 0}, {window.width * 0.5f, 0})) {
        backdrop->setScale(window.width / kBackdropPicturePixels, bannerHeight / kBackdropPicturePixels);
    }
    addHiddenSprite(scene, kAdsImagePicture, kAdsImageName, {0.5f, 1}, {window.width * 0.5f, bannerHeight});
    // Tools watching the game see the time before the first screen change as screen 0.
    engine::PublishedValues::getInstance().set(ScreenManager::kPublishedScreenName,
                                               ScreenManager::getInstance()->currentScene);
}
