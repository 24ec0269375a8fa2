#pragma once

#include "engine/base/geometry.h"
#include "game/framework/tool_view.h"

namespace engine {
class Node;
class Touch;
}  // namespace engine

/// The step of a new hairstyle, named by what it offers.
enum NEW_ZHIZUO_STEP {
    NEW_STEP_START = 1,   ///< at creation; no tool
    NEW_STEP_COMB = 2,    ///< the comb; its tip on the hair plays the 2 s combing
    NEW_STEP_IRON = 3,    ///< the flat iron; its tip on the hair plays the 1 s straightening
    NEW_STEP_HINT_A = 4,  ///< the comb along hint paths (style 1)
    NEW_STEP_DYE_A = 5,   ///< finished look and the dye panel (style 1)
    NEW_STEP_HINT_B = 6,  ///< the comb along hint paths (style 2)
    NEW_STEP_CLIP = 7,    ///< finished look and the clip panel (style 2)
    NEW_STEP_HINT_C = 8,  ///< the comb along hint paths; no style asks for it
    NEW_STEP_HINT_D = 9,  ///< the comb along hint paths (styles 3 and 4)
    NEW_STEP_DYE_B = 10,  ///< finished look and the dye panel (style 4)
    NEW_STEP_DONE = 11,   ///< finished look, no panel (style 3)
};

/// The tool bar of a new hairstyle: the comb and the flat iron, one offered by each step, dragged from
/// touch-down. The comb works on the arriving hair or along the hint paths, the iron on the arriving hair.
class NewZhiZuoTouFaToolView final : public ToolView {
public:
    /// What the bar asks of the hairstyle it works on.
    class Owner {
    public:
        /// The arriving hair the comb and the iron work on; null when there is none.
        virtual engine::Node* getChuShi() const = 0;
        /// The comb's tip (window pixels) has moved along the current hint path.
        virtual void onTiShiMove(const engine::Vec2& tip) = 0;
        /// The current hint path pops in while the comb is held, and shrinks away when it is let go.
        virtual void addTiShiAction() = 0;
        virtual void removeTiShiAction() = 0;
        /// The comb, or the iron, has reached the arriving hair.
        virtual void addShuZiAction() = 0;
        virtual void addZhiJiaBanAction() = 0;

    protected:
        ~Owner() = default;
    };

    /// A built tool bar with both tools hidden, for `owner`; autoreleased.
    static NewZhiZuoTouFaToolView* create(Owner* owner);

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
    /// Whether the step offers the comb along hint paths.
    static bool isHintStep(NEW_ZHIZUO_STEP step);
    /// Whether the step offers the comb at all.
    static bool isCombStep(NEW_ZHIZUO_STEP step);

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
    explicit NewZhiZuoTouFaToolView(Owner* owner) : owner_(owner) {}
    ~NewZhiZuoTouFaToolView() override = default;

    /// The bar's page "tool1", holding both tools; null when the file lacks it.
    engine::Node* page() const;
    engine::Node* tool(const char* name) const;
    /// The tool's copy hides and the tool goes transparent until its next fly-in.
    void putDown(engine::Node* tool);

    Owner* owner_;  ///< the style that made this bar
    NEW_ZHIZUO_STEP toolStep_ = NEW_STEP_START;
};
