/*
 * Turns a tap on an open level into a delayed change of screen. MapManager supplies the open flags
 * and the current level, and a node's tag is the level number that links the two. A press picks a
 * node, a release on the same node confirms it, and the close flag is set before the choice is
 * carried out so that no later press is taken. The choice is stored first, then shown by the flag,
 * and the screen changes last.
 */
#include "game/progress/map_view.h"

#include <array>
#include <string>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "game/framework/effect_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sound_manager.h"
#include "game/progress/map_manager.h"

namespace {

constexpr const char* kClickSound = "click_btn.mp3";
constexpr const char* kLogTag = "MAP";

// Level n leads to kLevelScenes[n - 1].
constexpr std::array<int, MapManager::kLevelCount> kLevelScenes{
    SCENE_CHOOSE_CUSTOMER,  SCENE_HAIR_MAKING,     SCENE_ORNAMENT_MAKING,
    SCENE_CUSTOMER_DRESSUP, SCENE_STYLIST_DRESSUP, SCENE_TROPHY,
};

bool isChoice(const engine::Node* node) {
    return node->getName() == MapView::kLevelName || node->getName() == MapView::kStepName;
}

// A tag that is no level yields a closed record, so such a node cannot be chosen.
bool isOpen(const engine::Node* node) {
    return MapManager::getInstance()->getMap(node->getTag()).open;
}

}  // namespace

MapView* MapView::create() {
    return engine::createAutoreleased<MapView>();
}

int MapView::getLevelScene(int level) {
    // The range check guards the table: level 1 reads entry 0 and level 6 entry 5, while 0 and 7
    // give SCENE_NONE.
    if (level < 1 || level > MapManager::kLevelCount) return SCENE_NONE;
    return kLevelScenes[static_cast<std::size_t>(level - 1)];
}

void MapView::onRun() {
    loadScreenNodes(kBackgroundFile, kUIFile, ALIGN_CENTER, ScreenUI::Looping);
    if (getUINode() != nullptr && getUIChild(kFlagName) == nullptr)
        engine::Log::warning(kLogTag, std::string(kUIFile) + " has no \"" + kFlagName + "\"");
    addCurrentMap();
}

void MapView::addCurrentMap() {
    engine::Node* ui = getUINode();
    if (ui == nullptr) return;
    engine::Node* flag = ui->getChildByName(kFlagName);
    const int current = MapManager::getInstance()->getCurrentMap();
    for (engine::Node* child : ui->getChildren()) {
        if (child->getName() != kLevelName || child->getTag() != current) continue;
        if (flag != nullptr) {
            // Flag and level are children of the same UI node, so the position carries over
            // unconverted.
            flag->setPosition(child->getPosition());
            EffectManager::getInstance()->playToFlatToInit(flag, 1, 1);
        }
        return;
    }
}

// Needs a loaded map, as the UI node is used unchecked.
engine::Node* MapView::findStep(int level) const {
    for (engine::Node* child : getUINode()->getChildren()) {
        if (child->getName() == kStepName && child->getTag() == level) return child;
    }
    return nullptr;
}

bool MapView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    engine::Node* ui = getUINode();
    if (getIsClose() || ui == nullptr) return false;
    const auto& children = ui->getChildren();
    // The node drawn last is on top, so it is asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::Node* child = *it;
        // A closed node does not end the search, so an open one beneath it can still be picked.
        if (isChoice(child) && getIsClickNode(child, touch->getLocation()) && isOpen(child)) {
            setClickNode(child);
            return true;
        }
    }
    return false;
}

void MapView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::Node* node = getClickNode();
    // A release away from the pressed node cancels the choice and leaves the map ready for
    // another.
    if (node == nullptr || !getIsClickNode(node, touch->getLocation())) return;
    setIsClose(true);
    onSeleteScene(node);
}

void MapView::onSeleteScene(engine::Node* node) {
    // Must come before addCurrentMap, which reads the level back from the manager.
    MapManager::getInstance()->setCurrentMap(node->getTag());
    addCurrentMap();
    SoundManager::getInstance()->onPlayEffect(kClickSound);
    EffectManager* effects = EffectManager::getInstance();
    effects->playToFlatToInit(node, 1, 1);
    // A tap on a level squashes its step too; a tap on a step squashes the step alone.
    if (node->getName() == kLevelName) {
        if (engine::Node* step = findStep(node->getTag())) effects->playToFlatToInit(step, 1, 1);
    }
    node->runAction(engine::Sequence::create({
        engine::DelayTime::create(kChangeDelaySeconds),
        engine::CallFunc::create([node] {
            const int scene = getLevelScene(node->getTag());
            if (isChoice(node) && scene != SCENE_NONE) ScreenManager::getInstance()->changeScene(scene, true);
        }),
    }));
}
