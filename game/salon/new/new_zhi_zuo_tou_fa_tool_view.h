#pragma once

#include "game/framework/tool_view.h"
#include "game/salon/new/new_zhi_zuo_tou_fa_parent_view.h"

namespace engine {
class Touch;
}  // namespace engine

/// The tool bar of a new hairstyle: the comb and the flat iron, one offered by each step, dragged from
/// touch-down. The comb works on the arriving hair or along the hint paths, the iron on the arriving hair.
class NewZhiZuoTouFaToolView final : public ToolView {
public:
    /// A built tool bar with both tools hidden, for the style; autoreleased.
    static NewZhiZuoTouFaToolView* create(NewZhiZuoTouFaParentView* style);

    /// Loads the tool bar and hides its tools.
    void onRun() override;
    /// Starts the drag of the offered tool when the finger is on it.
    bool onToolDropBegan(engine::Touch* touch) override;
    /// The tool works at its tip, then its copy follows the finger; nothing once the copy is hidden.
    void onToolDropMoved(engine::Touch* touch) override;
    /// A comb along the paths lets the path shrink away; the copy slides back.
    void onToolDropEnded(engine::Touch* touch) override;

    /// Hides both tools, then flies in the step's tool: the comb in the comb steps, the iron in step 3.
    void changeStep(NEW_ZHIZUO_STEP step);
    NEW_ZHIZUO_STEP getToolStep() const { return toolStep_; }

    static constexpr const char* kCombName = "jianweishu";
    static constexpr const char* kIronName = "zhibanjia";
    static constexpr const char* kCombPicture = "n_faxing/sy/jianweishu.png";
    static constexpr float kDragScale = 1.2f;
    /// The tips, as fractions of the copy's scaled size from the finger (x leftwards, y upwards).
    static constexpr float kCombTipX = -0.28f, kCombTipY = -0.07f;
    static constexpr float kIronTipX = -0.58f, kIronTipY = 0.23f;

    /// The node file its build reads.
    static constexpr const char* kUIFile = "new_faxing_ui.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit NewZhiZuoTouFaToolView(NewZhiZuoTouFaParentView* style) : style_(style) {}
    ~NewZhiZuoTouFaToolView() override = default;

    /// The bar's page "tool1", holding both tools; null when the file lacks it.
    engine::Node* page() const;
    engine::Node* tool(const char* name) const;
    /// The tool's copy hides and the tool goes transparent until its next fly-in.
    void putDown(engine::Node* tool);

    NewZhiZuoTouFaParentView* style_;  ///< the style that made this bar, its parent
    NEW_ZHIZUO_STEP toolStep_ = NEW_STEP_START;
};
