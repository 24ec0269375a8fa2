#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "game/framework/base_view.h"
#include "game/salon/new/hair_care/new_hu_li_tou_fa_tool_view.h"

class NewHuLiTouFaShiZiView;

/// Screen 11, customer 3's hair care: nine tools from a paged tray treat her hair in any order, as often
/// as the player likes. The state of the hair is the opacity of the node file's layers and small parts.
class NewHuLiTouFaView final : public BaseView, public NewHuLiTouFaToolView::Owner {
public:
    /// A built hair-care screen, autoreleased.
    static NewHuLiTouFaView* create();

    /// Loads the screen, adds the tray, hides the debris tray and sets every waiting part to kWaiting.
    void onRun() override;
    /// The eyelid shows for 0.1 s after every 1.8 s, for ever.
    void onEye();
    /// The debris tray slides in from the mirror of its home x, overshooting, in 0.5 s.
    void addPanZi() override;
    /// The debris tray slides out to the mirror of its home x in 0.5 s, then hides.
    void removePanZi() override;
    /// The 2 s clock after shampoo or conditioner; nothing while one is running.
    void addBiao() override;
    /// Opens a new lice close-up over the screen, on top of any still open.
    void addShiZi() override;

    /// Whether the 2 s clock runs: the foams and their showers rest meanwhile.
    bool getIsWaiting() const override { return isWaiting_; }
    /// The part of the node file; null (logged once at building) when the file lacks it.
    engine::Node* getPart(HairCarePart part) const override { return parts_[static_cast<std::size_t>(part)]; }
    NewHuLiTouFaToolView* getToolView() const { return toolView_; }

    static constexpr const char* kEyelidName = "yanpi";
    static constexpr const char* kCloseUpName = "shizi_view";
    /// The clock after shampoo or conditioner, seconds.
    static constexpr double kClockSeconds = 2.0;
    /// The blink: eyes open, then shut, seconds.
    static constexpr double kEyeOpenSeconds = 1.8;
    static constexpr double kEyeShutSeconds = 0.1;

    /// The node files its build reads.
    static constexpr const char* kBackgroundFile = "new_huli_bj.csb";
    static constexpr const char* kUIFile = "new_huli.csb";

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
