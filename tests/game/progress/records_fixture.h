#pragma once

#include <string>

#include "engine/base/calendar.h"
#include "engine/io/user_default.h"
#include "engine/scene/node.h"
#include "engine/ui/menu_item.h"
#include "game/framework/base_view.h"
#include "game/framework/button_layer.h"
#include "game/framework/local_manager.h"
#include "game/framework/ui_layer.h"
#include "game/progress/achievement_manager.h"
#include "game/progress/collection_manager.h"
#include "game/progress/daily_manager.h"
#include "game/progress/map_manager.h"
#include "tests/support/game_fixture.h"

namespace testing_support {

/// The whole game built and its settings fan folded, with helpers for the progress records and popups.
class RecordsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        buildGame();
        step(ButtonLayer::kFanMoveSeconds + ButtonLayer::kFanSettleSeconds);
    }

    /// The records read again from the store, as at the next start.
    static void restart() {
        MapManager::reset();
        AchievementManager::reset();
        CollectionManager::reset();
        DailyManager::reset();
        LocalManager::reset();
        LocalManager::getInstance()->onReadLocal();
    }

    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    static void setToday(int year, int month, int day) {
        engine::Calendar::getInstance().setToday(engine::LocalDate{year, month, day});
    }

    /// The first view of type T on the UI layer; null when none.
    template <class T>
    static T* onUiLayer() {
        for (engine::Node* child : UiLayer::getInstance()->getChildren()) {
            if (auto* view = dynamic_cast<T*>(child)) return view;
        }
        return nullptr;
    }
    template <class T>
    static int countOnUiLayer() {
        int count = 0;
        for (engine::Node* child : UiLayer::getInstance()->getChildren())
            count += dynamic_cast<T*>(child) != nullptr;
        return count;
    }
    /// The first child of `parent` with that name and tag; null when none.
    static engine::Node* child(engine::Node* parent, const std::string& name, int tag) {
        if (parent == nullptr) return nullptr;
        for (engine::Node* each : parent->getChildren()) {
            if (each->getName() == name && each->getTag() == tag) return each;
        }
        return nullptr;
    }
    /// The window point at the middle of a node.
    static engine::Vec2 middleOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    void tapNode(const engine::Node* node) { tap(middleOf(node)); }
    /// How often an effect whose file name ends with `name` was played.
    int timesPlayed(const std::string& name) const {
        int count = 0;
        for (const std::string& file : playedEffects()) {
            if (file.size() >= name.size() && file.compare(file.size() - name.size(), name.size(), name) == 0)
                ++count;
        }
        return count;
    }
};

}  // namespace testing_support
