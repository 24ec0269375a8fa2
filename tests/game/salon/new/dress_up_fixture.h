#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "game/framework/data_manager.h"
#include "game/framework/effect_manager.h"
#include "game/framework/head_manager.h"
#include "game/framework/ui_layer.h"
#include "game/progress/trophy_manager.h"
#include "game/progress/trophy_open_view.h"
#include "game/stage/effect_layer.h"
#include "tests/game/salon/opening_fixture.h"

namespace salon_testing {

/// The built game for the dress-up and show screens, with the hint hands, effects and trophies afresh and a
/// customer who has been through hair making and ornament making.
class DressUpTest : public OpeningTest {
protected:
    void SetUp() override {
        resetManagers();
        OpeningTest::SetUp();
        DataManager* data = DataManager::getInstance();
        data->setSelectGuKe(1);
        data->setSelectTouFa(2);
        data->setSelectTouFaYanSe(3);
        data->setSelectTouShi(4);
        data->setSelectHeZi(2);
    }

    void TearDown() override {
        OpeningTest::TearDown();
        resetManagers();
    }

    /// A node's position in window pixels, through its parent.
    static engine::Vec2 worldOf(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    static engine::Node* effectChild(const char* name) {
        return EffectLayer::getInstance()->getChildByName(name);
    }
    static engine::Sprite* dragCopy() {
        return dynamic_cast<engine::Sprite*>(effectChild(EffectLayer::kDropViewName));
    }
    static int guideMarkers() {
        int count = 0;
        for (engine::Node* child : EffectLayer::getInstance()->getChildren())
            count += child->getName() == "tishiquan_head";
        return count;
    }
    static bool trophyOpen(int id) { return TrophyManager::getInstance()->getTrophy(id).open; }
    static bool trophyPopupShown() {
        for (engine::Node* child : UiLayer::getInstance()->getChildren()) {
            if (dynamic_cast<TrophyOpenView*>(child) != nullptr) return true;
        }
        return false;
    }
    /// The picture a sprite shows; empty for another node.
    static std::string pictureOf(const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr ? sprite->getPictureName() : std::string();
    }
    /// The picture a slot shows; empty when the slot is empty.
    static std::string slotPicture(const engine::Node* slot) {
        if (slot == nullptr || slot->getChildren().empty()) return std::string();
        return pictureOf(slot->getChildren().front());
    }

private:
    static void resetManagers() {
        TrophyManager::reset();
        HeadManager::reset();
        EffectManager::reset();
    }
};

/// One dress-up screen entered, its view kept, with its children by class.
template <class View, int kScene>
class DressUpScreenTest : public DressUpTest {
protected:
    /// The list slides in after 0.1 s, for 0.5 s.
    static constexpr double kListInSeconds = 0.7;

    /// Enters the screen and lets it settle for `settle` seconds.
    void enterScreen(double settle) {
        enter(kScene);
        view_ = screenView<View>();
        ASSERT_NE(view_, nullptr);
        ASSERT_NE(view_->getUINode(), nullptr);
        step(settle);
    }
    /// The view's first child of the class; null when none.
    template <class T>
    T* child() const {
        for (engine::Node* node : view_->getChildren()) {
            if (auto* found = dynamic_cast<T*>(node)) return found;
        }
        return nullptr;
    }

    View* view_ = nullptr;
};

}  // namespace salon_testing
