/*
 * Supplies PolicyButtonView with the landscape node file and a bottom-right alignment; loading and
 * touch handling come from the base.
 */
#include "game/services/yin_si_zheng_ce_heng_ping_view.h"

#include "game/framework/reader_manager.h"

YinSiZhengCeHengPingView* YinSiZhengCeHengPingView::create() {
    return engine::createAutoreleased<YinSiZhengCeHengPingView>();
}

YinSiZhengCeHengPingView::YinSiZhengCeHengPingView()
    : PolicyButtonView(kButtonFile, ALIGN_BOTTOM_RIGHT, SCALE_FIT) {}
