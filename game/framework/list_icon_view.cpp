/*
 * Builds a list cell from pictures or nodes and shows whether it is chosen. addFile, addBgFile and
 * addMoreNode fill the cell and set its size, naming children so that onClickEffect can find them
 * again to tint. The tint and the chosen mark both depend on the click-effect flag. Lock badges
 * are left to ItemLockService, which addFile asks after its picture is in place.
 */
#include "game/framework/list_icon_view.h"

#include <algorithm>

#include "engine/base/color.h"
#include "engine/scene/sprite.h"
#include "game/framework/item_lock_service.h"

namespace {

const char* const kTintedChildren[] = {ListIconView::kIconBgName, ListIconView::kIconName,
                                       ListIconView::kIcon1Name, ListIconView::kIcon2Name};

engine::Vec2 centreOf(const engine::Size& size) {
    return engine::Vec2(size.width / 2, size.height / 2);
}

}  // namespace

ListIconView::~ListIconView() = default;

void ListIconView::onClick(const engine::Vec2&) {}
void ListIconView::onClick() {}

int ListIconView::getIconNum() const {
    return iconNum_;
}
void ListIconView::setIconNum(int number) {
    iconNum_ = number;
}
int ListIconView::getIconStyle() const {
    return iconStyle_;
}
void ListIconView::setIconStyle(int style) {
    iconStyle_ = style;
}
engine::Node* ListIconView::getListView() const {
    return listView_;
}
void ListIconView::setListView(engine::Node* list) {
    listView_ = list;
}
bool ListIconView::getIsClickEffect() const {
    return isClickEffect_;
}
void ListIconView::setIsClickEffect(bool tinted) {
    isClickEffect_ = tinted;
}
std::string ListIconView::getFileName() const {
    return fileName_;
}
void ListIconView::setFileName(const std::string& file) {
    fileName_ = file;
}
std::string ListIconView::getIconName() const {
    return iconName_;
}
void ListIconView::setIconName(const std::string& name) {
    iconName_ = name;
}

void ListIconView::addFile(const std::string& file, float scale) {
    setFileName(file);
    engine::Sprite* picture = engine::Sprite::create(file);
    if (picture == nullptr) return;
    // Only the first picture on a bare cell takes the icon name and sets the cell's size. Looked
    // up before addChild and the naming below, which would change the answer.
    const bool first = getChildByName(kIconName) == nullptr && getChildByName(kIconBgName) == nullptr;
    addChild(picture);
    if (first) {
        setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        picture->setName(kIconName);
        const engine::Size size = picture->getContentSize();
        // The cell follows the scaled picture: 100 by 80 at scale 0.5 gives 50 by 40, each side
        // then multiplied by kCellMargin.
        setContentSize(engine::Size(size.width * kCellMargin * scale, size.height * kCellMargin * scale));
    }
    picture->setScale(scale);
    picture->setPosition(centreOf(getContentSize()));
    // Last, so that the badge is drawn over the pictures. No cell of this game is an achievement reward.
    if (ItemLockService* locks = ItemLockService::getInstance()) locks->addIconLock(this);
}

void ListIconView::onClickEffect(bool chosen) {
    if (!getIsClickEffect()) return;
    const engine::Color3B colour = chosen ? engine::Color3B::gray() : engine::Color3B::white();
    // A cell need not have all four children; the missing ones are passed over. White takes the
    // gray tint off again.
    for (const char* name : kTintedChildren) {
        if (engine::Node* child = getChildByName(name)) child->setColor(colour);
    }
    showChosenMark(chosen);
}

void ListIconView::showChosenMark(bool chosen) {
    engine::Node* mark = getChildByName(kChosenMarkName);
    // The mark is made the first time the cell is chosen and afterwards only shown or hidden;
    // clearing a cell that was never chosen creates nothing.
    if (mark == nullptr && chosen) {
        engine::Sprite* picture = engine::Sprite::create(kChosenMarkPicture);
        if (picture == nullptr) return;
        const engine::Size drawn = picture->getContentSize();
        const engine::Size cell = getContentSize();
        // Guards the divisions. The smaller ratio keeps the whole mark inside the cell
        // undistorted: a 50 by 50 mark in a 100 by 60 cell gets min(2, 1.2) = 1.2 and is drawn 60
        // by 60.
        if (drawn.width > 0 && drawn.height > 0) {
            picture->setScale(std::min(cell.width / drawn.width, cell.height / drawn.height));
        }
        picture->setName(kChosenMarkName);
        picture->setPosition(centreOf(cell));
        addChild(picture, kChosenMarkZOrder);
        mark = picture;
    }
    if (mark != nullptr) mark->setVisible(chosen);
}

void ListIconView::addBgFile(const std::string& file) {
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    engine::Sprite* backing = engine::Sprite::create(file);
    if (backing == nullptr) return;
    backing->setName(kIconBgName);
    addChild(backing);
    // The cell takes the backing's size, and a picture added later by addFile is centred in it
    // without changing it.
    setContentSize(backing->getContentSize());
    backing->setPosition(centreOf(getContentSize()));
}

void ListIconView::addMoreNode(engine::Node* first, engine::Node* second, float width, float height) {
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setContentSize(engine::Size(width, height));
    // The nodes go to the centres of the left and right halves: in a 200 by 100 cell, (50, 50) and
    // (150, 50). A null node leaves its half empty.
    if (first != nullptr) {
        first->setName(kIcon1Name);
        first->setPosition(width / 4, height / 2);
        addChild(first);
    }
    if (second != nullptr) {
        second->setName(kIcon2Name);
        second->setPosition(3 * width / 4, height / 2);
        addChild(second);
    }
}
