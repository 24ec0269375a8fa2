/*
 * Builds the popup over a grey layer and paints the calendar that DailyManager holds; it reads the
 * claims and makes none. The run loads the node file first, because the flags and day panels are
 * looked up by name and tag inside it. The newest claimed day then starts a timed chain on its
 * flag, which ends in the achievement points. Touches only close the popup: the press picks the
 * close button and the release acts on it.
 */
#include "game/progress/daily_view.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/fade_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/action/spawn.h"
#include "engine/event/touch.h"
#include "game/framework/reader_manager.h"
#include "game/progress/achievement_manager.h"
#include "game/progress/daily_manager.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kUIFile = "daily/daily.csb";
// The same name serves two levels: the container is a child of the loaded UI, and the day panels
// are children of that container, told apart by their tags.
constexpr const char* kContainerName = "daily";
constexpr const char* kPanelName = "daily";
constexpr const char* kFlagName = "flag";
constexpr const char* kDayName = "day";
constexpr const char* kTodayName = "today";
constexpr const char* kCloseName = "close";

void showChild(engine::Node* parent, const char* name, bool shown) {
    if (engine::Node* child = parent->getChildByName(name)) child->setVisible(shown);
}

}  // namespace

DailyView* DailyView::create() {
    return engine::createAutoreleased<DailyView>();
}

void DailyView::onRun() {
    addGrayLayer();
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_CENTER, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
    onInitFlag();
}

engine::Node* DailyView::container() const {
    return getUIChild(kContainerName);
}

engine::Node* DailyView::find(const char* name, int day) const {
    engine::Node* holder = container();
    if (holder == nullptr) return nullptr;
    for (engine::Node* child : holder->getChildren()) {
        if (child->getName() == name && child->getTag() == day) return child;
    }
    return nullptr;
}

// Each call that finds a claimed day also starts growFlag, and so sends that day's points.
void DailyView::onInitFlag() {
    engine::Node* holder = container();
    if (holder == nullptr) return;
    for (engine::Node* child : holder->getChildren()) {
        if (child->getName() != kPanelName) continue;
        showChild(child, kDayName, true);
        showChild(child, kTodayName, false);
    }
    const DailyManager* manager = DailyManager::getInstance();
    // Ends as the highest claimed day. With days 1 to 3 claimed, flags 1 to 3 show, panel 3 turns
    // to "today" and flag 3 grows; with none claimed it stays 0 and nothing is highlighted.
    int newest = 0;
    for (int day = 1; day <= DailyManager::kDayCount; ++day) {
        const bool open = manager->getDaily(day).open;
        if (engine::Node* flag = find(kFlagName, day)) flag->setVisible(open);
        if (open) newest = day;
    }
    if (newest == 0) return;
    if (engine::Node* panel = find(kPanelName, newest)) {
        showChild(panel, kDayName, false);
        showChild(panel, kTodayName, true);
    }
    if (engine::Node* flag = find(kFlagName, newest)) growFlag(flag, newest);
}

// At 0.5 s the grow starts as an action of its own, so the sequence goes on waiting beside it. At
// 0.8 s, just as the grow ends, the points go out: 30 for day 3.
void DailyView::growFlag(engine::Node* flag, int day) {
    flag->setScale(0);
    flag->setOpacity(0);
    flag->runAction(engine::Sequence::create({
        engine::DelayTime::create(kFlagDelaySeconds),
        engine::CallFunc::create([flag] {
            flag->runAction(engine::Spawn::create({
                engine::ScaleTo::create(kFlagGrowSeconds, 1.0f),
                engine::FadeTo::create(kFlagGrowSeconds, 255),
            }));
        }),
        engine::DelayTime::create(kPointsDelaySeconds),
        engine::CallFunc::create([flag, day] {
            // The flag's position is in its parent's space, so the parent converts it to world
            // coordinates.
            const engine::Vec2 at = flag->getParent() != nullptr
                                        ? flag->getParent()->convertToWorldSpace(flag->getPosition())
                                        : engine::Vec2();
            AchievementManager::getInstance()->addAchievementNum(kPointsPerDay * day, static_cast<int>(at.x),
                                                                 static_cast<int>(at.y), 0, 0);
        }),
    }));
}

// Returns true even on a miss; only the click node tells onTouchEnded whether to close.
bool DailyView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    if (getIsClose()) return true;
    engine::Node* holder = container();
    engine::Node* close = holder != nullptr ? holder->getChildByName(kCloseName) : nullptr;
    if (getIsClickNode(close, touch->getLocation())) setClickNode(close);
    return true;
}

void DailyView::onTouchEnded(engine::Touch*, engine::Event*) {
    if (getClickNode() != nullptr) removeFromParent();
}
