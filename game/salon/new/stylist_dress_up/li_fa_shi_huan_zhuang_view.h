#pragma once

#include "engine/base/ref_ptr.h"
#include "game/salon/new/save_face_view.h"
#include "game/salon/new/stylist_dress_up/li_fa_shi_dialog_view.h"
#include "game/salon/new/stylist_dress_up/li_fa_shi_huan_zhuang_list_icon_view.h"
#include "game/salon/new/stylist_dress_up/li_fa_shi_huan_zhuang_list_view.h"
#include "game/salon/new/stylist_dress_up/li_fa_shi_huan_zhuang_tool_view.h"

/// The stylist dress-up screen: the stylist shows what she wears, trophy 5 is won, a customer asks for her
/// to be dressed, and the paged tool bar and the item list then change her hairstyle, dress, hand-held
/// item, earrings and necklace. The next button leads on throughout.
class LiFaShiHuanZhuangView final : public SaveFaceView,
                                    public LiFaShiHuanZhuangToolView::Owner,
                                    public LiFaShiDialogView::Owner,
                                    public LiFaShiHuanZhuangListIconView::Owner {
public:
    /// A built stylist dress-up screen, autoreleased.
    static LiFaShiHuanZhuangView* create();

    /// Loads the background and the UI, paints the stylist, wins trophy 5 and opens the dialog after 1.5 s.
    void onRun() override;
    /// Brings in the tool bar and the hidden item list.
    void addTool() override;
    /// Fills and shows the item list for one kind.
    void onAddList(LIFASHI_HUANZHUANG_LIST kind) override;
    /// Paints the stylist's slot of one kind anew.
    void repaintSlot(LIFASHI_HUANZHUANG_LIST kind, bool sparkle) override;

    /// The dialog comes this long after the screen is built.
    static constexpr double kDialogDelaySeconds = 1.5;

    /// The node files its build reads.
    static constexpr const char* kBackgroundFile = "5_bj.csb";
    static constexpr const char* kUIFile = "5.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    LiFaShiHuanZhuangView() = default;
    ~LiFaShiHuanZhuangView() override;

    engine::RefPtr<LiFaShiHuanZhuangListView> itemListView;
    engine::RefPtr<LiFaShiHuanZhuangToolView> dressToolView;
};
