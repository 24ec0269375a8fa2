/*
 * Runs the dress-up by acting as the owner of three helpers: the dialog, the tool bar and the list
 * cells. onRun paints the stylist and schedules the dialog, the dialog's end calls addTool, a tool
 * tap calls onAddList, and a clicked cell stores its choice and then calls repaintSlot. The
 * helpers hold plain pointers to this screen, so it must outlive their callbacks.
 */
#include "game/salon/new/stylist_dress_up/li_fa_shi_huan_zhuang_view.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/sequence.h"
#include "game/framework/reader_manager.h"
#include "game/progress/trophy_manager.h"
#include "game/salon/new/stylist_dress_up/li_fa_shi_dialog_view.h"
#include "game/salon/new/stylist_dress_up/li_fa_shi_huan_zhuang_tool_view.h"

namespace {

// The stylist's slot painter of each kind.
struct KindPainter {
    LIFASHI_HUANZHUANG_LIST kind;
    // Points to a painter inherited from SaveFaceView; its flag asks for the sparkle.
    void (SaveFaceView::*paint)(bool);
};
constexpr KindPainter kKindPainters[] = {
    {LIFASHI_LIST_HAIR, &SaveFaceView::addLiFaShiTouFa},
    {LIFASHI_LIST_DRESS, &SaveFaceView::addLiFaShiLianYiQun},
    {LIFASHI_LIST_HANDHELD, &SaveFaceView::addLiFaShiShouChi},
    {LIFASHI_LIST_EARRING, &SaveFaceView::addLiFaShiErHuan},
    {LIFASHI_LIST_NECKLACE, &SaveFaceView::addLiFaShiXiangLian},
};

}  // namespace

LiFaShiHuanZhuangView* LiFaShiHuanZhuangView::create() {
    return engine::createAutoreleased<LiFaShiHuanZhuangView>();
}

LiFaShiHuanZhuangView::~LiFaShiHuanZhuangView() = default;

void LiFaShiHuanZhuangView::onRun() {
    loadScreenNodes(kBackgroundFile, kUIFile, ALIGN_BOTTOM, ScreenUI::Looping);
    // False leaves out the sparkle, since the slots only show what is already stored.
    addLiFaShiTouFa(false);
    addLiFaShiErHuan(false);
    addLiFaShiXiangLian(false);
    addLiFaShiLianYiQun(false);
    addLiFaShiShouChi(false);
    TrophyManager::getInstance()->onOpenTrophy(TrophyManager::kTrophyStylistDressUp);
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kDialogDelaySeconds),
        engine::CallFunc::create([this] { addChild(LiFaShiDialogView::create(this)); }),
    }));
}

void LiFaShiHuanZhuangView::addTool() {
    dressToolView = LiFaShiHuanZhuangToolView::create(this);
    addChild(dressToolView.get());
    dressToolView->addComeAction(TOOL_COME_FROM_BOTTOM);
    itemListView = LiFaShiHuanZhuangListView::create(this);
    addChild(itemListView.get());
    // The strip has no cells until a tool is tapped, so it starts hidden.
    itemListView->setVisible(false);
}

void LiFaShiHuanZhuangView::onAddList(LIFASHI_HUANZHUANG_LIST kind) {
    // The list is null until addTool has run, so an earlier call does nothing.
    if (itemListView) itemListView->onAddList(kind);
}

void LiFaShiHuanZhuangView::repaintSlot(LIFASHI_HUANZHUANG_LIST kind, bool sparkle) {
    for (const KindPainter& painter : kKindPainters) {
        if (painter.kind == kind) (this->*painter.paint)(sparkle);
    }
}
