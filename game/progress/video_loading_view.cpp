/*
 * Puts a turning picture over a gray layer and starts a timeout; when that fires, the view
 * replaces itself with a VideoFailView under the same parent.
 */
#include "game/progress/video_loading_view.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/scene/sprite.h"
#include "game/progress/turn_forever.h"
#include "game/progress/video_fail_view.h"
#include "game/stage/screen_metrics.h"

VideoLoadingView* VideoLoadingView::create() {
    return engine::createAutoreleased<VideoLoadingView>();
}

void VideoLoadingView::onRun() {
    addGrayLayer();
    if (engine::Sprite* spinner = engine::Sprite::create(kPicture)) {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        spinner->setPosition(window.width / 2, window.height / 2);
        spinner->setScale(ScreenMetrics::getScreenBigScale680_1024());
        addChild(spinner);
        turnForever(spinner, kHalfTurnSeconds);
    }
    // Set even when the picture could not be created, so the wait still ends after 20 s.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kTimeoutSeconds),
        engine::CallFunc::create([this] { onTimeout(); }),
    }));
}

void VideoLoadingView::onTimeout() {
    engine::Log::warning("VIDEO", "no answer for the video; showing the failure notice");
    engine::RefPtr<engine::Node> self(this);
    // Read before the removal, which detaches the view from its parent; `self` keeps the view
    // alive meanwhile.
    engine::Node* parent = getParent();
    removeFromParent();
    if (parent != nullptr) parent->addChild(VideoFailView::create());
}

bool VideoLoadingView::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}
