#pragma once

#include "game/salon/new/dress_up_list_view.h"
#include "game/salon/new/stylist_dress_up/li_fa_shi_huan_zhuang_list_icon_view.h"

/// The vertical strip of the stylist's dress-up items along the right edge: the clear cell, then the
/// items of one kind.
class LiFaShiHuanZhuangListView final : public DressUpListView {
public:
    /// A built, still empty strip whose cells dress `owner`'s stylist (null: cells that change no slot),
    /// autoreleased.
    static LiFaShiHuanZhuangListView* create(LiFaShiHuanZhuangListIconView::Owner* owner);

    /// Fills the strip with the clear cell and the kind's items and slides it in; a kind without items only
    /// slides it out.
    void onAddList(LIFASHI_HUANZHUANG_LIST kind);

    /// The number of items of a kind; 0 for a value that is no kind.
    static int getItemCount(int kind);

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit LiFaShiHuanZhuangListView(LiFaShiHuanZhuangListIconView::Owner* owner) : owner_(owner) {}
    ~LiFaShiHuanZhuangListView() override = default;

    LiFaShiHuanZhuangListIconView::Owner* owner_;
};
