/*
 * Pairs popup opening and closing with the host's banner: opening records whether the banner is
 * wanted, and closing reads that record to decide on showing it again.
 */
#include "game/framework/ui_layer.h"

#include "game/framework/data_manager.h"
#include "game/framework/sdk_manager.h"

bool UiLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return false;
}

void UiLayer::addHideBannerUI(engine::Node* popup) {
    addChild(popup);
    bannerWasVisible_ = DataManager::getInstance()->getBannerVisible();
    if (bannerWasVisible_) SDKManager::hideBanner();
}

void UiLayer::removeHideBannerUI(engine::Node* popup) {
    removeChild(popup, true);
    if (bannerWasVisible_) SDKManager::showBanner();
}
