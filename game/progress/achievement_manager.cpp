/*
 * Keeps the points total, derives the tier being climbed from it, and locks reward items until
 * their tier is finished. No current tier is stored: ID, need and finished points all come from
 * the total through currentTier, so they cannot disagree. New points enter through
 * addAchievementNum, which raises the total, starts a medal popup on a tier change, refreshes the
 * registered title bar and then writes to the store. Cells and nodes share one lock test, keyed by
 * icon name and number.
 */
#include "game/progress/achievement_manager.h"

#include <algorithm>
#include <climits>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/move_to.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "game/framework/list_icon_view.h"
#include "game/framework/local_manager.h"
#include "game/framework/sound_manager.h"
#include "game/framework/ui_layer.h"
#include "game/progress/achievement_lock_view.h"
#include "game/progress/achievement_open_view.h"
#include "game/progress/achievement_title_view.h"
#include "game/progress/achievement_view.h"
#include "game/stage/effect_layer.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kPointPicture = "chengjiu/lizi.png";
constexpr const char* kPointSound = "doudou.mp3";
constexpr const char* kPointBurst = "baozha_xin.plist";

struct Tier {
    int num;
    const char* icon;
    int iconNum;
};

// Each need counts from the end of the tier before, so the first three tiers finish at totals of
// 40, 90 and 150, and the twelfth at 1170.
constexpr Tier kTiers[AchievementManager::kTierCount] = {
    {40, "icon_dressup_qiang", 5},   {50, "icon_dressup_qiang", 6},   {60, "icon_dressup_ditan", 5},
    {70, "icon_dressup_ditan", 6},   {80, "icon_dressup_dimian", 5},  {90, "icon_dressup_dimian", 6},
    {100, "icon_dressup_yizi", 4},   {110, "icon_dressup_yizi", 5},   {120, "icon_dressup_yizi", 6},
    {130, "icon_dressup_chuang", 4}, {140, "icon_dressup_chuang", 5}, {180, "icon_dressup_chuang", 6},
    {1000000000, "end", 0},
};

int randomBelow(int bound) {
    return engine::Random::getInstance().nextInt() % bound;
}

}  // namespace

AchievementManager::AchievementManager() {
    onInitAchievement();
    // A damaged store may hold a negative count; points never go below nothing.
    setAchievementNum(std::max(0, LocalManager::getInstance()->getAchievementNum()));
}

// Rows are appended, so a second call would duplicate them.
void AchievementManager::onInitAchievement() {
    for (int i = 0; i < kTierCount; ++i)
        achievements.push_back(ACHIEVEMENT_TYPE{i + 1, kTiers[i].num, kTiers[i].icon, kTiers[i].iconNum});
}

// Spends the total on the tiers in order until one cannot be paid. With 95 points, 40 and 50 are
// taken and 5 remain: index 2, passed points 90, so tier 3 stands at 5 of 60. The loop stops at
// the last row whatever the total, which keeps the index valid.
std::size_t AchievementManager::currentTier(int* passedPoints) const {
    int left = std::max(0, getAchievementNum());
    int passed = 0;
    std::size_t index = 0;
    while (index + 1 < achievements.size() && left >= achievements[index].num) {
        left -= achievements[index].num;
        passed += achievements[index].num;
        ++index;
    }
    if (passedPoints != nullptr) *passedPoints = passed;
    return index;
}

int AchievementManager::getNextAchievementID() const {
    return achievements[currentTier(nullptr)].id;
}

int AchievementManager::getNextAchievementNum() const {
    return achievements[currentTier(nullptr)].num;
}

int AchievementManager::getAchievementMaxNum() const {
    int passed = 0;
    currentTier(&passed);
    return passed;
}

// The ID is read before the total changes, since a different ID afterwards is what shows that a
// tier was finished. One call opens at most one popup: from 0, adding 95 finishes tiers 1 and 2
// and shows the medal of tier 2.
void AchievementManager::addAchievementNum(int points, int sourceX, int sourceY, int medalX, int medalY) {
    const int before = getNextAchievementID();
    // The sum is made in long long and capped at INT_MAX, so a large gain cannot overflow;
    // negative points add nothing.
    const long long total = static_cast<long long>(getAchievementNum()) + std::max(0, points);
    setAchievementNum(static_cast<int>(std::min<long long>(total, INT_MAX)));
    if (getNextAchievementID() != before) showNewMedal(medalX, medalY);
    if (AchievementTitleView* title = getAchievementTitleView()) {
        const bool fly = sourceX != 0 || sourceY != 0;
        title->changeNum(fly);
        if (fly) sendPoints(sourceX, sourceY);
    }
    LocalManager* local = LocalManager::getInstance();
    local->setAchievementNum(getAchievementNum());
    local->onWriteLocal_Achievement();
}

// The popup joins the UI layer at once, hidden, because the delay runs as its own action. Its
// lifetime starts only when setAchievementOpen is called. The tier is fixed now, so points added
// during the wait do not change the medal.
void AchievementManager::showNewMedal(int medalX, int medalY) {
    AchievementOpenView* popup = AchievementOpenView::create();
    popup->setVisible(false);
    UiLayer::getInstance()->addChild(popup);
    const int tier = getNextAchievementID() - 1;
    popup->runAction(engine::Sequence::create({
        engine::DelayTime::create(kMedalDelaySeconds),
        engine::CallFunc::create([popup, tier, medalX, medalY] {
            popup->setVisible(true);
            popup->setAchievementOpen(tier, static_cast<float>(medalX), static_cast<float>(medalY));
        }),
    }));
}

// A title bar must be registered when this is called. Point i waits i times 0.1 s and then flies
// two legs of 0.1 s, so the last of the ten lands about 1.1 s after the call.
void AchievementManager::sendPoints(int sourceX, int sourceY) {
    const engine::Vec2 target = getAchievementTitleView()->getProgressWorldPosition();
    const float windowWidth = engine::Director::getInstance()->getWinSize().width;
    EffectLayer* effects = EffectLayer::getInstance();
    for (int i = 0; i < kFlyingPoints; ++i) {
        engine::Sprite* point = engine::Sprite::create(kPointPicture);
        if (point == nullptr) continue;
        point->setScale(ScreenMetrics::getScreenSmallScale680_1024());
        const engine::Vec2 start(
            static_cast<float>(sourceX - kPointSpreadX / 2 + randomBelow(kPointSpreadX)),
            static_cast<float>(sourceY - kPointSpreadY / 2 + randomBelow(kPointSpreadY)));
        point->setPosition(start);
        effects->addChild(point);
        // A random x at half height fans the paths out before they meet at the bar. The lower
        // limit of 1 keeps the divisor in randomBelow above zero.
        const engine::Vec2 middle(
            static_cast<float>(randomBelow(std::max(1, static_cast<int>(windowWidth) + 1))),
            (start.y + target.y) / 2);
        point->runAction(engine::Sequence::create({
            engine::DelayTime::create(i * kPointPitchSeconds),
            engine::MoveTo::create(kPointLegSeconds, middle),
            engine::MoveTo::create(kPointLegSeconds, target),
            engine::CallFunc::create([point] {
                SoundManager::getInstance()->onPlayEffect(kPointSound);
                EffectLayer::getInstance()->addParticle(kPointBurst, point->getPosition());
                // Removal comes last, as the burst still needs the sprite's position.
                point->removeFromParent();
            }),
        }));
    }
}

// Locking runs from the current tier upwards: while tier 3 is climbed, the rewards of tiers 1 and
// 2 are free. Items that appear in no row are never locked.
bool AchievementManager::isLocked(const std::string& icon, int iconNum) const {
    const int next = getNextAchievementID();
    return std::any_of(achievements.begin(), achievements.end(), [&](const ACHIEVEMENT_TYPE& tier) {
        return tier.icon == icon && tier.iconNum == iconNum && tier.id >= next;
    });
}

int AchievementManager::firstTierOf(const std::string& icon, int iconNum) const {
    for (const ACHIEVEMENT_TYPE& tier : achievements) {
        if (tier.icon == icon && tier.iconNum == iconNum) return tier.id;
    }
    return 0;
}

bool AchievementManager::getIconIsLock(ListIconView* cell) const {
    return cell != nullptr && isLocked(cell->getIconName(), cell->getIconNum());
}

void AchievementManager::addIconLock(ListIconView* cell) {
    if (!getIconIsLock(cell)) return;
    AchievementLockView* badge = AchievementLockView::create();
    const engine::Size& size = cell->getContentSize();
    badge->setPosition(size.width / 2, size.height / 2);
    cell->addChild(badge);
}

void AchievementManager::onClickIconLock(ListIconView* cell) {
    // The lock check guarantees a matching row, so firstTierOf cannot return 0 here.
    if (getIconIsLock(cell)) openPanelOn(firstTierOf(cell->getIconName(), cell->getIconNum()));
}

bool AchievementManager::getNodeIsLock(engine::Node* node) const {
    return node != nullptr && isLocked(node->getName(), node->getTag());
}

void AchievementManager::addNodeLock(engine::Node* node) {
    if (!getNodeIsLock(node)) return;
    AchievementLockView* badge = AchievementLockView::create();
    const engine::Size& size = node->getContentSize();
    badge->setPosition(size.width / 2, size.height / 2);
    node->addChild(badge);
}

void AchievementManager::onClickNodeLock(engine::Node* node) {
    if (getNodeIsLock(node)) openPanelOn(firstTierOf(node->getName(), node->getTag()));
}

int AchievementManager::getIsAchievenmentNode(const std::string& icon, int iconNum) const {
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        if (achievements[i].icon == icon && achievements[i].iconNum == iconNum)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

void AchievementManager::openPanelOn(int tier) {
    AchievementView* panel = AchievementView::create();
    panel->onClickAchievement(tier);
    UiLayer::getInstance()->addSUINode(panel, ADD_UI_WHOLE);
}
