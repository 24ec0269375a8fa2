/*
 * Counts calls and opens the rating prompt when enough have come and no quiet period is running.
 * The quiet flag is set when a prompt falls due and cleared by a delayed action on the running
 * scene.
 */
#include "game/services/ping_fen_manager.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/io/user_default.h"
#include "engine/scene/scene.h"
#include "game/framework/ui_layer.h"
#include "game/services/ping_fen_view.h"

bool PingFenManager::getIsChuXian() {
    return isChuXian;
}

void PingFenManager::setIsChuXian(bool shown) {
    isChuXian = shown;
}

bool PingFenManager::check_add_pingfen() {
    // Compares the count before this call: the first three calls see 0, 1 and 2, so the third
    // passes. Calls during the quiet period still count.
    const int counted = visitCount++;
    if (counted < kVisitsBeforePrompt || getIsChuXian()) return false;
    setIsChuXian(true);
    visitCount = 0;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->runAction(engine::Sequence::create({
            engine::DelayTime::create(kQuietSeconds),
            engine::CallFunc::create([] { PingFenManager::getInstance()->setIsChuXian(false); }),
        }));
    }
    // Checked last, so a player who has rated still resets the count and starts the quiet period,
    // but sees no prompt.
    if (engine::UserDefault::getInstance().getBoolForKey(kRatedKey, false)) return false;
    UiLayer::getInstance()->addChild(PingFenView::create());
    return true;
}
