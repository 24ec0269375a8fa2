/*
 * Holds a plain pointer to the current sticker handle, replaced by adding another and dropped when
 * the handle leaves the scene.
 */
#include "game/progress/select_operate_manager.h"

#include <algorithm>

#include "game/progress/select_operate_view.h"

void SelectOperateManager::addSelectOperate(engine::Node* sticker, const engine::Vec2& leftBottom,
                                            const engine::Vec2& rightTop) {
    // Runs before the null check, so a null sticker still ends the current editing.
    removeSelectOperate();
    if (sticker == nullptr) return;
    SelectOperateView* handle = SelectOperateView::create();
    handle->setLeftBottom(leftBottom);
    handle->setRightTop(rightTop);
    const engine::Size& size = sticker->getContentSize();
    handle->setPosition(size.width / 2, size.height / 2);
    const float frameWidth = handle->getContentSize().width;
    // A 100 by 60 sticker with a frame 220 wide gives (100 + 10) / 220 = 0.5.
    if (frameWidth > 0) handle->setScale((std::max(size.width, size.height) + kFrameMargin) / frameWidth);
    sticker->addChild(handle);
    selectOperateView = handle;
}

void SelectOperateManager::removeSelectOperate() {
    if (selectOperateView != nullptr) selectOperateView->removeFromParent();
    selectOperateView = nullptr;
}

void SelectOperateManager::clearSelectOperate() {
    selectOperateView = nullptr;
}
