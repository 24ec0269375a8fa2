/*
 * Fills the progress label and the two medal pictures that several views share, and computes the
 * bar percentage, all from the manager's current total. It keeps no state, so views must call
 * again after the total changes.
 */
#include "game/progress/achievement_medals.h"

#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/progress/achievement_manager.h"

namespace {

constexpr const char* kMedalPrefix = "chengjiu/jiangzhang";
constexpr float kFullPercent = 100.0f;

// A missing node, or one that is not a sprite, fails the cast and is left alone. The texture is
// set only when shown, so the first tier never asks for a picture numbered 0.
void showMedal(engine::Node* node, int id, bool shown) {
    auto* medal = dynamic_cast<engine::Sprite*>(node);
    if (medal == nullptr) return;
    medal->setVisible(shown);
    if (shown) medal->setTexture(achievementMedalPicture(id));
}

}  // namespace

std::string achievementMedalPicture(int id) {
    return kMedalPrefix + std::to_string(id) + ".png";
}

// At 95 points, 90 belong to finished tiers, so 5 of 60 gives about 8.3 percent.
float achievementPercent() {
    const AchievementManager* manager = AchievementManager::getInstance();
    const int need = manager->getNextAchievementNum();
    const int progress = manager->getAchievementNum() - manager->getAchievementMaxNum();
    return need > 0 ? static_cast<float>(progress) / static_cast<float>(need) * kFullPercent : 0.0f;
}

void showAchievementProgress(engine::Node* holder, bool hideEndOnLastTier) {
    if (holder == nullptr) return;
    const AchievementManager* manager = AchievementManager::getInstance();
    const int id = manager->getNextAchievementID();
    const int progress = manager->getAchievementNum() - manager->getAchievementMaxNum();
    if (auto* label = dynamic_cast<engine::Label*>(holder->getChildByName("num")))
        label->setString(std::to_string(progress) + "/" + std::to_string(manager->getNextAchievementNum()));
    showMedal(holder->getChildByName("start"), id - 1, id > 1);
    showMedal(holder->getChildByName("end"), id, !hideEndOnLastTier || id < AchievementManager::kTierCount);
}
