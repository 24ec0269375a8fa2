/*
 * Shows a centred logo and then moves on to the title screen by itself. The view runs the wait as
 * its own action, and the last step asks ScreenManager for SCENE_HOME behind the loading cover.
 */
#include "game/shell/logo_view.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/scene/sprite.h"
#include "game/framework/screen_manager.h"
#include "game/stage/screen_metrics.h"

LogoView* LogoView::create() {
    return engine::createAutoreleased<LogoView>();
}

void LogoView::onRun() {
    engine::Sprite* logo = engine::Sprite::create(kLogoPicture);
    if (logo != nullptr) {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        logo->setScale(ScreenMetrics::getScreenBigScale680_1024());
        logo->setPosition(window.width / 2, window.height / 2);
        addChild(logo);
    }
    // Started outside the null check, so a picture that fails to load leaves the screen blank for
    // half a second instead of stopping the game here.
    runAction(engine::Sequence::create({engine::DelayTime::create(kShowSeconds), engine::CallFunc::create([] {
                                            ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
                                        })}));
}
