#pragma once

#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_list_icon_view.h"
#include "game/salon/new/dress_up_list_view.h"

/// The vertical strip of the customer's dress-up items along the right edge: the clear cell, then the ten
/// items of one kind.
class GuKeHuanZhuangListView final : public DressUpListView {
public:
    /// A built, still empty strip whose cells dress `owner`'s customer (null: cells that change no slot),
    /// autoreleased.
    static GuKeHuanZhuangListView* create(GuKeHuanZhuangListIconView::Owner* owner);

    /// Fills the strip with the clear cell and the kind's items and slides it in; a kind without items only
    /// slides it out.
    void onAddList(GUKE_HUANZHUANG_LIST kind);

    /// Items a kind, numbered 1 to kItemCount.
    static constexpr int kItemCount = 10;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit GuKeHuanZhuangListView(GuKeHuanZhuangListIconView::Owner* owner) : owner_(owner) {}
    ~GuKeHuanZhuangListView() override = default;

    GuKeHuanZhuangListIconView::Owner* owner_;
};
