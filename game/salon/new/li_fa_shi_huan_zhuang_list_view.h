#pragma once

#include "game/framework/list_view.h"
#include "game/salon/new/li_fa_shi_huan_zhuang_list_icon_view.h"

/// The vertical strip of the stylist's dress-up items along the right edge: the clear cell, then the
/// items of one kind.
class LiFaShiHuanZhuangListView final : public ListView {
public:
    /// A built, still empty strip whose cells dress `owner`'s stylist (null: cells that change no slot),
    /// autoreleased.
    static LiFaShiHuanZhuangListView* create(LiFaShiHuanZhuangListIconView::Owner* owner);

    /// Loads the strip's node file.
    void onRun() override;
    /// Fills the strip with the clear cell and the kind's items and slides it in; a kind without items only
    /// slides it out.
    void onAddList(LIFASHI_HUANZHUANG_LIST kind);

    /// The number of items of a kind; 0 for a value that is no kind.
    static int getItemCount(int kind);

    static constexpr const char* kClearPicture = "clear.png";
    /// Every cell's name; its tag is its number (0 for the clear cell).
    static constexpr const char* kCellName = "cell";
    static constexpr float kIconScale = 1.0f;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit LiFaShiHuanZhuangListView(LiFaShiHuanZhuangListIconView::Owner* owner) : owner_(owner) {}
    ~LiFaShiHuanZhuangListView() override = default;

    LiFaShiHuanZhuangListIconView::Owner* owner_;
};
