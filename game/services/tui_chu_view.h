#pragma once

#include <vector>

#include "game/services/promotion_panel_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The exit dialog the back key opens: up to three apps drawn at random from the exit list, and buttons
/// to leave the game, to go on playing and to open the more-apps panel. It is modal: every touch is its.
class TuiChuView final : public PromotionPanelView {
public:
    /// A built dialog, autoreleased.
    static TuiChuView* create();

    /// Registers its own listener at priority -10 (before every popup), names itself and hides the banner.
    void onEnter() override;
    /// Renames itself, shows the banner unless another promotion view still wants it hidden, drops the
    /// listener.
    void onExit() override;
    /// Dims the window, loads the dialog with a spinner on every slot, waits for the exit list, slides in.
    void onRun() override;
    /// The poll: once the exit list is in, stops polling and fills the slots.
    void getHttp();
    /// Fills the next slot with a random entry not shown yet; at most three slots.
    void addIcon();
    /// Shows exit-list entry `entry` in `slot` once its icon is there, asking for it meanwhile.
    void addIcon(engine::Node* slot, int entry);
    /// An index drawn out of indexBag, or -1 when it is empty.
    int getSuiJiShu();
    /// Claims every touch while enabled: a slot (or its "wan") or one of the three buttons becomes the
    /// click node.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Acts on the click node: a slot opens its app's store page, "close" slides the dialog away, "tuichu"
    /// asks the host to leave, "more_apps" opens the more-apps panel.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    bool touchEnabled = true;   ///< false once the dialog is closing
    std::vector<int> indexBag;  ///< exit-list indices not drawn yet
    int currentIndex = -1;      ///< the entry being shown
    int slotIndex = 0;          ///< slots filled so far

    static constexpr const char* kDialogFile = "apps/tuichu_shu.csb";
    static constexpr const char* kName = "tuichu_view";
    static constexpr const char* kRemovedName = "removed_tuichu_view";
    static constexpr const char* kLoadingNodeName = "loading_node";
    static constexpr int kTouchPriority = -10;
    static constexpr int kPollTag = 1201;
    static constexpr double kPollSeconds = 0.1;
    /// A slot whose icon is missing asks again after this long.
    static constexpr double kIconRetrySeconds = 0.1;
    /// Slots used at most.
    static constexpr int kMaxSlots = 3;
    static constexpr double kSlideSeconds = 0.5;
    /// An icon still missing after this long leaves its slot showing the name alone, and the next goes on.
    static constexpr double kIconGiveUpSeconds = 5;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    TuiChuView() : PromotionPanelView(kName, kRemovedName) {}
    ~TuiChuView() override = default;

    void showEntry(engine::Node* slot, int entry, double askedAtSeconds);
    void fillSlot(engine::Node* slot, int entry);
    void removeSpinner(const engine::Node* slot);
    engine::Node* hitSlot(const engine::Vec2& point) const;
    void onClose();

    engine::Node* gengduo_ = nullptr;
    engine::Node* loadingNode_ = nullptr;
    /// Which exit-list entry each filled slot shows: a tap opens that entry, whatever names the list holds.
    std::vector<std::pair<engine::Node*, int>> shown_;
};
