/*
 * Sets up the stylist dress-up and passes requests for a list on to the item list. onRun() loads
 * and paints the stylist and schedules the dialog; addTool() later creates the bar and the list.
 * The list stays hidden until the first onAddList().
 */
#include "game/salon/new/li_fa_shi_huan_zhuang_view.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/sequence.h"
#include "game/framework/reader_manager.h"
#include "game/progress/trophy_manager.h"
#include "game/salon/new/li_fa_shi_dialog_view.h"
#include "game/salon/new/li_fa_shi_huan_zhuang_tool_view.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kBackgroundFile = "5_bj.csb";
constexpr const char* kUIFile = "5.csb";
constexpr int kTrophy = 5;

}  // namespace

LiFaShiHuanZhuangView* LiFaShiHuanZhuangView::create() {
    return engine::createAutoreleased<LiFaShiHuanZhuangView>();
}

// Defined here because the header only forward-declares the tool bar's class, and releasing its
// RefPtr needs the full type.
LiFaShiHuanZhuangView::~LiFaShiHuanZhuangView() = default;

void LiFaShiHuanZhuangView::onRun() {
    engine::Node* background =
        ReaderManager::getNodeFromStudio(kBackgroundFile, ALIGN_CENTER, SCALE_COVER,
                                         ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    engine::Node* ui = ReaderManager::getActionNodeFromStudio(kUIFile, ALIGN_BOTTOM, SCALE_FIT, true);
    addScreenNodes(background, ui);
    // Painting comes after the nodes are added. The flag is false because this shows what she
    // already wears and is no new choice.
    addLiFaShiTouFa(false);
    addLiFaShiErHuan(false);
    addLiFaShiXiangLian(false);
    addLiFaShiLianYiQun(false);
    addLiFaShiShouChi(false);
    TrophyManager::getInstance()->onOpenTrophy(kTrophy);
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kDialogDelaySeconds),
        engine::CallFunc::create([this] { addChild(LiFaShiDialogView::create()); }),
    }));
}

void LiFaShiHuanZhuangView::addTool() {
    dressToolView = LiFaShiHuanZhuangToolView::create();
    addChild(dressToolView.get());
    dressToolView->addComeAction(TOOL_COME_FROM_BOTTOM);
    itemListView = LiFaShiHuanZhuangListView::create();
    addChild(itemListView.get());
    // A fresh strip has no cells yet; its own onAddList() makes it visible once a kind is chosen.
    itemListView->setVisible(false);
}

void LiFaShiHuanZhuangView::onAddList(LIFASHI_HUANZHUANG_LIST kind) {
    // Before addTool() has run there is no list, and the request is dropped.
    if (itemListView) itemListView->onAddList(kind);
}
