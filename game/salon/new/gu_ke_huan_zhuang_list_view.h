#pragma once

#include "game/framework/list_view.h"
#include "game/salon/new/gu_ke_huan_zhuang_list_icon_view.h"

/// The vertical strip of the customer's dress-up items along the right edge: the clear cell, then the ten
/// items of one kind.
class GuKeHuanZhuangListView final : public ListView {
public:
    /// A built, still empty strip whose cells dress `owner`'s customer (null: cells that change no slot),
    /// autoreleased.
    static GuKeHuanZhuangListView* create(GuKeHuanZhuangListIconView::Owner* owner);

    /// Loads the strip's node file.
    void onRun() override;
    /// Fills the strip with the clear cell and the kind's items and slides it in; a kind without items only
    /// slides it out.
    void onAddList(GUKE_HUANZHUANG_LIST kind);

    /// Items a kind, numbered 1 to kItemCount.
    static constexpr int kItemCount = 10;
    static constexpr const char* kClearPicture = "clear.png";
    /// Every cell's name; its tag is its number (0 for the clear cell).
    static constexpr const char* kCellName = "cell";
    static constexpr float kIconScale = 1.0f;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit GuKeHuanZhuangListView(GuKeHuanZhuangListIconView::Owner* owner) : owner_(owner) {}
    ~GuKeHuanZhuangListView() override = default;

    GuKeHuanZhuangListIconView::Owner* owner_;
};
