#include "game/progress/achievement_open_view.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/move_to.h"
#include "engine/action/remove_self.h"
#include "engine/action/repeat.h"
#include "engine/action/rotate_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/action/spawn.h"
#include "engine/scene/particle_system.h"
#include "engine/ui/menu_item.h"
#include "game/framework/button_layer.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"
#include "game/progress/turn_forever.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kUIFile = "chengjiu/chengjiu_open.csb";
constexpr const char* kMedalName = "chengjiu";
constexpr const char* kGlowName = "guang";
constexpr const char* kCheerSound = "hecai.mp3";
constexpr const char* kTrailParticle = "gensui.plist";

}  // namespace

AchievementOpenView* AchievementOpenView::create() {
    return engine::createAutoreleased<AchievementOpenView>();
}

void AchievementOpenView::onRun() {
    addGrayLayer();
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_CENTER, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
}

void AchievementOpenView::addGuang() {
    if (getUINode() != nullptr) turnForever(getUINode()->getChildByName(kGlowName), kGlowHalfTurnSeconds);
    runAction(
        engine::Sequence::create({engine::DelayTime::create(kLifeSeconds), engine::RemoveSelf::create()}));
    SoundManager::getInstance()->onPlayEffect(kCheerSound);
}

// addGuang runs before the layout check, so the popup still removes itself when the layout is
// missing.
void AchievementOpenView::setAchievementOpen(int tier, float x, float y) {
    addGuang();
    engine::Node* ui = getUINode();
    if (ui == nullptr) return;
    for (engine::Node* child : ui->getChildren()) {
        if (child->getName() != kMedalName) continue;
        child->stopAllActions();
        child->setVisible(false);
        if (child->getTag() == tier) playMedal(child, x, y);
    }
}

// The chain takes 1 s to fly in, three pulses of 1 s and 1 s to leave, 5 s in all, which equals
// kLifeSeconds; change these times together, or the popup goes early or lingers.
void AchievementOpenView::playMedal(engine::Node* medal, float x, float y) {
    medal->setVisible(true);
    // Scale and home are read before the medal is moved, because the fly-in ends at home and each
    // pulse returns to this scale.
    const float scale = medal->getScale();
    const engine::Vec2 home = medal->getPosition();
    // At (0, 0) the medal stays at home and the first leg is just a one-second wait.
    if ((x != 0 || y != 0) && medal->getParent() != nullptr)
        medal->setPosition(medal->getParent()->convertToNodeSpace(engine::Vec2(x, y)));
    // Without the button layer's placeholder the medal spins and shrinks where it stands.
    engine::Vec2 away = home;
    engine::Node* placeholder = ButtonLayer::getInstance()->getPlaceholderItemB();
    if (placeholder != nullptr && placeholder->getParent() != nullptr && medal->getParent() != nullptr) {
        // The placeholder may have a different parent, so its position goes through world space
        // into the space of the medal's own parent.
        const engine::Vec2 world = placeholder->getParent()->convertToWorldSpace(placeholder->getPosition());
        away = medal->getParent()->convertToNodeSpace(world);
    }
    medal->runAction(engine::Sequence::create({
        engine::MoveTo::create(kFlyInSeconds, home),
        engine::Repeat::create(engine::Sequence::create({
                                   engine::ScaleTo::create(kPulseSeconds, scale * kPulseFactor),
                                   engine::ScaleTo::create(kPulseSeconds, scale),
                               }),
                               kPulseCount),
        engine::CallFunc::create([medal] {
            if (engine::ParticleSystem* trail = engine::ParticleSystem::create(kTrailParticle)) {
                const engine::Size& size = medal->getContentSize();
                trail->setPosition(size.width / 2, size.height / 2);
                medal->addChild(trail);
            }
        }),
        engine::Spawn::create({
            engine::Sequence::create({
                engine::RotateTo::create(kSpinHalfSeconds, 180.0f),
                engine::RotateTo::create(kSpinHalfSeconds, 360.0f),
            }),
            engine::MoveTo::create(kFlyAwaySeconds, away),
            engine::ScaleTo::create(kFlyAwaySeconds, 0.0f),
        }),
    }));
}

bool AchievementOpenView::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}
