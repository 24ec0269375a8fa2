#pragma once

#include <cstdint>
#include <string>

#include "engine/base/geometry.h"
#include "game/framework/looping_sound.h"
#include "game/framework/move_tool_view.h"

namespace engine {
class Node;
class Sprite;
class Touch;
}  // namespace engine

/// The parts of the hair-care node file that the tools treat.
enum class HairCarePart {
    DirtyHair,    ///< "toufa_zang"
    WetHair,      ///< "toufa_shi"
    ShinyHair,    ///< "toufa_liang"
    Tangles,      ///< "luanfa": the tangles are its children
    Drops,        ///< "fashi": the water drops
    Shampoo,      ///< "xifasu": the shampoo foam blobs
    Conditioner,  ///< "hufasu": the conditioner foam blobs
    Debris,       ///< "zawu": debris "zawu" and their shadows "yingzi"
    Tray,         ///< "panzi": the debris tray
    Face,         ///< "face", holding the eyelid "yanpi"
    Lice,         ///< "shizi": the lice shown on the hair
    Count,
};

/// The hair-care tray: nine tools on six pages, each pulled out of the tray and dragged over customer 3.
/// A tool works at its tip on the screen's parts; the looping sounds of the showers and the dryer last as
/// long as their drag, and never outlive the tray.
class NewHuLiTouFaToolView final : public MoveToolView {
public:
    /// What the tray asks of the screen whose customer it treats.
    class Owner {
    public:
        /// The part of the screen's node file; null when the file lacks it.
        virtual engine::Node* getPart(HairCarePart part) const = 0;
        /// Whether the clock after shampoo or conditioner runs: the foams and their showers rest meanwhile.
        virtual bool getIsWaiting() const = 0;
        /// The debris tray slides in, and out again.
        virtual void addPanZi() = 0;
        virtual void removePanZi() = 0;
        /// The clock after shampoo or conditioner.
        virtual void addBiao() = 0;
        /// A new lice close-up opens over the screen.
        virtual void addShiZi() = 0;

    protected:
        ~Owner() = default;
    };

    /// A built tray for `owner`, on its first page; autoreleased.
    static NewHuLiTouFaToolView* create(Owner* owner);

    /// Loads the tray's six pages and shows the first.
    void onRun() override;
    /// Stops a looping sound still running, forgets the foam's brush picture, then exits as a tray.
    void onExit() override;
    /// Starts the drag of one of the nine tools with its picture and extras; any other node starts none.
    bool onToolDropBegan(engine::Touch* touch) override;
    /// The dragged tool works at its tip, then its picture follows the finger; nothing once it is hidden.
    void onToolDropMoved(engine::Touch* touch) override;
    /// The dragged tool's release work, then the picture slides back.
    void onToolDropEnded(engine::Touch* touch) override;

    /// Tool names.
    static constexpr const char* kTweezersName = "niezi";
    static constexpr const char* kScannerName = "saomiao";
    static constexpr const char* kShowerName = "pentou";
    static constexpr const char* kShampooName = "xifasu";
    static constexpr const char* kShampooShowerName = "pentou1";
    static constexpr const char* kConditionerName = "hufasu";
    static constexpr const char* kConditionerShowerName = "pentou2";
    static constexpr const char* kDryerName = "chuifengji";
    static constexpr const char* kCombName = "shuzi";

    /// Opacities that stand for the state of a part.
    static constexpr std::uint8_t kGone = 0;       ///< drop blown away, tangle combed out, debris held
    static constexpr std::uint8_t kWaiting = 1;    ///< dry spot, foam not applied; invisible, still hittable
    static constexpr std::uint8_t kRinsed = 2;     ///< foam rinsed off, for kRinsedSeconds
    static constexpr std::uint8_t kLeaving = 254;  ///< foam being rinsed, tangle being combed out
    static constexpr std::uint8_t kDone = 255;     ///< drop wet, foam applied, tangle or debris in the hair

    static constexpr const char* kDebrisName = "zawu";

    static constexpr int kPageCount = 6;
    /// Every tool is dragged at this scale.
    static constexpr float kDragScale = 1.2f;
    /// The shower and the dryer move their hair layer this much opacity a move.
    static constexpr int kLayerStep = 5;
    /// A foam blob pops in over this; a rinsed blob and a combed tangle slide this far down and fade over
    /// kSlideSeconds; a rinsed blob waits kRinsedSeconds at kRinsed before it can be foamed again.
    static constexpr double kFoamSeconds = 0.5;
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kRinsedSeconds = 0.5;
    static constexpr float kSlideDown = 100;
    /// One blob in kFoamParticleChance gets bubbles; one wet drop in kDripChance drips.
    static constexpr int kFoamParticleChance = 3;
    static constexpr int kDripChance = 2;
    /// A wet drop's scale, and its drip: a fall of kSlideDown in kDripSeconds, again and again.
    static constexpr float kWetDropScale = 0.8f;
    static constexpr double kDripSeconds = 0.5;
    /// Deposited debris hops once in the tray.
    static constexpr float kHopHeight = 100;
    static constexpr double kHopSeconds = 0.5;
    /// The dryer's particle turns this far (degrees).
    static constexpr float kDryerParticleDegrees = -117;

    /// The node file its build reads.
    static constexpr const char* kUIFile = "new_huli_ui.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit NewHuLiTouFaToolView(Owner* owner) : owner_(owner) {}
    ~NewHuLiTouFaToolView() override;

    struct CareTool;
    static const CareTool* findTool(const std::string& name);
    const CareTool* draggedTool() const;
    engine::Node* part(HairCarePart which) const;

    // Extras at the start of a drag, on the drag picture.
    void beginTweezers(engine::Touch* touch, engine::Sprite* picture);
    void beginShower(engine::Touch* touch, engine::Sprite* picture);
    void beginFoamShower(engine::Touch* touch, engine::Sprite* picture);
    void beginDryer(engine::Touch* touch, engine::Sprite* picture);
    // Work at the tip.
    void pick(const engine::Vec2& tip);
    void scan(const engine::Vec2& tip);
    void wet(const engine::Vec2& tip);
    void shampoo(const engine::Vec2& tip);
    void rinseShampoo(const engine::Vec2& tip);
    void condition(const engine::Vec2& tip);
    void rinseConditioner(const engine::Vec2& tip);
    void dry(const engine::Vec2& tip);
    void comb(const engine::Vec2& tip);
    // Work on release.
    void endTweezers();
    void endFoam();
    void endFoamShower();
    void endLoop();

    void deposit();
    void foam(engine::Node* blobs, const engine::Vec2& tip);
    void rinse(engine::Node* blobs, const engine::Vec2& tip);
    /// Raises the layer by kLayerStep up to full, with a sparkle when it gets there; answers the new opacity.
    static int raiseLayer(engine::Node* layer);
    void blowAway(engine::Node* drop);

    Owner* owner_;       ///< the screen that made this tray
    LoopingSound loop_;  ///< the looping sound of the tool at work
};
