/*
 * Runs the hair-making screen as a chain of phases: wash, hairstyle, dye. onRun starts the wash,
 * which calls back addZhiZuo when done; addRanFa then opens the dye on top of the hairstyle. The
 * phases are added as children and none is removed here, so the washed customer stays on screen
 * beneath the later ones.
 */
#include "game/salon/classic/zhi_zuo_tou_fa_view.h"

#include <array>
#include <string>

#include "engine/base/log.h"
#include "game/framework/button_layer.h"
#include "game/framework/data_manager.h"
#include "game/framework/reader_manager.h"
#include "game/progress/trophy_manager.h"
#include "game/salon/classic/zhi_zuo_tou_fa_fa_xing_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo1_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo2_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo3_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo4_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo5_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo6_view.h"

namespace {

constexpr const char* kNeatHairName = "zhengqi";

constexpr const char* kLogTag = "HAIRMAKING";

using StyleMaker = ZhiZuoTouFaZhiZuoView* (*)(ZhiZuoTouFaZhiZuoView::Owner*);

// Wraps create so that the different style classes share one function type, with the result
// converted to the common base pointer.
template <class Style>
ZhiZuoTouFaZhiZuoView* makeStyle(ZhiZuoTouFaZhiZuoView::Owner* owner) {
    return Style::create(owner);
}

// The order is the numbering: style 1 is entry 0. A list shorter than kStyleCount would still
// compile and leave null entries, so both must change together.
constexpr std::array<StyleMaker, ZhiZuoTouFaView::kStyleCount> kStyleMakers{{
    makeStyle<ZhiZuoTouFaZhiZuo1View>,
    makeStyle<ZhiZuoTouFaZhiZuo2View>,
    makeStyle<ZhiZuoTouFaZhiZuo3View>,
    makeStyle<ZhiZuoTouFaZhiZuo4View>,
    makeStyle<ZhiZuoTouFaZhiZuo5View>,
    makeStyle<ZhiZuoTouFaZhiZuo6View>,
}};

// The designed hairstyle; a number the design screen cannot give is logged and made style 1.
int chosenStyle() {
    const int style = DataManager::getInstance()->getSelectTouFa();
    if (style >= 1 && style <= ZhiZuoTouFaView::kStyleCount) return style;
    engine::Log::warning(kLogTag, "no hairstyle " + std::to_string(style) + "; making style 1");
    return 1;
}

}  // namespace

ZhiZuoTouFaView* ZhiZuoTouFaView::create() {
    return engine::createAutoreleased<ZhiZuoTouFaView>();
}

void ZhiZuoTouFaView::onRun() {
    engine::Node* background =
        ReaderManager::getActionNodeFromStudio(kBackgroundFile, ALIGN_CENTER, SCALE_COVER, true);
    if (background != nullptr) addChild(background);
    setUIBgNode(background);
    // The next button stays hidden until addRanFa shows it.
    ButtonLayer::getInstance()->setNextVisible(false);
    addQingXi();
}

void ZhiZuoTouFaView::addQingXi() {
    qingXiView_ = ZhiZuoTouFaQingXiView::create(this);
    if (qingXiView_ != nullptr) addChild(qingXiView_);
}

void ZhiZuoTouFaView::addZhiZuo() {
    // A repeated call must not stack a second hairstyle on the first.
    if (styleView_ != nullptr) return;
    if (engine::Node* customer = qingXiView_ != nullptr ? qingXiView_->getGuKe() : nullptr) {
        // Only the neat hair stays, so the other layers, the underlay included, do not show behind
        // the new hairstyle.
        for (engine::Node* layer : customer->getChildren())
            layer->setVisible(layer->getName() == kNeatHairName);
    }
    // chosenStyle returns 1 to kStyleCount, which keeps the index within the table.
    styleView_ = kStyleMakers[static_cast<std::size_t>(chosenStyle() - 1)](this);
    if (styleView_ != nullptr) addChild(styleView_);
}

void ZhiZuoTouFaView::addRanFa() {
    // The dye can open without a hairstyle; there is then just no card to hide.
    if (styleView_ != nullptr) {
        if (engine::Node* card = styleView_->getChildByName(ZhiZuoTouFaFaXingView::kCardViewName))
            card->setVisible(false);
    }
    TrophyManager::getInstance()->onOpenTrophy(TrophyManager::kTrophyDye);
    ButtonLayer::getInstance()->setNextVisible(true);
    if (ZhiZuoTouFaRanFaView* dye = ZhiZuoTouFaRanFaView::create(this)) addChild(dye);
}
