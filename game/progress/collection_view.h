#pragma once

#include <vector>

#include "game/framework/ui_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The card album: the twelve cards, face up when won, one or two of the won ones sparkling; a tap on a
/// won card zooms it over a grey backdrop and the next tap sends it back.
class CollectionView final : public UIView {
public:
    static CollectionView* create();

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kCardName = "card";
    static constexpr const char* kZoomedName = "selectView";
    static constexpr const char* kBackdropName = "huiceng";
    /// Where a zoomed card goes and how large, in the album's design points.
    static constexpr float kZoomX = 340, kZoomY = 440;
    static constexpr float kZoomScale = 2.0f;
    static constexpr double kZoomSeconds = 0.5;
    /// The zoomed copy's opacity while it goes back.
    static constexpr int kReturningOpacity = 254;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    CollectionView() = default;
    ~CollectionView() override = default;

    void showCards();
    void addSparkles(const std::vector<engine::Node*>& openCards);
    void zoomIn(engine::Node* card);
    void zoomOut(engine::Node* card, engine::Node* zoomed);
};
