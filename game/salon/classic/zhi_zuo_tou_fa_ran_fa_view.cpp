/*
 * Paints a coloured picture of the hairstyle onto its dye sprite along the finger's path. A touch
 * opens a stroke in DrawManager, each move reads the style from the owner's current style view and
 * the colour from the play data, and lifting the finger closes the stroke. Without a style view
 * the style number is 0, and both painting and the clearing on exit are skipped.
 */
#include "game/salon/classic/zhi_zuo_tou_fa_ran_fa_view.h"

#include "engine/event/touch.h"
#include "engine/scene/sprite.h"
#include "game/framework/data_manager.h"
#include "game/framework/draw_manager.h"
#include "game/salon/classic/zhi_zuo_tou_fa_ran_fa_list_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo_view.h"

namespace {
constexpr const char* kPicturePrefix = "2/1/";
constexpr const char* kColourStem = "/yanse";
constexpr const char* kPictureSuffix = ".png";
constexpr int kBaseColour = 0;
}  // namespace

ZhiZuoTouFaRanFaView* ZhiZuoTouFaRanFaView::create(Owner* owner) {
    return engine::createAutoreleased<ZhiZuoTouFaRanFaView>(owner);
}

std::string ZhiZuoTouFaRanFaView::basePicture(int style) {
    return colourPicture(style, kBaseColour);
}

// Style 2 in colour 3 gives "2/1/2/yanse3.png", and its base picture is "2/1/2/yanse0.png".
std::string ZhiZuoTouFaRanFaView::colourPicture(int style, int colour) {
    return kPicturePrefix + std::to_string(style) + kColourStem + std::to_string(colour) + kPictureSuffix;
}

void ZhiZuoTouFaRanFaView::onRun() {
    colorListView_ = ZhiZuoTouFaRanFaListView::create();
    if (colorListView_ != nullptr) addChild(colorListView_);
}

void ZhiZuoTouFaRanFaView::onEnter() {
    BaseView::onEnter();
    if (colorListView_ != nullptr) colorListView_->onAddList();
}

void ZhiZuoTouFaRanFaView::onExit() {
    // The drawing to clear is named by the same base picture path that onTouchMoved painted with,
    // so the two must keep building it alike.
    if (styleNumber() != 0) DrawManager::getInstance()->onClearDrawImage(basePicture(styleNumber()));
    BaseView::onExit();
}

ZhiZuoTouFaZhiZuoView* ZhiZuoTouFaRanFaView::styleView() const {
    return owner_ != nullptr ? owner_->getStyleView() : nullptr;
}

int ZhiZuoTouFaRanFaView::styleNumber() const {
    ZhiZuoTouFaZhiZuoView* style = styleView();
    return style != nullptr ? style->getStyleNumber() : 0;
}

// Looked up afresh for each move, so no pointer into the style view's nodes is kept. A child of
// that name that is not a Sprite also gives null, through the dynamic_cast.
engine::Sprite* ZhiZuoTouFaRanFaView::dyeSprite() const {
    ZhiZuoTouFaZhiZuoView* style = styleView();
    engine::Node* ui = style != nullptr ? style->getUINode() : nullptr;
    return ui != nullptr
               ? dynamic_cast<engine::Sprite*>(ui->getChildByName(ZhiZuoTouFaZhiZuoView::kDyeSpriteName))
               : nullptr;
}

bool ZhiZuoTouFaRanFaView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    DrawManager::getInstance()->onDrawBegan(touch->getLocation());
    return true;
}

void ZhiZuoTouFaRanFaView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const int style = styleNumber();
    if (style == 0) return;
    // The colour is read at every move, so a colour chosen mid-stroke paints the rest of it.
    const int colour = DataManager::getInstance()->getSelectTouFaYanSe();
    DrawManager::getInstance()->onDrawImage(dyeSprite(), touch->getLocation(), basePicture(style),
                                            colourPicture(style, colour), DRAW_CLEAR, kBrushRadius, true);
}

void ZhiZuoTouFaRanFaView::onTouchEnded(engine::Touch*, engine::Event*) {
    DrawManager::getInstance()->onDrawEnd();
}
