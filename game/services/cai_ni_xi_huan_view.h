#pragma once

#include <vector>

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The you-may-also-like popup over the show screen: apps of the hot list drawn at random, one a frame,
/// a button to the more-apps panel and a close button. While it is open the screen under it is paused.
class CaiNiXiHuanView final : public BaseView {
public:
    /// A built popup, autoreleased; building it pauses the current screen.
    static CaiNiXiHuanView* create();

    /// Names itself and hides the banner, then enters as a view.
    void onEnter() override;
    /// Shows the banner unless the exit dialog or a more-apps panel is beside it, then exits as a view.
    void onExit() override;
    /// Pauses the screen, dims the window, loads the popup with its spinner, waits for the hot list and
    /// slides in.
    void onRun() override;
    /// The poll: once the hot list is in, stops polling and fills the frames.
    void getHttp();
    /// Fills the next frame with a random hot-list entry not shown yet.
    void addIcon();
    /// Shows hot-list entry `entry` in `frame`, its icon once it is there.
    void addIcon(engine::Node* frame, int entry);
    /// An index drawn out of indexBag, or -1 when it is empty.
    int getSuiJiShu();
    /// Pauses the node and its whole subtree.
    static void game_pause(engine::Node* node);
    /// Resumes the node and its whole subtree.
    static void game_resume(engine::Node* node);
    /// Claims every touch while enabled; a frame or a button becomes the click node.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// A frame opens its app's store page, "btn_more" the more-apps panel; "btn_close" slides the popup away
    /// and resumes the screen.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    bool touchEnabled = true;   ///< false once the popup is closing
    std::vector<int> indexBag;  ///< hot-list indices not drawn yet
    int currentIndex = -1;      ///< the entry being shown
    int slotIndex = 0;          ///< frames filled so far

    static constexpr const char* kPopupFile = "apps/app_zhanshi_shu.csb";
    static constexpr const char* kName = "cai_view";
    static constexpr int kPollTag = 1202;
    static constexpr double kPollSeconds = 0.1;
    static constexpr double kIconRetrySeconds = 0.01;
    static constexpr double kSlideSeconds = 0.5;
    /// Bytes of a name the label shows at most.
    static constexpr std::size_t kNameBytes = 18;
    /// An icon still missing after this long leaves its frame showing the name alone, and the next goes on.
    static constexpr double kIconGiveUpSeconds = 5;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    CaiNiXiHuanView() = default;
    ~CaiNiXiHuanView() override = default;

    void showEntry(engine::Node* frame, int entry, double askedAtSeconds);
    void onClose();
    engine::Node* frames() const;
    engine::Node* bgChild(const char* name) const;

    engine::Node* spinner_ = nullptr;
    /// Which hot-list entry each filled frame shows: a tap opens that entry, whatever names the list holds.
    std::vector<std::pair<engine::Node*, int>> shown_;
};
