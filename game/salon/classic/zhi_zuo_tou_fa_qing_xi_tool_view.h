#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "game/framework/looping_sound.h"
#include "game/framework/tool_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_qing_xi_view.h"

namespace engine {
class Node;
class Sprite;
class Touch;
}  // namespace engine

/// The wash tool bar: shampoo, shower, dryer, scissors and comb, one offered per step. A dragged tool works
/// on the customer at its working point; its release tells the wash whether the step is done.
class ZhiZuoTouFaQingXiToolView final : public ToolView {
public:
    /// A built wash tool bar with every tool hidden, serving `wash` (the phase that adds it), autoreleased.
    static ZhiZuoTouFaQingXiToolView* create(ZhiZuoTouFaQingXiView* wash);

    /// Loads the tool bar and hides every tool.
    void onRun() override;
    /// Starts the drag of the touched tool with its picture and extras; another node starts none.
    bool onToolDropBegan(engine::Touch* touch) override;
    /// The dragged tool works at its working point, then its picture follows the finger.
    void onToolDropMoved(engine::Touch* touch) override;
    /// The dragged tool's release: its sound stops and the step moves on when its work is done.
    void onToolDropEnded(engine::Touch* touch) override;
    /// Stops the sound of a tool still in the hand, then exits as a tray.
    void onExit() override;

    /// Flies in the tool of the step (none for the steps without one).
    void onChangeStep(QINGXITOUFA_STEP step);

    /// Tool names.
    static constexpr const char* kShampooName = "xifaye";
    static constexpr const char* kShowerName = "pentou";
    static constexpr const char* kDryerName = "chuifengji";
    static constexpr const char* kScissorsName = "jiandao";
    static constexpr const char* kCombName = "shuzi";
    /// The comb's particle on its drag picture, shown while the comb is on the hair.
    static constexpr const char* kCombParticleName = "par_toufa";
    /// The shower and the dryer turn one hair layer into the other by this much opacity a move; the comb by
    /// kCombStep.
    static constexpr int kWaterStep = 5;
    static constexpr int kCombStep = 2;
    /// Sides of the squares around the working point: shower and dryer, scissors (design points).
    static constexpr float kWaterReach = 50;
    static constexpr float kScissorsReach = 100;
    /// A foamed bubble pops in over this many seconds.
    static constexpr double kFoamSeconds = 0.5;
    /// One bubble in kFoamParticleChance gets the foam particle.
    static constexpr int kFoamParticleChance = 3;
    /// A rinsed bubble slides this far down and fades, then comes back waiting (seconds, design points).
    static constexpr double kRinseSeconds = 0.5;
    static constexpr double kRinseBackSeconds = 0.6;
    static constexpr float kRinseDrop = 100;
    /// A wet drop's scale is (random mod kDropScaleSpan + kDropScaleBase) / kDropScaleDivisor.
    static constexpr int kDropScaleSpan = 5;
    static constexpr int kDropScaleBase = 5;
    static constexpr float kDropScaleDivisor = 10;
    /// A dripping drop falls this far in this long, and again.
    static constexpr float kDripFall = 100;
    static constexpr double kDripSeconds = 0.5;
    /// The dryer's particle turns this many degrees.
    static constexpr float kDryerParticleDegrees = -130;

    /// The node file its build reads.
    static constexpr const char* kUIFile = "2_ui.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit ZhiZuoTouFaQingXiToolView(ZhiZuoTouFaQingXiView* wash) : wash_(wash) {}
    ~ZhiZuoTouFaQingXiToolView() override;

    struct WashTool;
    /// The tool of that name; null for any other name.
    static const WashTool* findTool(const std::string& name);
    /// The tool being dragged; null without a drag.
    const WashTool* draggedTool() const;
    ZhiZuoTouFaQingXiView* washView() const { return wash_; }
    engine::Node* customerPart(const char* name) const;

    // Extras at the start of a drag, on the drag picture.
    void beginShower(engine::Sprite* picture);
    void beginDryer(engine::Sprite* picture);
    void beginScissors(engine::Sprite* picture);
    void beginComb(engine::Sprite* picture);
    // Work at the working point on a move.
    void foam(const engine::Vec2& tip);
    void rinse(const engine::Vec2& tip);
    void dry(const engine::Vec2& tip);
    void cut(const engine::Vec2& tip);
    void comb(const engine::Vec2& tip);
    // Work on release.
    void endShampoo();
    void endShower();
    void endDryer();
    void endScissors();
    void endComb();

    ZhiZuoTouFaQingXiView* wash_;  ///< the phase this bar is a child of
    LoopingSound loop_;            ///< the looping sound of the tool at work
};
