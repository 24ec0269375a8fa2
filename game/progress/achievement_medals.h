#pragma once

#include <string>

namespace engine {
class Node;
}

/// The medal picture of tier `id`: "chengjiu/jiangzhang" + id + ".png".
std::string achievementMedalPicture(int id);

/// Shows the current tier's progress on the nodes the panel and the title bar share: the label "num" reads
/// progress "/" need, "start" shows the medal of the tier before (hidden on the first tier) and "end" the
/// current tier's medal (hidden on the end row when `hideEndOnLastTier`). Missing nodes are skipped.
void showAchievementProgress(engine::Node* holder, bool hideEndOnLastTier);

/// Progress inside the current tier, as a percentage of its need.
float achievementPercent();
