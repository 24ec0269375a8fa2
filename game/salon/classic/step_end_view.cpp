/*
 * Plays the celebration sound once and adds a particle effect at half the window's width and
 * height 0, through EffectLayer rather than as a child of this view.
 */
#include "game/salon/classic/step_end_view.h"

#include "engine/app/director.h"
#include "game/framework/sound_manager.h"
#include "game/stage/effect_layer.h"

StepEndView* StepEndView::create() {
    return engine::createAutoreleased<StepEndView>();
}

void StepEndView::onRun() {
    SoundManager::getInstance()->onPlayEffect(kSound);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    EffectLayer::getInstance()->addParticle(kParticle, engine::Vec2(window.width / 2, 0));
}
