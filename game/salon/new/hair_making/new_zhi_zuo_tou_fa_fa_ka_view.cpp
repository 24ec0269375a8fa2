/*
 * Turns the general list strip into a clip chooser: onRun creates the strip and gives it the
 * callback, and onEnter then fills it, so the callback is in place before there are clips to tap.
 */
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_fa_ka_view.h"

#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_ran_fa_list_view.h"

NewZhiZuoTouFaFaKaView* NewZhiZuoTouFaFaKaView::create(std::function<void(int)> onClip) {
    return engine::createAutoreleased<NewZhiZuoTouFaFaKaView>(std::move(onClip));
}

void NewZhiZuoTouFaFaKaView::onRun() {
    listView_ = NewZhiZuoTouFaRanFaListView::create();
    if (listView_ == nullptr) return;
    listView_->setOnClip(onClip_);
    addChild(listView_);
}

void NewZhiZuoTouFaFaKaView::onEnter() {
    BaseView::onEnter();
    if (listView_ != nullptr) listView_->onAddList(NEW_LIST_CLIP);
}
