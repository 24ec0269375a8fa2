/*
 * Builds the title screen and leads from it to the story scene. onRun loads the nodes and runs a
 * sequence on the view that first plays the opening timeline and then, through addAnimate, starts
 * the endless idle actions. Only a touch on the start button is claimed; its release sets the
 * closing flag and calls onStart, which schedules the scene change. From then on the flag makes
 * onTouchBegan refuse new touches. Nodes are fetched by name at each use, and the code that moves
 * or hides them passes over a missing one.
 */
#include "game/salon/classic/home_view.h"

#include <string>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "engine/nodefile/action_timeline.h"
#include "engine/scene/sprite.h"
#include "game/framework/effect_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sound_manager.h"
#include "game/services/ke_fu_btn_view.h"
#include "game/services/more_games_view.h"
#include "game/services/rate_us_view.h"
#include "game/services/yin_si_zheng_ce_shu_ping_view.h"
#include "game/stage/effect_layer.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kNoticePicture = "zhuyi.png";
constexpr const char* kStartSound = "click_btn.mp3";
constexpr const char* kStartParticle = "home_start.plist";

// These must match the node names inside kUIFile; onRun logs a warning for a name it can't find
// and carries on.
constexpr const char* kStartName = "start";
constexpr const char* kTitleName = "title";
constexpr const char* kCommonName = "common";

constexpr const char* kLogTag = "HOME";

}  // namespace

HomeView* HomeView::create() {
    return engine::createAutoreleased<HomeView>();
}

void HomeView::onRun() {
    loadScreenNodes(kBackgroundFile, kUIFile, ALIGN_CENTER, ScreenUI::Still);
    for (const char* name : {kStartName, kTitleName, kCommonName}) {
        if (getUIChild(name) == nullptr)
            engine::Log::warning(kLogTag, std::string(kUIFile) + " has no \"" + name + "\"");
    }

    addCornerWidgets();

    if (engine::Node* common = getUIChild(kCommonName)) common->setVisible(false);

    // With both delays at 1.0 s, the timeline starts 1 s after the build and addAnimate runs at 2
    // s. The callbacks hold a bare pointer to this view, so the sequence runs on the view itself.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kTimelineDelaySeconds),
        engine::CallFunc::create([this] {
            engine::ActionTimeline* timeline = ReaderManager::getActionFromStudio(kUIFile, false);
            // Either may be null when the UI did not load; the sequence still goes on to
            // addAnimate.
            if (timeline != nullptr && getUINode() != nullptr) getUINode()->runAction(timeline);
        }),
        engine::DelayTime::create(kAnimateDelaySeconds),
        engine::CallFunc::create([this] { addAnimate(); }),
    }));

    addNoticeStrip();
}

void HomeView::addCornerWidgets() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Rect safe = director->getSafeAreaRect();
    // What is left of the window height above the safe area: a window 1200 high with a safe area
    // 1100 high starting at y 40 gives 1200 - 1100 - 40 = 60.
    const float topInset = director->getWinSize().height - safe.size.height - safe.origin.y;
    KeFuBtnView* kefu = KeFuBtnView::create();
    addChild(kefu);
    // Below the unsafe strip of a screen with a cut-out.
    kefu->setPositionY(kefu->getPositionY() - topInset);
    engine::Node* moreGames = MoreGamesView::create();
    engine::Node* policy = YinSiZhengCeShuPingView::create();
    engine::Node* rateUs = RateUsView::create();
    for (engine::Node* widget : {moreGames, policy, rateUs}) {
        addChild(widget);
        // Sets the height outright, whereas the customer service widget above is shifted from the
        // height it already had.
        widget->setPositionY(kCornerLiftPixels);
    }
}

void HomeView::addNoticeStrip() {
    engine::Sprite* notice = engine::Sprite::create(kNoticePicture);
    // The strip is optional: without its picture the screen simply goes without it.
    if (notice == nullptr) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    notice->setScale(ScreenMetrics::getScreenSmallScale680_1024() * kNoticeScaleShare);
    // Anchored at the middle of its lower edge, so the strip rests on the window's bottom at any
    // scale.
    notice->setAnchorPoint({0.5f, 0});
    notice->setPosition(window.width / 2, 0);
    addChild(notice);
}

void HomeView::addAnimate() {
    if (engine::Node* start = getUIChild(kStartName)) {
        // One full pulse takes 1 s: 0.5 s down to 0.9, then 0.5 s up to 1.1.
        start->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::ScaleTo::create(kPulseHalfSeconds, kPulseSmallScale),
            engine::ScaleTo::create(kPulseHalfSeconds, kPulseBigScale),
        })));
    }
    if (engine::Node* title = getUIChild(kTitleName)) {
        // A round lasts 5.4 s: 5 s of rest, 0.1 s to -20 degrees, 0.2 s across to +20 and 0.1 s
        // back to 0. The crossing covers twice the angle in twice the time, so the speed stays
        // even.
        title->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::DelayTime::create(kWobbleRestSeconds),
            engine::RotateTo::create(kWobbleOutSeconds, -kWobbleDegrees),
            engine::RotateTo::create(kWobbleAcrossSeconds, kWobbleDegrees),
            engine::RotateTo::create(kWobbleBackSeconds, 0),
        })));
    }
}

void HomeView::onStart() {
    SoundManager::getInstance()->onPlayEffect(kStartSound);
    engine::Node* start = getUIChild(kStartName);
    if (start == nullptr) return;
    // Ends the endless pulse, which would otherwise keep changing the scale during the squash. It
    // has to come before the leave sequence below, which runs on the same node and would be
    // stopped with it.
    start->stopAllActions();
    EffectLayer::getInstance()->addParticle(kStartParticle, start);
    EffectManager::getInstance()->playToFlatToInit(start, 1, 1);
    start->runAction(engine::Sequence::create({
        engine::DelayTime::create(kStartLeaveSeconds),
        engine::CallFunc::create([] { ScreenManager::getInstance()->changeScene(SCENE_STORY, true); }),
    }));
}

bool HomeView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Forgets the node of the previous touch, so that an old press can't count for this one.
    setClickNode(nullptr);
    if (getIsClose()) return false;
    engine::Node* start = getUIChild(kStartName);
    if (!getIsClickNode(start, touch->getLocation())) return false;
    setClickNode(start);
    return true;
}

void HomeView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* start = getUIChild(kStartName);
    // The null test is needed first: with no start button and no pressed node, both pointers would
    // be null and compare equal. Where the finger lifts doesn't matter, only where it came down.
    if (start == nullptr || getClickNode() != start) return;
    // Set before onStart, so that touches during the 1 s wait are already refused.
    setIsClose(true);
    onStart();
}
