/*
 * Plays hairstyle 5 on the shared style view: it starts with the iron, and combing leads to the
 * crown clip, then to a last path cut with the scissors. That cut starts a looping sound, and
 * cutSoundPlaying_ records that it still has to be stopped, either by a timed action or on exit.
 */
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo5_view.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/sequence.h"
#include "game/framework/sound_manager.h"

namespace {
constexpr const char* kCutSound = "jiandao.mp3";
}

ZhiZuoTouFaZhiZuo5View* ZhiZuoTouFaZhiZuo5View::create(Owner* owner) {
    return engine::createAutoreleased<ZhiZuoTouFaZhiZuo5View>(owner);
}

void ZhiZuoTouFaZhiZuo5View::onRun() {
    ZhiZuoTouFaZhiZuoView::onRun();
    startStyle({true, true, ZHIZUO_IRON});
}

void ZhiZuoTouFaZhiZuo5View::onTiShiSuccess() {
    const int k = getHintIndex();
    const ZHIZUOTOUFA_STEP step = getStyleStep();
    engine::Node* hair = finishPath();
    if (k == kPathCount) {
        SoundManager::getInstance()->onPlayLoopEffect(kCutSound);
        cutSoundPlaying_ = true;
        // The stop belongs to the new hair, so that a later swap would cancel it; onExit stops it too.
        engine::Node* host = hair != nullptr ? hair : this;
        host->runAction(engine::Sequence::create({
            engine::DelayTime::create(kCutSoundSeconds),
            engine::CallFunc::create([this] { stopCutSound(); }),
        }));
    }
    // Only a path completed with the comb or the scissors advances the style.
    if (step != ZHIZUO_COMB && step != ZHIZUO_SCISSORS) return;
    nextPath();
    if (step == ZHIZUO_SCISSORS) {
        hideWashedHair();
        onChangeStep(ZHIZUO_DONE);
    } else if (k >= kPathCount - 1) {
        onChangeStep(ZHIZUO_CROWN_CLIP);
    } else {
        addTiShiAction();
    }
}

void ZhiZuoTouFaZhiZuo5View::onClipPlaced() {
    onChangeStep(ZHIZUO_SCISSORS);
}

void ZhiZuoTouFaZhiZuo5View::stopCutSound() {
    // Both the timed action and onExit come here; whichever is second finds the flag down and does
    // nothing.
    if (!cutSoundPlaying_) return;
    cutSoundPlaying_ = false;
    SoundManager::getInstance()->onStopLoopEffect(kCutSound);
}

void ZhiZuoTouFaZhiZuo5View::onExit() {
    // The sound loops in the shared SoundManager, so a view leaving before the timed stop has to
    // end it itself.
    stopCutSound();
    ZhiZuoTouFaZhiZuoView::onExit();
}
