#pragma once

#include <string>
#include <vector>

#include "game/base/singleton.h"

class AchievementTitleView;
class ListIconView;

namespace engine {
class Node;
}

/// One achievement tier: its number (also the medal picture's number and the tag of its panel nodes), the
/// points it needs on top of the tiers before it, and the reward item it frees.
struct ACHIEVEMENT_TYPE {
    int id = 0;
    int num = 0;
    std::string icon;
    int iconNum = 0;
};

/// The achievement points and the ladder of tiers they climb; a tier not yet completed keeps its reward
/// item locked.
class AchievementManager : public Singleton<AchievementManager> {
public:
    /// Tiers in the ladder, the end row included; the end row's need is never met.
    static constexpr int kTierCount = 13;
    /// Flying points sent to the title bar, each this much later than the one before.
    static constexpr int kFlyingPoints = 10;
    static constexpr double kPointPitchSeconds = 0.1;
    static constexpr double kPointLegSeconds = 0.1;
    /// A point starts in a box this large (window pixels) below-left of the source by its half.
    static constexpr int kPointSpreadX = 200;
    static constexpr int kPointSpreadY = 100;
    /// Seconds from a completed tier to its new-medal popup.
    static constexpr double kMedalDelaySeconds = 2.2;

    AchievementManager(const AchievementManager&) = delete;
    AchievementManager& operator=(const AchievementManager&) = delete;
    virtual ~AchievementManager() = default;

    /// Appends the tier table.
    void onInitAchievement();
    /// The tier being climbed now, its need, and the points of the tiers completed before it.
    int getNextAchievementID() const;
    int getNextAchievementNum() const;
    int getAchievementMaxNum() const;
    /// Adds points and saves them; a completed tier brings its new-medal popup (at the medal point, window
    /// pixels, when not (0, 0)), and a title bar in the scene is updated, with flying points from the source
    /// point when that is not (0, 0).
    void addAchievementNum(int points, int sourceX, int sourceY, int medalX, int medalY);

    /// Whether the cell's item is the reward of a tier not yet completed.
    bool getIconIsLock(ListIconView* cell) const;
    /// Adds the lock badge to a locked cell.
    void addIconLock(ListIconView* cell);
    /// Opens the panel on the tier of a locked cell's reward.
    void onClickIconLock(ListIconView* cell);
    /// The same three for a node, by its name and tag.
    bool getNodeIsLock(engine::Node* node) const;
    void addNodeLock(engine::Node* node);
    void onClickNodeLock(engine::Node* node);
    /// 1-based place in the table of the first tier whose reward is that item; 0 for none.
    int getIsAchievenmentNode(const std::string& icon, int iconNum) const;

    /// Total points.
    virtual int getAchievementNum() const { return achievementNum; }
    virtual void setAchievementNum(int points) { achievementNum = points; }
    /// The title bar now in the scene; not owned.
    virtual AchievementTitleView* getAchievementTitleView() const { return achievementTitleView; }
    virtual void setAchievementTitleView(AchievementTitleView* view) { achievementTitleView = view; }

private:
    friend class Singleton<AchievementManager>;
    /// The tier table, with the points read from the store at start.
    AchievementManager();

    /// Index of the tier being climbed, and the points of the tiers before it.
    std::size_t currentTier(int* passedPoints) const;
    bool isLocked(const std::string& icon, int iconNum) const;
    int firstTierOf(const std::string& icon, int iconNum) const;
    void openPanelOn(int tier);
    void showNewMedal(int medalX, int medalY);
    void sendPoints(int sourceX, int sourceY);

    int achievementNum = 0;
    AchievementTitleView* achievementTitleView = nullptr;
    std::vector<ACHIEVEMENT_TYPE> achievements;
};
