/*
 * Loads the title bar layout and keeps its progress bar in step with the achievement percentage,
 * set at once on loading or run there in small timed steps. While the bar is in the scene it is
 * registered with the AchievementManager, and leaving withdraws that entry. A touch that begins on
 * a child of the title node is remembered as the click node, and its release opens the achievement
 * panel.
 */
#include "game/progress/achievement_title_view.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/repeat.h"
#include "engine/action/sequence.h"
#include "engine/event/touch.h"
#include "engine/ui/loading_bar.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"
#include "game/framework/ui_layer.h"
#include "game/progress/achievement_manager.h"
#include "game/progress/achievement_medals.h"
#include "game/progress/achievement_view.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kUIFile = "chengjiu/chengjiu_title.csb";
constexpr const char* kApplause = "chengjiu/guzhang.mp3";
constexpr float kFullPercent = 100.0f;

}  // namespace

AchievementTitleView* AchievementTitleView::create() {
    return engine::createAutoreleased<AchievementTitleView>();
}

void AchievementTitleView::onRun() {
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_BOTTOM, SCALE_WIDTH, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
    // Looks its nodes up in the layout, so it follows addUINode; passing false sets the bar
    // silently, without the applause.
    changeNum(false);
}

void AchievementTitleView::onEnter() {
    AchievementManager::getInstance()->setAchievementTitleView(this);
    BaseView::onEnter();
}

void AchievementTitleView::onExit() {
    AchievementManager* manager = AchievementManager::getInstance();
    // A newer title bar may have taken over; leave its registration alone.
    if (manager->getAchievementTitleView() == this) manager->setAchievementTitleView(nullptr);
    BaseView::onExit();
}

engine::Node* AchievementTitleView::titleChild(const char* name) const {
    engine::Node* title = getUIChild(kTitleName);
    return title != nullptr ? title->getChildByName(name) : nullptr;
}

engine::Vec2 AchievementTitleView::getProgressWorldPosition() const {
    engine::Node* bar = titleChild("progress");
    // With no bar to aim at, the view's own origin serves as the landing point. Otherwise the
    // conversion goes through the bar's parent, because a node's position is given in its parent's
    // space.
    if (bar == nullptr || bar->getParent() == nullptr) return convertToWorldSpace(engine::Vec2());
    return bar->getParent()->convertToWorldSpace(bar->getPosition());
}

void AchievementTitleView::changeNum(bool animate) {
    engine::Node* title = getUIChild(kTitleName);
    showAchievementProgress(title, true);
    const float target = achievementPercent();
    auto* bar = dynamic_cast<engine::LoadingBar*>(titleChild("progress"));
    if (bar == nullptr) return;
    if (!animate) {
        // A run still under way would overwrite this value at its next step.
        bar->stopAllActionsByTag(kBarActionTag);
        bar->setPercent(target);
        return;
    }
    SoundManager::getInstance()->onPlayEffect(kApplause);
    runBar(target);
}

// Relies on changeNum having found the bar, since it does not test the cast again. Stopping the
// earlier run by its tag leaves other actions on the bar alone, and the new run starts from
// wherever that one had got to.
void AchievementTitleView::runBar(float target) {
    auto* bar = dynamic_cast<engine::LoadingBar*>(titleChild("progress"));
    bar->stopAllActionsByTag(kBarActionTag);
    const float current = bar->getPercent();
    // Past the end of the bar it wraps round once, into the new tier.
    const float total = target > current ? target - current : target + kFullPercent - current;
    // From 80 to 30 the total is 50 and a step is 0.5: step 40 reaches 100, step 41 resets to 0,
    // the other 59 reach 29.5, and the closing call sets 30. Equal values give a total of 100, one
    // full lap.
    const float stepSize = total / kBarSteps;
    engine::Action* run = engine::Sequence::create({
        engine::Repeat::create(engine::Sequence::create({
                                   engine::DelayTime::create(kBarStepSeconds),
                                   engine::CallFunc::create([bar, stepSize] {
                                       const float next = bar->getPercent() + stepSize;
                                       bar->setPercent(next > kFullPercent ? 0.0f : next);
                                   }),
                               }),
                               kBarSteps),
        // Float steps drift, and the wrap drops what was left over: end exactly on the progress.
        engine::CallFunc::create([bar, target] { bar->setPercent(target); }),
    });
    run->setTag(kBarActionTag);
    bar->runAction(run);
}

bool AchievementTitleView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    engine::Node* title = getUIChild(kTitleName);
    if (title == nullptr) return false;
    for (engine::Node* child : title->getChildren()) {
        if (getIsClickNode(child, touch->getLocation())) {
            setClickNode(child);
            return true;
        }
    }
    // Returning false leaves a touch beside the title's children unclaimed.
    return false;
}

void AchievementTitleView::onTouchEnded(engine::Touch*, engine::Event*) {
    if (getClickNode() == nullptr) return;
    // Cleared before the panel opens, so one touch opens one panel.
    setClickNode(nullptr);
    UiLayer::getInstance()->addSUINode(AchievementView::create(), ADD_UI_WHOLE);
}
