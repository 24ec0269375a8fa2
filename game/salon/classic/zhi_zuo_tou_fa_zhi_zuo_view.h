#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "game/framework/base_view.h"

namespace engine {
class Node;
}

class ZhiZuoTouFaQingXiView;
class ZhiZuoTouFaZhiZuoToolView;

/// The course of a hairstyle, named by the tool each step offers.
enum ZHIZUOTOUFA_STEP {
    ZHIZUO_START = 1,        ///< at creation; no tool
    ZHIZUO_CURLER = 2,       ///< the curler on the style's curl target
    ZHIZUO_COMB = 3,         ///< the comb along the hint paths
    ZHIZUO_COMB_AGAIN = 4,   ///< the comb along further paths after a hair tie or a clip
    ZHIZUO_IRON = 5,         ///< the flat iron on the curls, with the progress bar
    ZHIZUO_SPRAY = 6,        ///< the setting spray
    ZHIZUO_FLOWER_CLIP = 7,  ///< the flower clip onto "faqia"
    ZHIZUO_CROWN_CLIP = 8,   ///< the crown clip onto "faqia"
    ZHIZUO_HAIR_TIE = 9,     ///< the hair tie onto "pijin"
    ZHIZUO_SCISSORS = 10,    ///< the scissors along a hint path
    ZHIZUO_DONE = 11,        ///< finished: the tool bar goes and the dye begins
};

/// Base of the six hairstyle views: the style's node file moved onto the washed customer, its tool bar, its
/// target card, the hint paths the comb and the scissors follow, the flat iron's bar and the hair animation
/// swap. A style adds its script through onTiShiSuccess and the hooks the tool bar calls.
class ZhiZuoTouFaZhiZuoView : public BaseView {
public:
    /// What the hairstyle asks of the screen it is a phase of.
    class Owner {
    public:
        /// The hairstyle is done: the dye follows.
        virtual void addRanFa() = 0;
        /// The washing phase before it; null when there was none.
        virtual ZhiZuoTouFaQingXiView* getQingXiView() const = 0;

    protected:
        ~Owner() = default;
    };

    /// Loads the style's node file and moves it onto the washed customer, adds the tool bar and the card.
    void onRun() override;
    /// The current hint path is complete. Base: nothing.
    virtual void onTiShiSuccess();
    /// The curler's target among the hair's children; null when the style has none. Base: null.
    virtual engine::Node* getTangFaTarget() const;
    /// The curler reached its target. Base: nothing.
    virtual void addTangFa();
    /// The hair tie reached "pijin". Base: nothing.
    virtual void addPinJin();
    /// The spray was released. Base: nothing.
    virtual void addDingXing();
    /// A clip has been placed on "faqia" and let go. Base: nothing.
    virtual void onClipPlaced();

    /// Moves the style on to `step`: 5 also pops the bar in, 11 hides the tool bar and starts the dye; the
    /// current step again changes nothing.
    void onChangeStep(ZHIZUOTOUFA_STEP step);
    /// The progress bar pops in.
    void addJinDu();
    /// The progress bar shrinks away and hides.
    void removeJinDu();
    /// The bar shows how far the curls have been ironed flat, 0 to 100 percent, whatever their number.
    void updateJinDu();
    /// The current hint path "tishi" k; null when the style has no path k.
    engine::Node* getTiShi() const;
    /// Marks the first unmarked point of the current path when the working point (window pixels) reaches
    /// it, then reports a complete path.
    void onTiShiMove(const engine::Vec2& worldPoint);
    /// The current path pops in, keeping its mirroring.
    void addTiShiAction();
    /// The current path shrinks away; the path current at its end then hides.
    void removeTiShiAction();

    /// The style's number, 1 to 6: the number of its node files.
    int getStyleNumber() const { return styleNumber_; }
    /// Number k of the current hint path.
    int getHintIndex() const { return hintIndex_; }
    /// The current step.
    ZHIZUOTOUFA_STEP getStyleStep() const { return styleStep_; }
    /// The tool bar.
    ZhiZuoTouFaZhiZuoToolView* getStyleToolView() const { return styleToolView_; }
    /// The hair group's children named "juanfa".
    std::vector<engine::Node*> getCurls() const;

    /// Names in a style's node file.
    static constexpr const char* kHairName = "toufa";
    static constexpr const char* kHairAnimationName = "toufa_animate";
    static constexpr const char* kPathsName = "tishi";
    static constexpr const char* kBarName = "jindu";
    static constexpr const char* kBarFillName = "pro";
    static constexpr const char* kClipTargetName = "faqia";
    static constexpr const char* kHairTieTargetName = "pijin";
    static constexpr const char* kCurlName = "juanfa";
    static constexpr const char* kDyeSpriteName = "yanse";
    /// The style file is laid out this far right and up of the washing file (design points).
    static constexpr float kLayoutOffsetX = 70;
    static constexpr float kLayoutOffsetY = 35;
    /// Seconds from the view's building to its first step.
    static constexpr double kStartDelaySeconds = 0.2;
    /// Pops of the bar, seconds.
    static constexpr double kPopSeconds = 0.5;
    /// Side of the square around the working point that marks a point (design points).
    static constexpr float kPointReach = 70;
    /// A full bar, percent.
    static constexpr float kFullBarPercent = 100;

protected:
    /// Hairstyle `style` of `owner` (null: one that hands over to nothing).
    ZhiZuoTouFaZhiZuoView(int style, Owner* owner) : owner_(owner), styleNumber_(style) {}
    ~ZhiZuoTouFaZhiZuoView() override;

    /// How a style starts.
    struct StyleStart {
        bool curls = false;  ///< the curls are shown, the other hair waits, and the bar is empty and hidden
        bool clipTarget = false;  ///< "faqia" waits
        ZHIZUOTOUFA_STEP first = ZHIZUO_COMB;
    };
    /// The style's start: the hair and every path and point wait, then the first step after 0.2 s.
    void startStyle(const StyleStart& start);
    /// The common reaction to a finished path: it hides at once and its animation is swapped in. Answers the
    /// new hair animation (null when it could not be loaded).
    engine::Node* finishPath();
    /// Swaps the hair animation for the file's, played once; answers it (null when it could not be loaded).
    engine::Node* swapHair(const std::string& file);
    /// The hair animation of path k of this style.
    std::string pathAnimation(int k) const;
    /// Hides the washed customer's neat hair.
    void hideWashedHair();
    /// Moves on to the next path.
    void nextPath() { ++hintIndex_; }

private:
    void placeOnCustomer(engine::Node* ui);

    Owner* const owner_;
    const int styleNumber_;
    int hintIndex_ = 1;
    ZHIZUOTOUFA_STEP styleStep_ = ZHIZUO_START;
    ZhiZuoTouFaZhiZuoToolView* styleToolView_ = nullptr;  ///< a child of this view
    /// Each curl's opacity when the style started, in child order, for the bar.
    std::vector<int> curlStartOpacities_;
};
