/*
 * Runs the announcement as timed actions on the popup and its nodes. onRun loads the node file,
 * lets onJiangBei pick the trophy whose tag is the waiting number, and only then clears that
 * number. The trophy pops in during the first half second, its callback reveals the glow that
 * startGlow has hidden but set turning, and a separate four-second sequence opens the shelf.
 */
#include "game/progress/trophy_open_view.h"

#include <string>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/scene/particle_system.h"
#include "game/framework/reader_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sound_manager.h"
#include "game/progress/trophy_manager.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kUIFile = "trophy/trophy_open.csb";
constexpr const char* kBurstParticle = "sanhua1.plist";
constexpr const char* kChimeSound = "lingling.mp3";
constexpr const char* kCheerSound = "hecai.mp3";

constexpr const char* kTrophyName = "jiangbei";
constexpr const char* kGlowName = "guang";

constexpr const char* kLogTag = "TROPHY";

// The back-out curve runs a little past the target scale and settles back on it, which gives the
// pop and the pulse their bounce.
engine::ActionInterval* backOutScale(double seconds, float scale) {
    return engine::EaseBackOut::create(engine::ScaleTo::create(seconds, scale));
}

}  // namespace

TrophyOpenView* TrophyOpenView::create() {
    return engine::createAutoreleased<TrophyOpenView>();
}

void TrophyOpenView::onRun() {
    addGrayLayer();
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_CENTER, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    // Without the node file the popup still runs its timer and moves on to the shelf.
    if (ui != nullptr) {
        addChild(ui);
        glow = ui->getChildByName(kGlowName);
        if (glow == nullptr)
            engine::Log::warning(kLogTag, std::string(kUIFile) + " has no \"" + kGlowName + "\"");
    }
    setUINode(ui);

    onJiangBei();
    // Must follow onJiangBei, which compares the tags with this number; once cleared to 0 it
    // matches no trophy from 1 to 5.
    TrophyManager::getInstance()->setNewOpenTrophy(TrophyManager::kNoNewTrophy);
    startGlow();
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kShowSeconds),
        engine::CallFunc::create([this] { onShowShelf(); }),
    }));
    SoundManager::getInstance()->onPlayEffect(kCheerSound);
}

void TrophyOpenView::onJiangBei() {
    engine::Node* ui = getUINode();
    if (ui == nullptr) return;
    const int newTrophy = TrophyManager::getInstance()->getNewOpenTrophy();
    for (engine::Node* child : ui->getChildren()) {
        if (child->getName() != kTrophyName) continue;
        // The trophies share one name, so the tag tells them apart.
        if (child->getTag() != newTrophy) {
            child->setVisible(false);
            continue;
        }
        child->setVisible(true);
        SoundManager::getInstance()->onPlayEffect(kChimeSound);
        engine::ParticleSystem* burst = engine::ParticleSystem::create(kBurstParticle);
        if (burst != nullptr) {
            burst->setPosition(child->getPosition());
            ui->addChild(burst);
        }
        child->setScale(0);
        child->runAction(engine::Sequence::create({
            backOutScale(kPopSeconds, 1.0f),
            engine::CallFunc::create([this, child] {
                if (glow != nullptr) glow->setVisible(true);
                // Started only after the pop-in, so that two actions do not set the scale at once.
                // The first half second goes from 1.0 to 1.2, the next to 0.8, and from then on it
                // swings between the two.
                child->runAction(engine::RepeatForever::create(engine::Sequence::create({
                    backOutScale(kPulseHalfSeconds, kPulseBigScale),
                    backOutScale(kPulseHalfSeconds, kPulseSmallScale),
                })));
            }),
        }));
    }
}

void TrophyOpenView::startGlow() {
    if (glow == nullptr) return;
    glow->setVisible(false);
    engine::Node* turning = glow;
    // Each round takes 2 s: 0 to 180, 180 to 360, then back to 0, which looks the same and gives
    // the next round the same start.
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::RotateTo::create(kGlowHalfTurnSeconds, kGlowHalfTurnDegrees),
        engine::RotateTo::create(kGlowHalfTurnSeconds, kGlowFullTurnDegrees),
        engine::CallFunc::create([turning] { turning->setRotation(0); }),
    })));
}

void TrophyOpenView::onShowShelf() {
    ScreenManager* screens = ScreenManager::getInstance();
    screens->changeScene(SCENE_TROPHY, screens->currentScene == SCENE_CUSTOMER_DRESSUP);
    // Comes last, since removal may free the popup.
    removeFromParent();
}

bool TrophyOpenView::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}
