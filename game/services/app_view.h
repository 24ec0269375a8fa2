#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "game/services/promotion_panel_view.h"

namespace engine {
class Event;
class Node;
class ScrollView;
class Touch;
}  // namespace engine

/// The more-apps panel over the whole window: the new list as a grid of slots, then the hot list in rows
/// below it, in a vertical scroll view. Icons appear one after another as they arrive, some entries carry a
/// "new" badge, a tap on an app opens its store page and the close button slides the panel away.
class AppView final : public PromotionPanelView {
public:
    /// A built panel, autoreleased.
    static AppView* create();

    /// Registers its own listener (-11 over another panel or the exit dialog, else -9), names itself and
    /// hides the banner.
    void onEnter() override;
    /// Marks the first panel closed, renames itself, shows the banner unless another promotion view still
    /// wants it hidden, drops the listener.
    void onExit() override;
    /// Builds the backdrop, the scrolling content, the close button and the spinner, waits for the lists
    /// and slides in.
    void onRun() override;
    /// Fits the scroll height once the hot list is in, and starts the new grid once both lists are.
    void getHttp();
    /// Fills the next new-list slot, or starts the hot rows when the grid is done.
    void addXin();
    /// Shows entry `entry` of the hot list (`hot`) or the new list in `node` once its icon is there; `first`
    /// is false for a repeat.
    void addIcon(engine::Node* node, int entry, bool hot, bool first);
    /// Adds hot row `row` and fills its cells; the last row done completes the panel.
    void addGengDuoCeng(int row);
    /// Fills the next cell of the current hot row, or moves on to the next row.
    void addGengDuoIcon();
    /// A touch on the close button makes it the click node; any other is the scroll view's and the panel's.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Scrolls, when the content is taller than the window.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// A tap opens the app under the finger; a touch begun on the close button closes the panel.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    /// Hot rows the panel lays out for the hot list it has.
    int getHotRowCount() const { return hotRowCount_; }
    /// Whether the content is taller than the window, so that a drag scrolls it.
    bool isScrollable() const { return scrollable_; }

    static constexpr const char* kBackgroundFile = "apps/apps_bj_shu.csb";
    static constexpr const char* kPanelFile = "apps/apps_shu.csb";
    static constexpr const char* kCloseFile = "apps/apps_shu_close.csb";
    static constexpr const char* kRowFile = "apps/apps_1ceng_shu.csb";
    static constexpr const char* kBadgePicture = "apps/more_new.png";
    static constexpr const char* kName = "app_view";
    static constexpr const char* kRemovedName = "removed_app_view";
    static constexpr const char* kScrollName = "scroll_view";
    static constexpr int kTouchPriority = -9;
    static constexpr int kTouchPriorityOver = -11;
    static constexpr int kPollTag = 1200;
    static constexpr double kPollSeconds = 0.1;
    /// The first panel of a run waits this long before its spinner shows.
    static constexpr double kFirstWaitSeconds = 0.5;
    static constexpr double kIconRetrySeconds = 0.01;
    static constexpr double kNextIconFirstSeconds = 0.01;
    static constexpr double kFadeSeconds = 0.5;
    static constexpr double kHotRowsDelaySeconds = 0.33;
    static constexpr double kNextRowSeconds = 0.08;
    /// Design points between two hot rows.
    static constexpr float kRowPitch = 280;
    /// A finger that moves no more than this (window pixels, each way) taps.
    static constexpr float kTapSlopPixels = 20;
    /// The scroll content reaches this far below the "end" mark, window pixels.
    static constexpr float kEndMarginPixels = 20;
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kCloseWaitSeconds = 0.3;
    /// Badge place, as shares of the slot's size.
    static constexpr float kBadgeShare = 0.95f;
    /// An icon still missing after this long leaves its slot showing the name alone, and the next goes on.
    static constexpr double kIconGiveUpSeconds = 5;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    AppView() : PromotionPanelView(kName, kRemovedName) {}
    ~AppView() override = default;

    /// An entry of the new or the hot list shown in a slot or cell.
    struct Shown {
        engine::Node* node;
        bool hot;
        int entry;
    };

    void fitScrollHeight();
    void showEntry(const Shown& slot, bool first, double askedAtSeconds);
    /// Goes on with the next slot of the same list.
    void afterIcon(bool hot);
    void placeSpinner(engine::Node* on);
    bool hasBadge(int entry, bool hot) const;
    void openTapped(const engine::Vec2& point);
    void onClose();
    engine::Node* hotRowsParent() const;
    engine::Node* xinSlots() const;
    engine::ScrollView* scrollView() const;

    engine::Node* spinner_ = nullptr;
    /// Cells in one hot row of the art.
    int rowCells_ = 0;
    /// The touch going on began on the panel rather than on its close button.
    bool scrollTouch_ = false;
    std::vector<Shown> shown_;   ///< the entries shown so far, for taps
    bool layoutPending_ = true;  ///< the scroll height is not fitted to the hot rows yet
    int xinIndex_ = 0;           ///< new-list slots filled so far
    int hotColumn_ = 0;          ///< cells filled in the current hot row
    int hotRowCount_ = 0;        ///< hot rows needed
    int hotRow_ = 0;             ///< the hot row being filled
    bool xinDone_ = false;       ///< the new grid is finished
    bool touchEnabled_ = true;   ///< false once the panel is closing
    /// New-list entries with the "new" badge, one row per value of the service's newBadgeRow.
    static constexpr int kNewBadgeTable[6][4] = {{1, 4, 6, 11}, {2, 5, 8, 12},  {3, 6, 8, 11},
                                                 {1, 3, 5, 10}, {2, 4, 10, 12}, {3, 5, 7, 10}};
    engine::Vec2 touchStart_;  ///< where the touch went down, window pixels
    engine::Vec2 touchNow_;    ///< where it is now
    bool scrollable_ = false;  ///< the content is taller than the window
    engine::Node* closeNode_ = nullptr;
};
