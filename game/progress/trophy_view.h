#pragma once

#include "engine/base/geometry.h"
#include "game/framework/base_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The trophy shelf (screen 15): every trophy won stands at its saved place, the others show their grey
/// places; a won trophy can be dragged, and each drop saves its place.
class TrophyView final : public BaseView {
public:
    /// A built shelf, autoreleased.
    static TrophyView* create();

    /// Loads the background and the shelf, shows the trophies won and puts each at its place.
    void onRun() override;
    /// Shows the won trophies and hides their grey places; the one just won sparkles and chimes.
    void showOpenTrophy();
    /// Picks up the first won trophy under the finger (in the shelf's child order) and raises it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Moves the trophy picked up by the finger's movement since the last touch event.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Lowers the trophy, brings it wholly into the shelf's reach and saves its place.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// Local z order of a trophy while it is dragged, and after it is dropped.
    static constexpr int kDragZOrder = 100;
    static constexpr int kDroppedZOrder = 1;

    /// The node files its build reads.
    static constexpr const char* kBackgroundFile = "trophy/trophy_bj.csb";
    static constexpr const char* kUIFile = "trophy/trophy.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    TrophyView() = default;
    ~TrophyView() override = default;

    /// Puts each won trophy at its saved place; a trophy never placed keeps its file place, which is saved
    /// (trophy 1 then shows the hint hand sliding from it to the window's middle).
    void placeTrophies();
    /// Moves a trophy, the least it takes, until its whole box lies where a child sees and reaches it: on
    /// the window's safe area, above the banner, clear of the shown buttons; with or without the banner's
    /// lift of the screen, so a place kept on one visit is in reach on the next.
    static void keepInReach(engine::Node* trophy);

    engine::Vec2 lastTouchPoint;  ///< window location of the last touch event of the current drag
};
