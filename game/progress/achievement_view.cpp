/*
 * Shows the achievement panel and lets the player pick a tier to see its reward. onRun loads the
 * layout, fills in the bar and the grey covers from the current progress, then selects a tier
 * through the same method a tap uses. Medals, covers and rewards sit in separate containers and
 * are matched by tag, which holds the tier number. onTouchBegan remembers the node that was hit
 * and onTouchEnded acts on it by name.
 */
#include "game/progress/achievement_view.h"

#include "engine/app/director.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/touch.h"
#include "engine/scene/particle_system.h"
#include "engine/ui/loading_bar.h"
#include "game/framework/effect_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"
#include "game/framework/ui_layer.h"
#include "game/progress/achievement_manager.h"
#include "game/progress/achievement_medals.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kUIFile = "chengjiu/chengjiu.csb";
constexpr const char* kSelectParticle = "faguang.plist";
constexpr const char* kMedalSound = "doudou.mp3";
constexpr const char* kMedalsName = "chengjiu";
constexpr const char* kGreyName = "chengjiu_hui";
constexpr const char* kRewardName = "reward";
constexpr const char* kCloseName = "close";
constexpr const char* kProgressName = "progress";

}  // namespace

AchievementView::~AchievementView() = default;

AchievementView* AchievementView::create() {
    return engine::createAutoreleased<AchievementView>();
}

void AchievementView::onRun() {
    addGrayLayer();
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_CENTER, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
    changeNum();
    changeIcon();
    onClickAchievement(1);
}

void AchievementView::onEnter() {
    // Drops a listener left from an earlier entry, so entering again does not leave two of them
    // delivering the same touch.
    dropListener(ownListener_);
    ownListener_ = makeTouchListener();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        ownListener_.get(), kTouchPriority);
    // Goes straight to the Node version, past BaseView, just as onExit does. The two must stay
    // paired, or the view would enter one way and leave another.
    engine::Node::onEnter();
}

void AchievementView::onExit() {
    dropListener(ownListener_);
    engine::Node::onExit();
}

engine::Node* AchievementView::taggedIn(const char* container, int tag) const {
    engine::Node* holder = getUIChild(container);
    if (holder == nullptr) return nullptr;
    for (engine::Node* child : holder->getChildren()) {
        if (child->getTag() == tag) return child;
    }
    return nullptr;
}

void AchievementView::changeNum() {
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(getUIChild(kProgressName)))
        bar->setPercent(achievementPercent());
    showAchievementProgress(getUINode(), false);
}

void AchievementView::changeIcon() {
    engine::Node* greys = getUIChild(kGreyName);
    if (greys == nullptr) return;
    const int current = AchievementManager::getInstance()->getNextAchievementID();
    for (engine::Node* child : greys->getChildren()) {
        // The container and its covers share one name, and children with another name keep their
        // visibility. With tier 4 as the next one, covers 1 to 3 are hidden and those from 4 up
        // stay.
        if (child->getName() == kGreyName) child->setVisible(child->getTag() >= current);
    }
}

void AchievementView::onClickAchievement(int tier) {
    engine::Node* ui = getUINode();
    if (ui == nullptr) return;
    // The previous glow goes first, so the selection mark moves instead of piling up.
    ui->removeChildByName(kSelectParticleName);
    EffectManager* effects = EffectManager::getInstance();
    if (engine::Node* medal = taggedIn(kMedalsName, tier)) {
        if (engine::ParticleSystem* glow = engine::ParticleSystem::create(kSelectParticle)) {
            glow->setName(kSelectParticleName);
            glow->setScale(kSelectParticleScale);
            glow->setPosition(medal->getPosition());
            ui->addChild(glow);
        }
        effects->playToFlatToInit(medal, kSelectSquashScale, kSelectSquashScale);
    }
    // The cover gets the same squash as the medal, so that the pair reacts alike whether or not
    // the tier is completed.
    if (engine::Node* grey = taggedIn(kGreyName, tier))
        effects->playToFlatToInit(grey, kSelectSquashScale, kSelectSquashScale);
    if (engine::Node* rewards = getUIChild(kRewardName)) {
        // Choosing tier 3 shows the rewards tagged 3 and hides the others; a tier with no matching
        // reward leaves none visible.
        for (engine::Node* reward : rewards->getChildren()) reward->setVisible(reward->getTag() == tier);
    }
}

bool AchievementView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    // While the panel is closing, the touch is still claimed but no node is held, so its release
    // does nothing.
    if (getIsClose()) return true;
    const engine::Vec2 at = touch->getLocation();
    // Tested before the medals, so the close button wins where they overlap.
    if (engine::Node* close = getUIChild(kCloseName); getIsClickNode(close, at)) {
        setClickNode(close);
        return true;
    }
    if (engine::Node* medals = getUIChild(kMedalsName)) {
        for (engine::Node* medal : medals->getChildren()) {
            if (getIsClickNode(medal, at)) {
                setClickNode(medal);
                break;
            }
        }
    }
    // Claimed even when nothing was hit, which keeps the touch from passing to what lies behind
    // the panel.
    return true;
}

void AchievementView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* node = getClickNode();
    if (node == nullptr) return;
    if (node->getName() == kMedalsName) {
        SoundManager::getInstance()->onPlayEffect(kMedalSound);
        // The medal's tag is the tier number, so it is passed on directly.
        onClickAchievement(node->getTag());
    } else if (node->getName() == kCloseName) {
        // Uses the same ADD_UI_WHOLE mode with which the title bar adds this panel.
        UiLayer::getInstance()->removeSUINode(this, ADD_UI_WHOLE, nullptr);
    }
}
