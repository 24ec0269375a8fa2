#pragma once

#include "game/framework/drop_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The gift box of the customer dress-up: it rises closed, opens on a tap, and its ornament is dragged into
/// the customer's hair; then it leaves.
class GuKeHuanZhuangTool1View final : public DropView {
public:
    /// What the box asks of the screen it lies on.
    class Owner {
    public:
        /// The back view's ornament slot of the chosen ornament; null when there is none.
        virtual engine::Node* getTouShi() const = 0;
        /// The ornament has reached the slot, which shows it filled.
        virtual void fillTouShi() = 0;
        /// The ornament is placed: the hand that shows the swipe.
        virtual void addZhuanShen() = 0;

    protected:
        ~Owner() = default;
    };

    /// A built gift box for `owner` (null: one with no slot to fill), autoreleased.
    static GuKeHuanZhuangTool1View* create(Owner* owner);

    /// Loads the box SelectHeZi with the ornament SelectTouShi and lets it rise with a tapping hand on it.
    void onRun() override;
    /// A tap on the closed box, or the start of a drag of the ornament; other touches are not claimed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Places the ornament as soon as its working point reaches the slot; the copy follows the finger.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Ends the drag (a placed ornament sends the box away) or opens the tapped box.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The box rises from and leaves to this many design points below its place, in kMoveSeconds.
    static constexpr float kRiseDesignPoints = 200.0f;
    static constexpr double kMoveSeconds = 0.5;
    /// The ornament's copy is 1.2 times its size; its working point lies kWorkingShare of the copy's scaled
    /// size left of and above the finger.
    static constexpr float kDragScale = 1.2f;
    static constexpr float kWorkingShare = 0.3f;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit GuKeHuanZhuangTool1View(Owner* owner) : owner_(owner) {}
    ~GuKeHuanZhuangTool1View() override = default;

    /// The owner; null (logged) for a box without one.
    Owner* getOwner() const;
    engine::Node* getSlot() const;

    engine::Node* closedBox_ = nullptr;
    engine::Node* openBox_ = nullptr;
    engine::Node* ornament_ = nullptr;
    Owner* owner_;
};
