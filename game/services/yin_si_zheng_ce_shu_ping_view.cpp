/*
 * Binds the shared policy button to one layout file, placed with ALIGN_BOTTOM and sized with
 * SCALE_WIDTH.
 */
#include "game/services/yin_si_zheng_ce_shu_ping_view.h"

#include "game/framework/reader_manager.h"

YinSiZhengCeShuPingView* YinSiZhengCeShuPingView::create() {
    return engine::createAutoreleased<YinSiZhengCeShuPingView>();
}

YinSiZhengCeShuPingView::YinSiZhengCeShuPingView()
    : PolicyButtonView(kButtonFile, ALIGN_BOTTOM, SCALE_WIDTH) {}
