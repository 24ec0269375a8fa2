#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "game/framework/draw_manager.h"
#include "game/framework/effect_manager.h"
#include "game/framework/head_manager.h"
#include "game/framework/ui_layer.h"
#include "game/progress/trophy_manager.h"
#include "game/progress/trophy_open_view.h"
#include "game/stage/effect_layer.h"
#include "tests/game/salon/opening_fixture.h"

namespace salon_testing {

/// The built game for the hair design and ornament making screens: the brush, the hint hands, the
/// effects and the trophies start afresh too, and a finger can be held and moved between checks.
class DesignOrnamentTest : public OpeningTest {
protected:
    void SetUp() override {
        resetManagers();
        OpeningTest::SetUp();
    }

    void TearDown() override {
        OpeningTest::TearDown();
        resetManagers();
    }

    /// Where the finger goes so that a point of the drag copy `offset` (window pixels) from the finger
    /// lands on `target`.
    static engine::Vec2 fingerFor(const engine::Vec2& target, const engine::Vec2& offset) {
        return target - offset;
    }

    /// The drag copy on the effect layer; null when none.
    static engine::Sprite* dragCopy() {
        return dynamic_cast<engine::Sprite*>(
            EffectLayer::getInstance()->getChildByName(EffectLayer::kDropViewName));
    }
    /// A node's position in window pixels, through its parent.
    static engine::Vec2 worldOf(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    /// The number of guide markers on the effect layer.
    static int guideMarkers() {
        int count = 0;
        for (engine::Node* child : EffectLayer::getInstance()->getChildren())
            count += child->getName() == "tishiquan_head";
        return count;
    }
    static bool hasClickHead() { return EffectLayer::getInstance()->getChildByName("click_head") != nullptr; }
    static bool trophyOpen(int id) { return TrophyManager::getInstance()->getTrophy(id).open; }
    static bool trophyPopupShown() {
        for (engine::Node* child : UiLayer::getInstance()->getChildren()) {
            if (dynamic_cast<TrophyOpenView*>(child) != nullptr) return true;
        }
        return false;
    }

private:
    static void resetManagers() {
        TrophyManager::reset();
        DrawManager::reset();
        HeadManager::reset();
        EffectManager::reset();
    }
};

}  // namespace salon_testing
