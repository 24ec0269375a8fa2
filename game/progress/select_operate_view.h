#pragma once

#include "engine/base/geometry.h"
#include "game/framework/base_view.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

/// The handle of a placed sticker (its parent): a frame round it. A touch that starts on the sticker drags
/// it, one that starts beside it turns and scales it round its centre, and a short tap ends the editing. A
/// sticker dragged out of its box is removed.
class SelectOperateView final : public BaseView {
public:
    static SelectOperateView* create();

    /// Builds the frame and takes its size.
    void onRun() override;
    /// Tells the manager it has gone, then exits.
    void onExit() override;

    /// Clockwise angle (0 to 360 degrees) of a point of the sticker's parent round the sticker's position.
    float getRotation(const engine::Vec2& parentPoint) const;
    void onMove(engine::Touch* touch);
    void onRotation(engine::Touch* touch);
    void onScale(engine::Touch* touch);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The box the sticker must stay inside, in the sticker's parent's coordinates.
    virtual engine::Vec2 getLeftBottom() const { return leftBottom; }
    virtual void setLeftBottom(const engine::Vec2& point) { leftBottom = point; }
    virtual engine::Vec2 getRightTop() const { return rightTop; }
    virtual void setRightTop(const engine::Vec2& point) { rightTop = point; }

    static constexpr const char* kFramePicture = "selectflag.png";
    static constexpr float kMinScale = 0.5f, kMaxScale = 2.0f;
    /// A gesture that stays this close to its start on both axes (window pixels) is a tap.
    static constexpr float kTapSlopPixels = 30.0f;
    /// Closer to the centre than this (parent points) on an axis, that axis cannot measure a scale.
    static constexpr float kMinScaleReach = 1.0f;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    SelectOperateView() = default;
    ~SelectOperateView() override = default;

    engine::Node* sticker() const { return getParent(); }
    engine::Vec2 toStickerParent(const engine::Vec2& worldPoint) const;

    float startScale = 1.0f;
    engine::Vec2 touchStartPoint;
    float startAngle = 0.0f;
    /// The sticker's turn and place at touch-down, so a gesture goes on from where the sticker stands.
    float startRotation = 0.0f;
    engine::Vec2 startPosition;
    engine::Vec2 leftBottom;
    engine::Vec2 rightTop;
};
