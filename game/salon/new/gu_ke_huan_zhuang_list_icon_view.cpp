/*
 * Turns a tap on a list cell into a change on the customer. The cell climbs from its list to the
 * dress-up screen and looks up its icon style in a table of member pointers. The matching row
 * tells it which DataManager setter takes its number and which painter of the screen runs
 * afterwards. A style without a row changes nothing.
 */
#include "game/salon/new/gu_ke_huan_zhuang_list_icon_view.h"

#include "engine/base/log.h"
#include "game/framework/data_manager.h"
#include "game/salon/new/gu_ke_huan_zhuang_list_view.h"
#include "game/salon/new/gu_ke_huan_zhuang_view.h"

namespace {

constexpr const char* kLogTag = "GUKEDRESSUP";

// What a cell of each kind changes: the play-data field and the customer's slot painter.
struct KindEffect {
    int style;
    void (DataManager::*store)(int);
    void (SaveFaceView::*repaint)(bool);
};
constexpr KindEffect kKindEffects[] = {
    {GUKE_LIST_EARRING, &DataManager::setGuKeErHuan, &SaveFaceView::addGuKeErHuan},
    {GUKE_LIST_NECKLACE, &DataManager::setGuKeXiangLian, &SaveFaceView::addGuKeXiangLian},
    {GUKE_LIST_STICKER, &DataManager::setGuKeTieTu, &SaveFaceView::addGuKeTieTu},
};

}  // namespace

GuKeHuanZhuangListIconView* GuKeHuanZhuangListIconView::create() {
    return engine::createAutoreleased<GuKeHuanZhuangListIconView>();
}

void GuKeHuanZhuangListIconView::onClick() {
    engine::Node* list = getListView();
    // The screen is found as the list's direct parent, so a list nested any deeper would make
    // every tap end in the warning.
    auto* screen = dynamic_cast<GuKeHuanZhuangView*>(list != nullptr ? list->getParent() : nullptr);
    if (screen == nullptr) {
        engine::Log::warning(kLogTag, "a cell's list is not on the customer dress-up screen");
        return;
    }
    for (const KindEffect& effect : kKindEffects) {
        if (effect.style != getIconStyle()) continue;
        // The number is stored before the painter runs: item 7 stores 7 and repaints with true,
        // the clear cell stores 0 and repaints with false.
        const int number = getIconNum();
        (DataManager::getInstance()->*effect.store)(number);
        (screen->*effect.repaint)(number != 0);
        return;
    }
}
