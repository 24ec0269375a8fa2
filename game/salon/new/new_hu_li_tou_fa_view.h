#pragma once

#include <array>
#include <cstdint>

#include "engine/base/geometry.h"
#include "game/framework/base_view.h"

class NewHuLiTouFaShiZiView;
class NewHuLiTouFaToolView;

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

/// Screen 11, customer 3's hair care: nine tools from a paged tray treat her hair in any order, as often
/// as the player likes. The state of the hair is the opacity of the node file's layers and small parts.
class NewHuLiTouFaView final : public BaseView {
public:
    /// A built hair-care screen, autoreleased.
    static NewHuLiTouFaView* create();

    /// Loads the screen, adds the tray, hides the debris tray and sets every waiting part to kWaiting.
    void onRun() override;
    /// The eyelid shows for 0.1 s after every 1.8 s, for ever.
    void onEye();
    /// The debris tray slides in from the mirror of its home x, overshooting, in 0.5 s.
    void addPanZi();
    /// The debris tray slides out to the mirror of its home x in 0.5 s, then hides.
    void removePanZi();
    /// The 2 s clock after shampoo or conditioner; nothing while one is running.
    void addBiao();
    /// Opens a new lice close-up over the screen, on top of any still open.
    void addShiZi();

    /// Whether the 2 s clock runs: the foams and their showers rest meanwhile.
    bool getIsWaiting() const { return isWaiting_; }
    /// The part of the node file; null (logged once at building) when the file lacks it.
    engine::Node* getPart(HairCarePart part) const { return parts_[static_cast<std::size_t>(part)]; }
    /// Where the debris tray stands when it is in (UI-node points).
    const engine::Vec2& getTrayPosition() const { return trayPosition_; }
    NewHuLiTouFaToolView* getToolView() const { return toolView_; }

    /// Opacities that stand for the state of a part.
    static constexpr std::uint8_t kGone = 0;       ///< drop blown away, tangle combed out, debris held
    static constexpr std::uint8_t kWaiting = 1;    ///< dry spot, foam not applied; invisible, still hittable
    static constexpr std::uint8_t kRinsed = 2;     ///< foam rinsed off, for kRinsedSeconds
    static constexpr std::uint8_t kLeaving = 254;  ///< foam being rinsed, tangle being combed out
    static constexpr std::uint8_t kDone = 255;     ///< drop wet, foam applied, tangle or debris in the hair

    static constexpr const char* kDebrisName = "zawu";
    static constexpr const char* kEyelidName = "yanpi";
    static constexpr const char* kCloseUpName = "shizi_view";
    /// The debris tray's slides, seconds.
    static constexpr double kTraySlideSeconds = 0.5;
    /// The clock after shampoo or conditioner, seconds.
    static constexpr double kClockSeconds = 2.0;
    /// The blink: eyes open, then shut, seconds.
    static constexpr double kEyeOpenSeconds = 1.8;
    static constexpr double kEyeShutSeconds = 0.1;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    NewHuLiTouFaView() = default;
    ~NewHuLiTouFaView() override;

    void findParts();
    void onShiZiCleared(NewHuLiTouFaShiZiView* closeUp);

    std::array<engine::Node*, static_cast<std::size_t>(HairCarePart::Count)> parts_{};  ///< UI-node children
    engine::Vec2 trayPosition_;
    bool isWaiting_ = false;
    NewHuLiTouFaToolView* toolView_ = nullptr;  ///< a child of this view
};
