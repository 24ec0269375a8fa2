/*
 * Paints dye onto a hairstyle by dragging. onRun adds the strip and onEnter fills it, so onRun has
 * to come first. A colour icon leaves its number in DataManager and the moves of a stroke read it
 * back from there, so the panel and its strip need no direct call for the choice. The stroke
 * itself is kept by DrawManager, which is told of its start, its moves and its end.
 */
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_ran_fa_view.h"

#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "engine/scene/sprite.h"
#include "game/framework/data_manager.h"
#include "game/framework/draw_manager.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_parent_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_ran_fa_list_view.h"

namespace {
constexpr const char* kPicturePrefix = "n_faxing/faxing";
constexpr const char* kBaseStem = "/toufa0";
constexpr const char* kColourStem = "/ranse";
constexpr const char* kPictureSuffix = ".png";
// The two dyed styles, whose painted pictures go back to their files when a panel leaves.
constexpr int kDyedStyles[] = {1, 4};
}  // namespace

NewZhiZuoTouFaRanFaView* NewZhiZuoTouFaRanFaView::create(NewZhiZuoTouFaParentView* style) {
    return engine::createAutoreleased<NewZhiZuoTouFaRanFaView>(style);
}

std::string NewZhiZuoTouFaRanFaView::basePicture(int style) {
    return kPicturePrefix + std::to_string(style) + kBaseStem + kPictureSuffix;
}

// Style 4 with colour 3 gives "n_faxing/faxing4/ranse3.png"; the base picture of the same style is
// "n_faxing/faxing4/toufa0.png".
std::string NewZhiZuoTouFaRanFaView::colourPicture(int style, int colour) {
    return kPicturePrefix + std::to_string(style) + kColourStem + std::to_string(colour) + kPictureSuffix;
}

void NewZhiZuoTouFaRanFaView::onRun() {
    if (style_ == nullptr || style_->getRanSe() == nullptr)
        engine::Log::warning("NEWHAIRMAKING",
                             "the hairstyle has no sprite \"ranse\"; the dye paints nothing");
    listView_ = NewZhiZuoTouFaRanFaListView::create();
    if (listView_ != nullptr) addChild(listView_);
}

void NewZhiZuoTouFaRanFaView::onEnter() {
    BaseView::onEnter();
    if (listView_ != nullptr) listView_->onAddList(NEW_LIST_COLOR);
}

void NewZhiZuoTouFaRanFaView::onExit() {
    // Both styles are cleared whichever one was painted, so leaving does not depend on style_.
    for (int style : kDyedStyles) DrawManager::getInstance()->onClearDrawImage(basePicture(style));
    BaseView::onExit();
}

bool NewZhiZuoTouFaRanFaView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // This notes the start of the stroke; a touch that ends without moving makes no onDrawImage
    // call.
    DrawManager::getInstance()->onDrawBegan(touch->getLocation());
    return true;
}

void NewZhiZuoTouFaRanFaView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    engine::Sprite* sprite = style_ != nullptr ? style_->getRanSe() : nullptr;
    if (sprite == nullptr) return;
    const int style = style_->getStyleNumber();
    // Read afresh on every move, so a newly chosen colour applies from the next move without
    // restarting the panel.
    int colour = DataManager::getInstance()->getSelectTouFaYanSe();
    // A colour from elsewhere that this style has no picture for paints the first one.
    if (colour < 1 || colour > kColourCount) colour = 1;
    DrawManager::getInstance()->onDrawImage(sprite, touch->getLocation(), basePicture(style),
                                            colourPicture(style, colour), DRAW_CLEAR, kBrushRadius, true);
}

void NewZhiZuoTouFaRanFaView::onTouchEnded(engine::Touch*, engine::Event*) {
    DrawManager::getInstance()->onDrawEnd();
}
