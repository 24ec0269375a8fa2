/*
 * Puts an overlay game above the screen and takes it away again. addMiniGame records whether the
 * banner was wanted before hiding it, and removeMiniGame relies on that record, so the two calls
 * belong in pairs. Particles are added to this layer rather than to the effect layer, so they
 * still show while the effect layer is hidden.
 */
#include "game/framework/mini_game_layer.h"

#include <array>

#include "engine/scene/particle_system.h"
#include "game/framework/button_layer.h"
#include "game/framework/data_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/framework/ui_layer.h"
#include "game/stage/bg_layer.h"
#include "game/stage/effect_layer.h"
#include "game/stage/main_layer.h"

namespace {
// The five layers a mini game covers.
std::array<engine::Node*, 5> coveredLayers() {
    return {BgLayer::getInstance(), MainLayer::getInstance(), ButtonLayer::getInstance(),
            UiLayer::getInstance(), EffectLayer::getInstance()};
}
}  // namespace

void MiniGameLayer::addMiniGame(engine::Node* game) {
    // Must be read before hideBanner, which sets the same flag to false; read afterwards, the
    // banner would not come back.
    bannerWasVisible_ = DataManager::getInstance()->getBannerVisible();
    if (bannerWasVisible_) SDKManager::hideBanner();
    for (engine::Node* layer : coveredLayers()) layer->setVisible(false);
    addChild(game);
}

void MiniGameLayer::removeMiniGame(engine::Node* game) {
    if (bannerWasVisible_) SDKManager::showBanner();
    for (engine::Node* layer : coveredLayers()) layer->setVisible(true);
    removeChild(game, true);
}

void MiniGameLayer::addParticle(const std::string& file, const engine::Vec2& worldPoint) {
    addChild(EffectLayer::makeParticle(file, worldPoint));
}

void MiniGameLayer::addParticle(const std::string& file, engine::Node* node) {
    if (node != nullptr) addParticle(file, EffectLayer::worldPositionOf(node));
}
