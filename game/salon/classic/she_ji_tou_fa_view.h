#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "game/framework/base_view.h"
#include "game/salon/classic/she_ji_tou_fa_hua_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The hair design screen: six design bubbles float over the salon. An untraced bubble opens the tracing
/// pop-up; a traced one chooses its hairstyle, wins the first trophy and goes on to hair making.
class SheJiTouFaView final : public BaseView, public SheJiTouFaHuaView::Owner {
public:
    /// A built hair design screen, autoreleased.
    static SheJiTouFaView* create();

    /// Loads the background and the UI, hides the next button, shows the traced designs and starts the
    /// entrances and the wobble.
    void onRun() override;
    /// Shows every traced design on its bubble (its picture, opacity kBubbleTraced).
    void changePaoPao();
    /// The character slides in from the mirror of her place and the bubbles pop in one after another.
    void addPaoPao();
    /// One wobble of every bubble round its home, re-arming itself every kWobbleRearmSeconds.
    void addMovePaoPao();
    /// Claims a touch that begins on a bubble; the first hit in child order is the one.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Opens the tracing pop-up for an untraced bubble, or chooses a traced one.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    /// Marks the design traced and shows it on its bubble.
    void onTouFaTraced(int design) override;

    /// Whether design `design` (1 to 6) has been traced in this run; false for any other number.
    static bool getIsDrawTouFa(int design);
    /// Marks design `design` (1 to 6) traced or not; other numbers are refused with a log line.
    static void setIsDrawTouFa(int design, bool traced);

    /// The designs are numbered 1 to kDesignCount.
    static constexpr int kDesignCount = SheJiTouFaHuaView::kDesignCount;
    /// A bubble's opacity tells whether its design has been traced.
    static constexpr int kBubbleUntraced = 255;
    static constexpr int kBubbleTraced = 254;
    /// The character's slide back from the mirror of her place, seconds.
    static constexpr double kCharacterSlideSeconds = 1.0;
    /// Bubble pop-ins: the first waits kFirstPopDelaySeconds, each next one kPopPitchSeconds longer; each
    /// grows over kPopSeconds.
    static constexpr double kFirstPopDelaySeconds = 1.5;
    static constexpr double kPopPitchSeconds = 0.3;
    static constexpr double kPopSeconds = 0.5;
    /// Wobble: out and back, kWobbleLegSeconds each; offsets of (rand() mod kWobbleSpan) - kWobbleHalf
    /// design points on each axis; the next wobble after kWobbleRearmSeconds.
    static constexpr double kWobbleLegSeconds = 1.0;
    static constexpr int kWobbleSpan = 90;
    static constexpr int kWobbleHalf = 45;
    static constexpr double kWobbleRearmSeconds = 2.0;

    /// The node files its build reads.
    static constexpr const char* kBackgroundFile = "1_bj.csb";
    static constexpr const char* kUIFile = "1.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    SheJiTouFaView() = default;
    ~SheJiTouFaView() override = default;

    /// The bubbles, children of "paopao" in child order; empty without "paopao".
    const std::vector<engine::Node*>& bubbles() const;
    /// A tap on a traced bubble: squash, trophy, the hairstyle stored, and off to hair making.
    void chooseDesign(engine::Node* bubble);
    /// A tap on an untraced bubble: the tracing pop-up for its design.
    void openTracing(engine::Node* bubble);

    // Each bubble wobbles round the place the node file gives it, so that it never drifts away.
    std::vector<engine::Vec2> bubbleHomes_;
};
