/*
 * Covers the window during a screen change, taking touches from onEnter until onExit. Entering
 * registers the listener and fades two pictures in; onClear later starts the fade-out and the
 * cover's own removal, so the caller has nothing to remove.
 */
#include "game/stage/loading_view.h"

#include "engine/action/delay_time.h"
#include "engine/action/fade_to.h"
#include "engine/action/remove_self.h"
#include "engine/action/sequence.h"
#include "engine/action/tile_fade_out_top_right.h"
#include "engine/app/director.h"
#include "engine/event/event_dispatcher.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "game/stage/screen_metrics.h"
#include "game/stage/touch_forwarder.h"

LoadingView* LoadingView::create() {
    return engine::createAutoreleased<LoadingView>();
}

void LoadingView::onEnter() {
    // Drops a listener left from an earlier entry, so that at most one is registered for this
    // cover.
    TouchForwarder::drop(touchListener_);
    touchListener_ = TouchForwarder::make(this);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(touchListener_.get(), kTouchPriority);
    engine::NodeGrid::onEnter();

    // The backdrop goes in first so that the emblem is drawn over it. It takes separate X and Y
    // factors and may be distorted to fill the window, while the emblem uses one factor for both
    // and keeps its proportions.
    addCoverPicture(kBackdropPicture, ScreenMetrics::getScreenFullScaleX680_1024(),
                    ScreenMetrics::getScreenFullScaleY680_1024());
    const float emblemScale = ScreenMetrics::getScreenSmallScale680_1024();
    addCoverPicture(kEmblemPicture, emblemScale, emblemScale);
}

void LoadingView::onExit() {
    TouchForwarder::drop(touchListener_);
    engine::NodeGrid::onExit();
}

void LoadingView::addCoverPicture(const char* file, float scaleX, float scaleY) {
    engine::Sprite* picture = engine::Sprite::create(file);
    // A picture that cannot be made is left out; the cover still takes touches without it.
    if (picture == nullptr) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    picture->setPosition(window.width / 2, window.height / 2);
    picture->setScale(scaleX, scaleY);
    picture->setOpacity(0);
    addChild(picture);
    picture->runAction(engine::FadeTo::create(kFadeInSeconds, 255));
}

bool LoadingView::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void LoadingView::onTouchMoved(engine::Touch*, engine::Event*) {}

void LoadingView::onTouchEnded(engine::Touch*, engine::Event*) {}

void LoadingView::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
}

void LoadingView::onClear() {
    runAction(engine::TiledFadeOutTopRight::create(kFadeOutSeconds, kFadeOutTiles, kFadeOutTiles));
    // Runs beside the tile fade, not after it. The delay uses the same constant, so removal comes
    // as the 1.5 second fade ends; a shorter delay would cut the fade off.
    runAction(
        engine::Sequence::create({engine::DelayTime::create(kFadeOutSeconds), engine::RemoveSelf::create()}));
}
