#include "game/progress/trophy_view.h"

#include <algorithm>
#include <string>

#include "engine/app/director.h"
#include "engine/event/touch.h"
#include "game/framework/head_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"
#include "game/progress/trophy_manager.h"
#include "game/stage/effect_layer.h"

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

bool isWon(const engine::Node* trophy) {
    return TrophyManager::getInstance()->getTrophy(trophy->getTag()).open;
}

// Shelf places are saved as whole design points, the fraction cut off toward zero.
void savePlace(const engine::Node* trophy) {
    const engine::Vec2& at = trophy->getPosition();
    TrophyManager::getInstance()->changeTrophyPosition(trophy->getTag(), static_cast<int>(at.x),
                                                       static_cast<int>(at.y));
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
            keepOnWindow(child);
            continue;
        }
        if (trophy.id == kHintedTrophy) HeadManager::getInstance()->addMoveHead(child, windowMiddle());
        savePlace(child);
    }
}

void TrophyView::keepOnWindow(engine::Node* trophy) {
    const engine::Node* parent = trophy->getParent();
    if (parent == nullptr) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 at = parent->convertToWorldSpace(trophy->getPosition());
    const engine::Vec2 kept(std::clamp(at.x, 0.0f, window.width), std::clamp(at.y, 0.0f, window.height));
    if (kept.x != at.x || kept.y != at.y) trophy->setPosition(parent->convertToNodeSpace(kept));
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
    trophy->setPosition(trophy->getPosition() + (to - from));
    lastTouchPoint = location;
}

void TrophyView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* trophy = getClickNode();
    if (trophy == nullptr) return;
    trophy->setLocalZOrder(kDroppedZOrder);
    keepOnWindow(trophy);
    savePlace(trophy);
}
