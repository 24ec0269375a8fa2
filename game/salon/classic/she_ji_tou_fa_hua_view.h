#pragma once

#include "engine/base/geometry.h"
#include "game/framework/drop_view.h"

namespace engine {
class Event;
class LoadingBar;
class Node;
class Sprite;
class Touch;
}  // namespace engine

/// The tracing pop-up of the hair design screen: the player drags a pen over a blank design card, the
/// design shows under the pen's tip and a bar fills as the tip passes the card's hit points. Releasing the
/// pen once every hit point is passed marks the design traced and closes the pop-up.
class SheJiTouFaHuaView final : public DropView {
public:
    /// What the pop-up tells the screen that opens it.
    class Owner {
    public:
        /// Design `design` has been traced; the pop-up closes next.
        virtual void onTouFaTraced(int design) = 0;

    protected:
        ~Owner() = default;
    };

    /// A built pop-up for `owner` (null: one that tells nobody), autoreleased; give it its design with
    /// addTouFa before showing it.
    static SheJiTouFaHuaView* create(Owner* owner);

    /// Sets the design the pop-up traces, 1 to 6; another number leaves the pen unable to paint.
    void addTouFa(int design);
    /// The design the pop-up traces; 0 until addTouFa.
    int getDesignNumber() const { return designNumber; }

    /// Dims what lies behind, loads the pop-up with its looping timeline, hides the bar at 0 percent and
    /// brings the pen in.
    void onRun() override;
    /// Plays the pen's sound and slides the pen in from kPenEntryOffset design points to its right.
    void addBi();
    /// Pops the progress bar in over kBarPopSeconds.
    void addJinDu();
    /// Shrinks the progress bar away over kBarPopSeconds, then hides it.
    void removeJinDu();
    /// Claims every touch: the close button, or the start of a pen drag with its brush stroke.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Paints the design at the pen's tip, passes the hit points under it and moves the pen.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Ends the pen drag (finishing the design when every hit point is passed), or closes on "close".
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    /// Reloads the blank card, so the next pop-up starts blank; then exits as a drag view.
    void onExit() override;

    /// The pen's tip in window pixels for a finger at `location`: kTipShare of the drag copy's scaled
    /// size to the lower left.
    engine::Vec2 getPenTip(const engine::Vec2& location) const;

    /// The designs are numbered 1 to kDesignCount.
    static constexpr int kDesignCount = 6;
    /// The pen comes in from this many design points to the right, after kPenEntryDelaySeconds, over
    /// kPenEntrySeconds.
    static constexpr float kPenEntryOffset = 340.0f;
    static constexpr double kPenEntryDelaySeconds = 0.5;
    static constexpr double kPenEntrySeconds = 0.5;
    /// The progress bar pops in and out over this many seconds.
    static constexpr double kBarPopSeconds = 0.5;
    /// The pen's drag copy settles at this share of the pen's size, centred on the finger.
    static constexpr float kPenDragScale = 0.5f;
    /// The tip lies this share of the copy's scaled width and height left of and below the finger.
    static constexpr float kTipShare = 0.3f;
    /// Brush radius in card pixels.
    static constexpr int kBrushRadius = 30;
    /// Each hit point passed adds 100 / 7 percent to the bar, which stops at kFullPercent.
    static constexpr double kFullPercent = 100.0;
    static constexpr double kHitStepPercent = kFullPercent / 7;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit SheJiTouFaHuaView(Owner* owner) : owner_(owner) {}
    ~SheJiTouFaHuaView() override = default;

    engine::Node* getJinDu() const;
    engine::LoadingBar* getProgressBar() const;
    engine::Sprite* getCard() const;
    bool hasValidDesign() const;
    /// Starts dragging the pen and its brush stroke.
    void startPen(engine::Touch* touch);
    /// Hides every visible hit point under the tip and adds its step to the bar.
    void passHitPoints(const engine::Vec2& tip);
    /// Whether every hit point is hidden (true when there are none).
    bool allHitPointsPassed() const;
    /// Tells the owner the design is traced, then closes.
    void finishDesign();
    /// Pops the pop-up out and removes it.
    void closeSelf();

    Owner* owner_;
    int designNumber = 0;
};
