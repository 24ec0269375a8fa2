#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "game/framework/base_view.h"
#include "game/framework/hint_path_pop.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_tool_view.h"

namespace engine {
class Sprite;
}  // namespace engine

/// What follows each stage of one new hairstyle.
struct NewStyleScript {
    int number;                  ///< 1 to 4: the number of its node files
    NEW_ZHIZUO_STEP afterComb;   ///< the step after the combing
    NEW_ZHIZUO_STEP afterIron;   ///< the step after the ironing (NEW_STEP_START: the style is not ironed)
    int paths;                   ///< hint paths "tishi1".."tishi<paths>"
    NEW_ZHIZUO_STEP afterPaths;  ///< the step after the last path: the finished look
};

/// Base of the four new hairstyles: the style's node file, its tool bar with the comb and the flat iron,
/// the step machine, the hint paths the comb follows dot by dot and the stage animations they add.
class NewZhiZuoTouFaParentView : public BaseView, public NewZhiZuoTouFaToolView::Owner {
public:
    /// What a hairstyle asks of the screen it is made on.
    class Owner {
    public:
        /// The hair as she arrives, and straightened; null when the screen's file lacks it.
        virtual engine::Node* getChuShi() const = 0;
        virtual engine::Node* getLaZhi() const = 0;

    protected:
        ~Owner() = default;
    };

    /// Hides every hint path (their dots waiting at opacity 1) and the finished look; adds the tool bar.
    void onRun() override;
    /// The current hint path is complete. Base: nothing.
    virtual void onTiShiSuccess();
    /// Puts clip n on the finished look. Base: no clip belongs to the style; logged.
    virtual void addFaKa(int clip);

    /// The node file of new hairstyle n.
    static std::string getStyleFile(int number);

    /// Enters the step: the tool bar offers its tool, a finished step shows the look, its panel and next.
    void changeStep(NEW_ZHIZUO_STEP step);
    /// Marks the current path's first unmarked dot when the comb's tip (window pixels) reaches it, and
    /// reports a path whose dots are all marked.
    void onTiShiMove(const engine::Vec2& tip) override;
    /// The current path "tishi" k; null when the style has none.
    engine::Node* getTiShi() const;
    /// The current path pops in to its size, keeping its mirroring.
    void addTiShiAction() override;
    /// The current path shrinks away; the path current at its end then hides.
    void removeTiShiAction() override;
    /// Hides the arriving hair and plays the 2 s combing, then moves on.
    void addShuZiAction() override;
    /// Hides the arriving and straight hair and plays the 1 s ironing, then moves on.
    void addZhiJiaBanAction() override;
    /// The screen's arriving hair; null when its file lacks it.
    engine::Node* getChuShi() const override;

    NEW_ZHIZUO_STEP getStyleStep() const { return styleStep_; }
    int getHintIndex() const { return hintIndex_; }
    int getStyleNumber() const { return script_.number; }
    NewZhiZuoTouFaToolView* getToolView() const { return toolView_; }
    /// The sprite the dye panel paints; null when the style has none.
    engine::Sprite* getRanSe() const;
    /// The finished look; null when the file lacks it.
    engine::Node* getWanCheng() const { return wanCheng_; }

    static constexpr const char* kPathsName = "tishi";
    static constexpr const char* kFinishedName = "wancheng";
    static constexpr const char* kDyeSpriteName = "ranse";
    static constexpr const char* kClipName = "faka";
    static constexpr const char* kStageName = "toufa_animate";
    static constexpr const char* kDyePanelName = "ranfa_ui";
    static constexpr const char* kClipPanelName = "faka_ui";
    static constexpr int kStageZOrder = -1;
    /// Pops of the paths, seconds; a path pops to 1, or to kSmallPathScale when its tag is kSmallPathTag.
    static constexpr double kPopSeconds = HintPathPop::kPopSeconds;
    static constexpr int kSmallPathTag = 1;
    static constexpr float kSmallPathScale = 0.6f;
    /// Side of the square around the comb's tip that marks a dot (the dot's parent's units).
    static constexpr float kDotReach = 100;
    /// The combing and the ironing, seconds.
    static constexpr double kCombSeconds = 2.0;
    static constexpr double kIronSeconds = 1.0;

protected:
    NewZhiZuoTouFaParentView(Owner* screen, const NewStyleScript& script)
        : screen_(screen), script_(script) {}
    ~NewZhiZuoTouFaParentView() override;

    /// Loads the style's node file as the UI node.
    void loadStyle();
    /// The common end of a path: it hides, its stage replaces the last, and the next path pops in or the
    /// style is finished.
    void finishTiShi();

private:
    /// Plays the animation once; after `seconds` (on the animation, or on this view without one) the
    /// continuation runs and the animation goes.
    void playThen(const char* file, double seconds, std::function<void()> then);
    void showFinished();

    Owner* screen_;  ///< the screen that made this style
    const NewStyleScript script_;
    NEW_ZHIZUO_STEP styleStep_ = NEW_STEP_START;
    int hintIndex_ = 1;
    NewZhiZuoTouFaToolView* toolView_ = nullptr;  ///< a child of this view
    engine::Node* paths_ = nullptr;               ///< the UI node's "tishi"
    engine::Node* wanCheng_ = nullptr;            ///< the UI node's "wancheng"
};
