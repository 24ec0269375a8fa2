/*
 * Switches the game from one screen to the next. changeScene first lets the catalog put the change
 * off, then tells it that the old screen is being left, records the new number and clears and
 * rebuilds the layers, either at once or in timed steps behind a loading cover. The later steps
 * take no screen argument but read currentScene, so it has to be set before they run. What each
 * screen contains comes from the installed catalog.
 */
#include "game/framework/screen_manager.h"

#include <memory>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/nodefile/node_file_pictures.h"
#include "engine/render/picture_prefetcher.h"
#include "engine/scene/node.h"
#include "game/framework/button_layer.h"
#include "game/framework/head_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/framework/sound_manager.h"
#include "game/framework/ui_layer.h"
#include "game/stage/bg_layer.h"
#include "game/stage/effect_layer.h"
#include "game/stage/loading_view.h"
#include "game/stage/main_layer.h"

namespace {

std::unique_ptr<ScreenManager>& held() {
    static std::unique_ptr<ScreenManager> instance;
    return instance;
}

// Kept outside the instance, so an installed catalog survives reset. It is a bare pointer: the
// owner must keep the catalog alive while it is installed.
ScreenCatalog*& catalog() {
    static ScreenCatalog* installed = nullptr;
    return installed;
}

}  // namespace

ScreenManager* ScreenManager::getInstance() {
    if (!held()) held().reset(new ScreenManager);
    return held().get();
}

// The next getInstance makes a new manager whose scene numbers are SCENE_NONE; pointers obtained
// earlier are no longer valid.
void ScreenManager::reset() {
    held().reset();
}

void ScreenManager::setCatalog(ScreenCatalog* screens) {
    catalog() = screens;
}

void ScreenManager::setCurrentScene(int scene) {
    currentScene = scene;
}

void ScreenManager::changeScene(int target, bool loading) {
    SDKManager::hideBanner();
    if (target != SCENE_TROPHY) {
        // Stored before the announcement can return early, so the postponed target is not lost.
        targetScene = target;
        // A trophy just won puts the change off: its popup opens the shelf, whose next button comes back
        // here.
        const bool mayAnnounce = currentScene != SCENE_LOGO && currentScene != SCENE_HOME;
        if (mayAnnounce && catalog() != nullptr && catalog()->announceBeforeChange()) return;
    }
    // Must come before setCurrentScene, while currentScene still names the old screen and its
    // nodes still exist.
    if (catalog() != nullptr) catalog()->leaveScreen(currentScene);
    setCurrentScene(target);
    ButtonLayer::getInstance()->setNextVisible(false);
    EffectLayer* effects = EffectLayer::getInstance();
    // Done before the cover is added to this same layer, or the cover would be removed too.
    effects->removeAllChildren();

    if (!loading) {
        clearOldScreen(false);
        loadingCallBack();
        return;
    }
    LoadingView* cover = LoadingView::create();
    effects->addChild(cover, kLoadingCoverZOrder);
    // Counted from the start, the old screen is cleared at 0.3 s, the caches are purged at 0.8 s,
    // the new screen is built at 1.3 s and the cover begins to go at 1.5 s.
    cover->runAction(engine::Sequence::create({
        engine::DelayTime::create(kCoverClearDelaySeconds),
        engine::CallFunc::create([this] { clearOldScreen(true); }),
        engine::DelayTime::create(kCoverPurgeDelaySeconds),
        engine::CallFunc::create([this] {
            // Purging follows the clearing, when the old nodes are gone, and precedes the
            // prefetch, which then has 0.5 s before the build wants its pictures.
            engine::Director::getInstance()->purgeCachedData();
            prefetchPictures();
        }),
        engine::DelayTime::create(kCoverBuildDelaySeconds),
        engine::CallFunc::create([this] { loadingCallBack(); }),
        engine::DelayTime::create(kCoverFadeDelaySeconds),
        engine::CallFunc::create([cover] { cover->onClear(); }),
    }));
}

void ScreenManager::clearOldScreen(bool withPopups) {
    MainLayer::getInstance()->removeAllChildren();
    BgLayer::getInstance()->removeAllChildren();
    // A change without the cover stops here: the UI layer, running sound effects and HeadManager's
    // heads are left as they are.
    if (!withPopups) return;
    UiLayer::getInstance()->removeAllChildren();
    SoundManager::getInstance()->onStopAllEffect();
    HeadManager::getInstance()->removeClickHead();
    HeadManager::getInstance()->removeMoveHead();
}

void ScreenManager::loadingCallBack() {
    ButtonLayer::getInstance()->changeScene();
    SoundManager::getInstance()->onPlayBgSound(kBackgroundMusic);
    ScreenCatalog* screens = catalog();
    // Without a catalog the button layer and the music have still been set up; only the screen
    // itself stays empty.
    if (screens == nullptr) return;
    screens->enterScreen(currentScene);
    if (engine::Node* view = screens->makeView(currentScene)) MainLayer::getInstance()->addUINode(view);
    // Pictures decoded ahead that the build did not take (another customer's, say) are not kept.
    engine::PicturePrefetcher::getInstance().dropUntaken();
}

void ScreenManager::prefetchPictures() {
    if (catalog() != nullptr) engine::NodeFilePictures::prefetch(catalog()->getNodeFiles(currentScene));
}
