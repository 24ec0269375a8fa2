#pragma once

#include <cstdint>

#include "engine/base/geometry.h"
#include "game/framework/drop_view.h"

namespace engine {
class Event;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class ZhiZuoTouFaQingXiToolView;

/// The course of the wash.
enum QINGXITOUFA_STEP {
    QINGXI_START = 1,    ///< at creation; nothing is offered
    QINGXI_CLIPS = 2,    ///< customer 1: the clips are dragged out of her tied-up hair into the tray
    QINGXI_UNTIE = 3,    ///< customer 1: a tap lets the tied-up hair down
    QINGXI_SHAMPOO = 4,  ///< the shampoo foams the bubbles
    QINGXI_SHOWER = 5,   ///< the shower washes the foam away and wets the hair
    QINGXI_DRY = 6,      ///< the dryer dries the hair and blows the drops away
    QINGXI_CUT = 7,      ///< customer 2: the scissors along the cut points
    QINGXI_COMB = 8,     ///< the comb makes the hair neat
    QINGXI_DONE = 9,     ///< the tool bar goes and the hairstyle begins
};

/// The washing phase of the hair-making screen: the customer with her hair layers, the clip tray and the
/// wash tool bar. The state of every small part (bubble, drop, cut point, clip, hair layer) is its opacity.
class ZhiZuoTouFaQingXiView final : public DropView {
public:
    /// What the wash tells the screen it is a phase of.
    class Owner {
    public:
        /// The wash is done: the hairstyle follows.
        virtual void addZhiZuo() = 0;

    protected:
        ~Owner() = default;
    };

    /// A built washing phase for `owner` (null: one that hands over to nothing), autoreleased; its first
    /// step comes 0.2 s after it enters the scene.
    static ZhiZuoTouFaQingXiView* create(Owner* owner);

    /// Loads the customers and the tray, adds the tool bar, shows the chosen customer with her foam and
    /// drops waiting, and asks for the first step after kStartDelaySeconds.
    void onRun() override;
    /// Picks a clip out of the tied-up hair, or takes the tap that lets the hair down.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// A picked clip follows the finger and drops into the tray over it.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Ends a clip drag (moving on once every clip is out) or lets the hair down.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    /// Stops the scissors' sound of a cut still running, then exits as a drag view.
    void onExit() override;

    /// The customer being washed: "guke1" when shown, otherwise "guke2"; null without the node file.
    engine::Node* getGuKe() const;
    /// Moves the wash on to `step`; the current step again changes nothing.
    void onChangeStep(QINGXITOUFA_STEP step);
    /// The tray slides in empty from the mirror of its place.
    void addPanZi();
    /// Puts a copy of the picture into the tray, with a hop.
    void addPanZiWuPin(engine::Sprite* picture);
    /// The tray slides out to the mirror of its place and hides.
    void removePanZi();
    /// The cut: kCutSeconds of the scissors' animation and sound, then the cut hair and the comb. A cut
    /// already running is not started again.
    void addJianDaoAction();
    /// The cut points pop in.
    void addTiShiAction();
    /// The cut points shrink away and hide.
    void removeTiShiAction();

    /// The current step.
    QINGXITOUFA_STEP getWashStep() const { return washStep_; }
    /// Whether the cut animation is running.
    bool getIsCutting() const { return isCutting_; }
    /// The wash tool bar.
    ZhiZuoTouFaQingXiToolView* getWashToolView() const { return washToolView_; }
    /// Whether the customer being washed is the first one, whose hair starts tied up.
    bool getIsFirstCustomer() const;
    /// The customer's child of that name; null when she or it is missing.
    engine::Node* getGuKePart(const char* name) const;

    /// Names of the customer's parts.
    static constexpr const char* kBubblesName = "paopao";
    static constexpr const char* kDropsName = "shui";
    static constexpr const char* kTiedHairName = "zhaqi";
    static constexpr const char* kClipName = "faqia";
    static constexpr const char* kDryHairName = "ganfa";
    static constexpr const char* kWetHairName = "shifa";
    static constexpr const char* kCutHairName = "jianfa";
    static constexpr const char* kNeatHairName = "zhengqi";
    static constexpr const char* kCutPointsName = "tishi";
    static constexpr const char* kTangleName = "luan";
    /// The hair under the loose layers: it keeps the hair opaque while one layer fades into the next, and
    /// leaves with the other layers when the wash hands over to the hairstyle.
    static constexpr const char* kUnderlayName = "di";
    /// The tied-up hair: its tap is taken, then released and fading.
    static constexpr std::uint8_t kTiedHairTapTaken = 254;
    static constexpr std::uint8_t kTiedHairFading = 253;
    /// Seconds from entering the scene to the first step.
    static constexpr double kStartDelaySeconds = 0.2;
    /// The tied-up hair fades out while the loose hair fades in, seconds.
    static constexpr double kUntieSeconds = 1.0;
    /// A clip's hop into the tray (seconds, design points), the cut points' pops (seconds).
    static constexpr double kClipHopSeconds = 0.5;
    static constexpr float kClipHopHeight = 100;
    static constexpr double kCutPointsPopSeconds = 0.5;
    /// The cut animation, seconds.
    static constexpr double kCutSeconds = 2.0;
    /// Drag scale of a picked clip.
    static constexpr float kClipDragScale = 1.2f;

    /// The node files its build reads.
    static constexpr const char* kUIFile = "2.csb";
    static constexpr const char* kCutAnimationFile = "2_jiandao_animate.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit ZhiZuoTouFaQingXiView(Owner* owner) : owner_(owner) {}
    ~ZhiZuoTouFaQingXiView() override;

    /// The customer number the wash plays; anything but 1 or 2 is logged and made 1 or 2.
    static int customerNumber();
    void showCustomer(int customer);
    /// Every part waits: foam, drops and cut points at opacity 1; the other layers hidden but the underlay.
    void prepareCustomer();
    /// The clips of customer 1's tied-up hair.
    engine::Node* tiedHair() const;
    bool pickClip(engine::Touch* touch);
    bool takeUntieTap(const engine::Vec2& location);
    void letHairDown(engine::Node* tiedUp);
    void finishCut();

    // The wash's own work on entering a step.
    void enterClips();
    void enterUntie();
    void enterShampoo();
    void enterShower();
    void enterComb();
    void enterDone();

    Owner* owner_;
    ZhiZuoTouFaQingXiToolView* washToolView_ = nullptr;  ///< a child of this view
    engine::Vec2 trayPosition_;                          ///< the tray's home in the UI node
    QINGXITOUFA_STEP washStep_ = QINGXI_START;
    bool isCutting_ = false;
};
