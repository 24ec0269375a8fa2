/*
 * Runs the stylist's dress-up screen: it loads the nodes, paints her five slots from the play data
 * without sparkle, opens the trophy and adds a dialog after a delay. The item strip starts hidden,
 * and onAddList passes a chosen kind on to it.
 */
#include "game/salon/new/li_fa_shi_huan_zhuang_view.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/sequence.h"
#include "game/framework/reader_manager.h"
#include "game/progress/trophy_manager.h"
#include "game/salon/new/li_fa_shi_dialog_view.h"
#include "game/salon/new/li_fa_shi_huan_zhuang_tool_view.h"

namespace {}  // namespace

LiFaShiHuanZhuangView* LiFaShiHuanZhuangView::create() {
    return engine::createAutoreleased<LiFaShiHuanZhuangView>();
}

LiFaShiHuanZhuangView::~LiFaShiHuanZhuangView() = default;

void LiFaShiHuanZhuangView::onRun() {
    // This must come first, since the slot painters below look up the stylist in the loaded UI
    // node and paint nothing without her.
    loadScreenNodes(kBackgroundFile, kUIFile, ALIGN_BOTTOM, ScreenUI::Looping);
    addLiFaShiTouFa(false);
    addLiFaShiErHuan(false);
    addLiFaShiXiangLian(false);
    addLiFaShiLianYiQun(false);
    addLiFaShiShouChi(false);
    TrophyManager::getInstance()->onOpenTrophy(TrophyManager::kTrophyStylistDressUp);
    // The callback uses this view, so it is run as an action of the view itself.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kDialogDelaySeconds),
        engine::CallFunc::create([this] { addChild(LiFaShiDialogView::create(this)); }),
    }));
}

void LiFaShiHuanZhuangView::addTool() {
    dressToolView = LiFaShiHuanZhuangToolView::create(this);
    addChild(dressToolView.get());
    dressToolView->addComeAction(TOOL_COME_FROM_BOTTOM);
    itemListView = LiFaShiHuanZhuangListView::create();
    addChild(itemListView.get());
    itemListView->setVisible(false);
}

void LiFaShiHuanZhuangView::onAddList(LIFASHI_HUANZHUANG_LIST kind) {
    // A kind chosen while no strip exists is ignored.
    if (itemListView) itemListView->onAddList(kind);
}
