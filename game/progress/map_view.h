#pragma once

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// Screen 4, the level map: six levels, a flag on the current one, and a tap on an open level that moves
/// the flag there and, a moment later, goes to that level's salon screen. It takes one choice.
class MapView final : public BaseView {
public:
    /// A built map, autoreleased.
    static MapView* create();

    /// Loads the background and the looping map, then places the flag.
    void onRun() override;
    /// Puts the flag on the current level with a squash; a current level with no node leaves it.
    void addCurrentMap();
    /// Chooses the level of a "level" or "step" node: the flag moves, the node squashes, and after
    /// kChangeDelaySeconds the game goes to that level's screen.
    void onSeleteScene(engine::Node* node);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The screen a level leads to; SCENE_NONE for a tag that is no level.
    static int getLevelScene(int level);

    static constexpr const char* kLevelName = "level";
    static constexpr const char* kStepName = "step";
    static constexpr const char* kFlagName = "flag";
    /// Seconds from the tap to the change of screen.
    static constexpr double kChangeDelaySeconds = 0.3;

    /// The node files its build reads.
    static constexpr const char* kBackgroundFile = "ditu_bj.csb";
    static constexpr const char* kUIFile = "ditu.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    MapView() = default;
    ~MapView() override = default;

    /// The first "step" child of the map with that tag; null when none.
    engine::Node* findStep(int level) const;
};
