/*
 * Plays the new-card popup on a fixed timeline: a cheer and a turning glow at the start, the
 * flight to the collect button, then removal. addCollectCard fills the holder node and hangs a
 * particle trail beside it, and flyAway later finds both by name. The looping flight sound starts
 * with the flight and is stopped when the view leaves the scene.
 */
#include "game/progress/collect_card_view.h"

#include <string>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/move_to.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/action/spawn.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item.h"
#include "game/framework/button_layer.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"
#include "game/progress/turn_forever.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kUIFile = "collect/collect.csb";
constexpr const char* kGlowName = "guang";
constexpr const char* kTrailParticle = "collect/gensui.plist";
constexpr const char* kCheerSound = "hecai.mp3";
constexpr const char* kFlightSound = "lizilingling.mp3";

}  // namespace

CollectCardView* CollectCardView::create() {
    return engine::createAutoreleased<CollectCardView>();
}

void CollectCardView::onRun() {
    addGrayLayer();
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_CENTER, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
    SoundManager::getInstance()->onPlayEffect(kCheerSound);
    if (ui != nullptr) turnForever(ui->getChildByName(kGlowName), kGlowHalfTurnSeconds);
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kFlySeconds),
        engine::CallFunc::create([this] { flyAway(); }),
        engine::DelayTime::create(kLifeSeconds - kFlySeconds),
        engine::CallFunc::create([this] { removeFromParent(); }),
    }));
}

void CollectCardView::onExit() {
    // Nothing else in this class stops the loop that flyAway starts, so the normal end relies on
    // this call as well.
    SoundManager::getInstance()->onStopLoopEffect(kFlightSound);
    BaseView::onExit();
}

void CollectCardView::addCollectCard(int id) {
    engine::Node* core = getUIChild(kCoreName);
    if (core == nullptr) return;
    // Empties the holder, so the new picture replaces whatever it contained.
    core->removeAllChildren();
    if (engine::Sprite* card = engine::Sprite::create("collect/card_" + std::to_string(id) + ".png"))
        core->addChild(card);
    // The pulse is relative to the holder's scale in the layout: at 0.5 it swings between 0.55 and
    // 0.45.
    const float scale = core->getScale();
    core->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::ScaleTo::create(kPulseSeconds, scale * kPulseBig),
        engine::ScaleTo::create(kPulseSeconds, scale * kPulseSmall),
    })));
    if (engine::ParticleSystem* trail = engine::ParticleSystem::create(kTrailParticle)) {
        trail->setName(kTrailName);
        trail->setPosition(core->getPosition());
        // Added beside the holder, not inside it, so the trail does not pulse or spin with the
        // card. flyAway looks for it among the direct children of the UI node.
        if (core->getParent() != nullptr) core->getParent()->addChild(trail);
    }
}

void CollectCardView::flyAway() {
    engine::Node* ui = getUINode();
    if (ui == nullptr) return;
    if (engine::Node* glow = ui->getChildByName(kGlowName)) glow->setVisible(false);
    SoundManager::getInstance()->onPlayLoopEffect(kFlightSound);
    engine::Node* core = ui->getChildByName(kCoreName);
    engine::Vec2 target;
    // Without a collect button in the scene, the target keeps its default value and the flight
    // still runs.
    if (engine::Node* collect = ButtonLayer::getInstance()->getCollectItem(); collect && collect->getParent())
        target = collect->getParent()->convertToWorldSpace(collect->getPosition());
    if (core != nullptr) {
        // Ends the endless pulse, which would fight the shrinking over the scale. It has to come
        // before flyTo, as it would cancel the flight too.
        core->stopAllActions();
        turnForever(core, kSpinHalfSeconds);
        flyTo(core, target);
    }
    if (engine::Node* trail = ui->getChildByName(kTrailName)) flyTo(trail, target);
}

// The target is in window coordinates while MoveTo works in the parent's space, so it is converted
// for the node at hand. Moving and shrinking to a tenth run side by side.
void CollectCardView::flyTo(engine::Node* node, const engine::Vec2& worldTarget) {
    if (node->getParent() == nullptr) return;
    node->runAction(engine::Spawn::create({
        engine::MoveTo::create(kFlightSeconds, node->getParent()->convertToNodeSpace(worldTarget)),
        engine::ScaleTo::create(kFlightSeconds, kFlightEndScale),
    }));
}
