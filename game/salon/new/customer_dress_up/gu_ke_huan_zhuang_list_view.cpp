/*
 * Picks the item table entry for the requested kind and hands it to the base class's fillList()
 * with a factory that makes cells bound to the owner.
 */
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_list_view.h"

namespace {

using Items = DressUpListView::KindItems;
constexpr int kCount = GuKeHuanZhuangListView::kItemCount;

struct KindCells {
    GUKE_HUANZHUANG_LIST kind;
    Items items;
};
constexpr KindCells kKindCells[] = {
    {GUKE_LIST_EARRING, Items{kCount, "4/2/erhuan_ui", "icon_guke_dressup_erhuan"}},
    {GUKE_LIST_NECKLACE, Items{kCount, "4/2/xianglian_ui", "icon_guke_dressup_xianglian"}},
    {GUKE_LIST_STICKER, Items{kCount, "4/2/tietu_ui", "icon_guke_dressup_tietu"}},
};

}  // namespace

GuKeHuanZhuangListView* GuKeHuanZhuangListView::create(GuKeHuanZhuangListIconView::Owner* owner) {
    return engine::createAutoreleased<GuKeHuanZhuangListView>(owner);
}

void GuKeHuanZhuangListView::onAddList(GUKE_HUANZHUANG_LIST kind) {
    // Stays null for a kind not in the table, which fillList() takes as no items. Otherwise it
    // points into the static table, so it stays valid after the loop.
    const KindItems* items = nullptr;
    for (const KindCells& entry : kKindCells) {
        if (entry.kind == kind) items = &entry.items;
    }
    fillList(kind, items, [this] { return GuKeHuanZhuangListIconView::create(owner_); });
}
