#include "game/services/ping_fen_manager.h"

#include <memory>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/io/user_default.h"
#include "engine/scene/scene.h"
#include "game/framework/ui_layer.h"
#include "game/services/ping_fen_view.h"

namespace {
std::unique_ptr<PingFenManager>& holder() {
    static std::unique_ptr<PingFenManager> instance;
    return instance;
}
}  // namespace

PingFenManager* PingFenManager::getInstance() {
    if (!holder()) holder().reset(new PingFenManager());
    return holder().get();
}

void PingFenManager::reset() {
    holder().reset();
}

bool PingFenManager::getIsChuXian() {
    return isChuXian;
}

void PingFenManager::setIsChuXian(bool shown) {
    isChuXian = shown;
}

bool PingFenManager::check_add_pingfen() {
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
    if (engine::UserDefault::getInstance().getBoolForKey(kRatedKey, false)) return false;
    UiLayer::getInstance()->addChild(PingFenView::create());
    return true;
}
