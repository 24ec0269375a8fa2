#include "game/progress/trophy_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/director.h"
#include "engine/event/touch.h"
#include "game/framework/button_layer.h"
#include "game/framework/head_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/framework/sound_manager.h"
#include "game/progress/trophy_manager.h"
#include "game/stage/effect_layer.h"
#include "game/stage/main_layer.h"

namespace {

constexpr const char* kSparkleParticle = "xiaoxing.plist";
constexpr const char* kChimeSound = "lingling.mp3";

constexpr const char* kTrophyName = "jiangbei";
constexpr const char* kGreyPlaceName = "jiangbeihui";

// The trophy whose first visit shows how to drag.
constexpr int kHintedTrophy = TrophyManager::kTrophyHairDesign;

bool isTrophy(const engine::Node* node) {
    return node->getName() == kTrophyName;
}

// A tag with no record counts as not won, since getTrophy then returns a closed record.
bool isWon(const engine::Node* trophy) {
    return TrophyManager::getInstance()->getTrophy(trophy->getTag()).open;
}

// Shelf places are saved as whole design points, the fraction cut off toward zero.
void savePlace(const engine::Node* trophy) {
    const engine::Vec2& at = trophy->getPosition();
    TrophyManager::getInstance()->changeTrophyPosition(trophy->getTag(), static_cast<int>(at.x),
                                                       static_cast<int>(at.y));
}

// How far a box (window pixels) must move to lie inside `area`, axis by axis; a box too big for it is put at
// its left or bottom edge.
engine::Vec2 moveInto(const engine::Rect& box, const engine::Rect& area) {
    const auto along = [](float low, float high, float areaLow, float areaHigh) {
        if (low < areaLow || high - low > areaHigh - areaLow) return areaLow - low;
        if (high > areaHigh) return areaHigh - high;
        return 0.0f;
    };
    return {along(box.getMinX(), box.getMaxX(), area.getMinX(), area.getMaxX()),
            along(box.getMinY(), box.getMaxY(), area.getMinY(), area.getMaxY())};
}

engine::Rect movedBy(const engine::Rect& box, const engine::Vec2& by) {
    return {box.origin + by, box.size};
}

// The shortest of the moves down, left and right that takes a box off `blocked` and leaves it inside
// `area`; straight down below it when none does (the buttons sit at the top).
engine::Vec2 moveOff(const engine::Rect& box, const engine::Rect& blocked, const engine::Rect& area) {
    const engine::Vec2 down(0, blocked.getMinY() - box.getMaxY());
    const engine::Vec2 candidates[] = {
        down, {blocked.getMinX() - box.getMaxX(), 0}, {blocked.getMaxX() - box.getMinX(), 0}};
    const engine::Vec2* best = nullptr;
    for (const engine::Vec2& move : candidates) {
        if (moveInto(movedBy(box, move), area) != engine::Vec2()) continue;
        if (best == nullptr || move.length() < best->length()) best = &move;
    }
    return best != nullptr ? *best : down;
}

// Whether two boxes overlap by more than an edge.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// How far the banner lifts the node on the window now: the main layer's lift, once the node is on it (the
// shelf places its trophies while it is built, before the screen switch puts it there).
float liftOf(const engine::Node* node) {
    const engine::Node* mainLayer = MainLayer::getInstance();
    for (const engine::Node* above = node; above != nullptr; above = above->getParent()) {
        if (above == mainLayer) return mainLayer->getPositionY();
    }
    return 0;
}

engine::Vec2 windowMiddle() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return {window.width / 2, window.height / 2};
}

}  // namespace

TrophyView* TrophyView::create() {
    return engine::createAutoreleased<TrophyView>();
}

void TrophyView::onRun() {
    // Comes first, because the two steps below walk the children of the loaded node.
    loadScreenNodes(kBackgroundFile, kUIFile, ALIGN_CENTER, ScreenUI::Still);
    showOpenTrophy();
    placeTrophies();
}

void TrophyView::showOpenTrophy() {
    engine::Node* ui = getUINode();
    if (ui == nullptr) return;
    const int newTrophy = TrophyManager::getInstance()->getNewOpenTrophy();
    for (engine::Node* child : ui->getChildren()) {
        if (isTrophy(child)) {
            child->setVisible(isWon(child));
            if (child->getTag() == newTrophy) {
                EffectLayer::getInstance()->addParticle(kSparkleParticle, child);
                SoundManager::getInstance()->onPlayEffect(kChimeSound);
            }
        } else if (child->getName() == kGreyPlaceName) {
            // The grey place is looked up by its own tag in the same way, with the test reversed,
            // so it shows while the trophy of that number is not won.
            child->setVisible(!isWon(child));
        }
    }
}

void TrophyView::placeTrophies() {
    engine::Node* ui = getUINode();
    if (ui == nullptr) return;
    for (engine::Node* child : ui->getChildren()) {
        if (!isTrophy(child) || !isWon(child)) continue;
        const TROPHY_TYPE trophy = TrophyManager::getInstance()->getTrophy(child->getTag());
        if (trophy.x != 0 || trophy.y != 0) {
            child->setPosition(static_cast<float>(trophy.x), static_cast<float>(trophy.y));
            keepInReach(child);
            continue;
        }
        if (trophy.id == kHintedTrophy) HeadManager::getInstance()->addMoveHead(child, windowMiddle());
        savePlace(child);
    }
}

void TrophyView::keepInReach(engine::Node* trophy) {
    const engine::Node* parent = trophy->getParent();
    if (parent == nullptr) return;
    // Worked out as the screen stands without the banner's lift: lifted, the top banner-height of the screen
    // leaves the window and the buttons, which stay, cover the screen that much lower.
    const float banner = SDKManager::getBannerHeight();
    const engine::Vec2 lift(0, liftOf(trophy));
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    const engine::Rect area(safe.origin, engine::Size(safe.size.width, safe.size.height - banner));
    const engine::Rect box = trophy->getBoundingBox();
    const engine::Vec2 low = parent->convertToWorldSpace({box.getMinX(), box.getMinY()}) - lift;
    const engine::Vec2 high = parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()}) - lift;
    engine::Rect reach(low, engine::Size(high.x - low.x, high.y - low.y));
    engine::Vec2 moved = moveInto(reach, area);
    reach = movedBy(reach, moved);
    // Twice round: moving off one button may put the trophy on another.
    for (int round = 0; round < 2; ++round) {
        for (const engine::Rect& button : ButtonLayer::getInstance()->getShownButtonBoxes()) {
            const engine::Rect blocked(button.getMinX(), button.getMinY() - banner, button.size.width,
                                       button.size.height + banner);
            if (!overlaps(reach, blocked)) continue;
            const engine::Vec2 off = moveOff(reach, blocked, area);
            reach = movedBy(reach, off);
            moved = moved + off;
        }
    }
    if (moved == engine::Vec2()) return;
    const engine::Vec2 from = trophy->getPosition();
    const engine::Vec2 place = parent->convertToNodeSpace(parent->convertToWorldSpace(from) + moved);
    // A moved coordinate becomes whole shelf points, as places are saved, rounded further into reach.
    const auto inward = [](float kept, float value, float move) {
        return move > 0 ? std::ceil(value) : move < 0 ? std::floor(value) : kept;
    };
    trophy->setPosition(inward(from.x, place.x, moved.x), inward(from.y, place.y, moved.y));
}

bool TrophyView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    lastTouchPoint = touch->getLocation();
    setClickNode(nullptr);
    engine::Node* ui = getUINode();
    if (ui == nullptr) return false;
    for (engine::Node* child : ui->getChildren()) {
        if (!isTrophy(child) || !getIsClickNode(child, lastTouchPoint) || !isWon(child)) continue;
        HeadManager::getInstance()->removeMoveHead();
        setClickNode(child);
        child->setLocalZOrder(kDragZOrder);
        return true;
    }
    return false;
}

void TrophyView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    engine::Node* trophy = getClickNode();
    if (trophy == nullptr || trophy->getParent() == nullptr) return;
    const engine::Node* parent = trophy->getParent();
    const engine::Vec2 location = touch->getLocation();
    const engine::Vec2 from = parent->convertToNodeSpace(lastTouchPoint);
    const engine::Vec2 to = parent->convertToNodeSpace(location);
    // Both points are converted because the shelf may be scaled: at half scale, 10 window pixels
    // move the trophy 20 design points.
    trophy->setPosition(trophy->getPosition() + (to - from));
    lastTouchPoint = location;
}

void TrophyView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* trophy = getClickNode();
    if (trophy == nullptr) return;
    trophy->setLocalZOrder(kDroppedZOrder);
    keepInReach(trophy);
    savePlace(trophy);
}
