/*
 * Looks up a kind's items in one constant table and hands them, with a factory for cells, to the
 * inherited fillList. The reported count and the strip's contents come from the same entry, so
 * they agree.
 */
#include "game/salon/new/stylist_dress_up/li_fa_shi_huan_zhuang_list_view.h"

namespace {

using Items = DressUpListView::KindItems;

struct KindCells {
    LIFASHI_HUANZHUANG_LIST kind;
    Items items;
};
constexpr KindCells kKindCells[] = {
    {LIFASHI_LIST_HAIR, Items{10, "5/2/toufa", "icon_lifashi_dressup_toufa"}},
    {LIFASHI_LIST_DRESS, Items{16, "5/2/yifu", "icon_lifashi_dressup_lianyiqun"}},
    {LIFASHI_LIST_HANDHELD, Items{10, "5/2/shouchi", "icon_lifashi_dressup_shouchi"}},
    {LIFASHI_LIST_EARRING, Items{10, "5/2/erhuan", "icon_lifashi_dressup_erhuan"}},
    {LIFASHI_LIST_NECKLACE, Items{10, "5/2/xianglian", "icon_lifashi_dressup_xianglian"}},
};

// Returns a pointer into the constant table, valid for the whole run, or null when no entry has
// the kind. Kind 2 finds the dress entry, so getItemCount gives 16; kind 9 finds none and gives 0.
const Items* itemsOf(int kind) {
    for (const KindCells& entry : kKindCells) {
        if (entry.kind == kind) return &entry.items;
    }
    return nullptr;
}

}  // namespace

LiFaShiHuanZhuangListView* LiFaShiHuanZhuangListView::create(LiFaShiHuanZhuangListIconView::Owner* owner) {
    return engine::createAutoreleased<LiFaShiHuanZhuangListView>(owner);
}

int LiFaShiHuanZhuangListView::getItemCount(int kind) {
    const Items* items = itemsOf(kind);
    return items != nullptr ? items->count : 0;
}

void LiFaShiHuanZhuangListView::onAddList(LIFASHI_HUANZHUANG_LIST kind) {
    fillList(kind, itemsOf(kind), [this] { return LiFaShiHuanZhuangListIconView::create(owner_); });
}
