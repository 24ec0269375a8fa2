#pragma once

#include "game/framework/base_view.h"

/// The target card of a hairstyle: the finished look grows large over the dimmed screen, stays a while and
/// settles in its corner. It takes no touches, so the tools work while it shows.
class ZhiZuoTouFaFaXingView final : public BaseView {
public:
    /// A built card of hairstyle `style` (1 to 6), its animation started, autoreleased.
    static ZhiZuoTouFaFaXingView* create(int style);

    /// Dims the screen, loads the card with the style's picture and starts its animation.
    void onRun() override;
    /// The card grows from nothing in the middle, stays, then moves to its place while the dimming goes.
    void addAction();

    /// The name the hairstyle gives the card view, by which the dye phase hides it.
    static constexpr const char* kCardViewName = "faxing_ui";
    /// The card's sprite in its node file.
    static constexpr const char* kCardName = "faxing_ui";
    /// The card starts at this x (in its parent, design points) and grows to kBigScale over kGrowSeconds,
    /// stays kStaySeconds, then goes to its place at scale 1 over kSettleSeconds.
    static constexpr float kStartX = 340;
    static constexpr float kBigScale = 2;
    static constexpr double kGrowSeconds = 0.5;
    static constexpr double kStaySeconds = 3;
    static constexpr double kSettleSeconds = 0.5;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit ZhiZuoTouFaFaXingView(int style) : style_(style) {}
    ~ZhiZuoTouFaFaXingView() override = default;

    const int style_;
};
