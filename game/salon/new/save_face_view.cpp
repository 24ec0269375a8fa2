/*
 * Paints the chosen items onto the characters and carries a picture of the customer's hair from
 * one screen to another. The public slot methods each describe a slot and leave the work to
 * paintSlot, which reads the value from the play data at that moment. onSaveTouFa renders the hair
 * and stores the snapshot in the play data; addSaveTouFa later moves it into the current screen's
 * customers. Both rely on the content size and sprite anchor set when the snapshot is taken.
 */
#include "game/salon/new/save_face_view.h"

#include <string>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/framework/data_manager.h"
#include "game/framework/effect_manager.h"
#include "game/framework/shown_customer.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kLogTag = "SAVEFACE";
constexpr const char* kPictureSuffix = ".png";
// Front hair "4/1/<customer>/toufa_qian<style>_<colour>.png": customer 1 "xiao", customer 2 "da".
constexpr const char* kFirstFrontHairPrefix = "4/1/xiao/toufa_qian";
constexpr const char* kSecondFrontHairPrefix = "4/1/da/toufa_qian";

// Lets the warnings name the screen even when its UI node is missing.
std::string screenName(const engine::Node* ui) {
    return ui != nullptr ? ui->getName() : std::string("(no UI node)");
}

}  // namespace

// One slot painter: the slot under the stylist or the shown customer, the play-data value it shows and the
// picture prefix the value is appended to.
struct SaveFaceView::SlotPainter {
    // True looks for the slot under the stylist, false under whichever customer is shown.
    bool onStylist;
    const char* slot;
    // A getter rather than a value, so each repaint reads the current choice; results below 1 mean
    // no item.
    int (DataManager::*value)() const;
    const char* picturePrefix;
};

void SaveFaceView::addLiFaShiTouFa(bool sparkle) {
    paintSlot({true, "toufa", &DataManager::getLiFaShiTouFa, "5/1/toufa"}, sparkle);
}
void SaveFaceView::addLiFaShiErHuan(bool sparkle) {
    paintSlot({true, "erhuan", &DataManager::getLiFaShiErHuan, "5/1/erhuan"}, sparkle);
}
void SaveFaceView::addLiFaShiXiangLian(bool sparkle) {
    paintSlot({true, "xianglian", &DataManager::getLiFaShiXiangLian, "5/1/xianglian"}, sparkle);
}
// Slot and picture names need not match: "lianyiqun" takes "yifu" pictures, as the customer's
// "erhuan" takes "erding" and "tietu" takes "huanwen".
void SaveFaceView::addLiFaShiLianYiQun(bool sparkle) {
    paintSlot({true, "lianyiqun", &DataManager::getLiFaShiLianYiQun, "5/1/yifu"}, sparkle);
}
void SaveFaceView::addLiFaShiShouChi(bool sparkle) {
    paintSlot({true, "shouchi", &DataManager::getLiFaShiShouChi, "5/1/shouchi"}, sparkle);
}
void SaveFaceView::addGuKeErHuan(bool sparkle) {
    paintSlot({false, "erhuan", &DataManager::getGuKeErHuan, "4/1/erding"}, sparkle);
}
void SaveFaceView::addGuKeXiangLian(bool sparkle) {
    paintSlot({false, "xianglian", &DataManager::getGuKeXiangLian, "4/1/xianglian"}, sparkle);
}
void SaveFaceView::addGuKeTieTu(bool sparkle) {
    paintSlot({false, "tietu", &DataManager::getGuKeTieTu, "4/1/huanwen"}, sparkle);
}

engine::Node* SaveFaceView::getLoggedUIChild(const char* name) const {
    engine::Node* ui = getUINode();
    engine::Node* child = ui != nullptr ? ui->getChildByName(name) : nullptr;
    if (child == nullptr) engine::Log::warning(kLogTag, screenName(ui) + ": no child named \"" + name + "\"");
    return child;
}

// The choice rests on the customers' visibility, so that has to be set before a customer slot is
// painted.
engine::Node* SaveFaceView::getShownCustomer() const {
    engine::Node* customers = getLoggedUIChild(kCustomersName);
    if (customers == nullptr) return nullptr;
    engine::Node* shown = ShownCustomer::shown(customers->getChildByName(kFirstCustomerName),
                                               customers->getChildByName(kSecondCustomerName));
    if (shown == nullptr) {
        engine::Log::warning(kLogTag, screenName(getUINode()) + ": \"" + kCustomersName + "\" has no \"" +
                                          kSecondCustomerName + "\"");
    }
    return shown;
}

// A customer has several children of the same name, told apart by tag. If no tag equals the
// hairstyle, all of them end up hidden; children with other names are left alone.
void SaveFaceView::showHair(engine::Node* customer, int hairstyle, const std::string& picture) {
    if (customer == nullptr) return;
    for (engine::Node* child : customer->getChildren()) {
        if (child->getName() != kHairName) continue;
        const bool chosen = child->getTag() == hairstyle;
        child->setVisible(chosen);
        // Only the chosen sprite gets the new texture; a matching child that is not a sprite is
        // merely shown.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite != nullptr && chosen)
            sprite->setTexture(picture);
    }
}

void SaveFaceView::showFrontHair(engine::Node* first, engine::Node* second) {
    const DataManager* data = DataManager::getInstance();
    const std::string style = std::to_string(data->getSelectTouFa());
    // Hairstyle 3 in colour 2 gives the tail "3_2.png", so the first customer gets
    // "4/1/xiao/toufa_qian3_2.png" and the second "4/1/da/toufa_qian3_2.png".
    const std::string tail = style + "_" + std::to_string(data->getSelectTouFaYanSe()) + kPictureSuffix;
    showHair(first, data->getSelectTouFa(), kFirstFrontHairPrefix + tail);
    showHair(second, data->getSelectTouFa(), kSecondFrontHairPrefix + tail);
}

// A missing owner or slot is logged and leaves the rest of the screen as it was, so a node file
// may lack some slots.
void SaveFaceView::paintSlot(const SlotPainter& painter, bool sparkle) {
    engine::Node* owner = painter.onStylist ? getLoggedUIChild(kStylistName) : getShownCustomer();
    if (owner == nullptr) return;
    engine::Node* slot = owner->getChildByName(painter.slot);
    if (slot == nullptr) {
        engine::Log::warning(kLogTag, screenName(getUINode()) + ": \"" + owner->getName() +
                                          "\" has no slot \"" + painter.slot + "\"");
        return;
    }
    // Emptying comes before the value is read, so choosing nothing takes the old item off and a
    // repaint never stacks two items.
    slot->removeAllChildren();
    const int value = (DataManager::getInstance()->*painter.value)();
    if (value < 1) return;
    // For the stylist's hair, value 7 gives "5/1/toufa7.png".
    const std::string picture = painter.picturePrefix + std::to_string(value) + kPictureSuffix;
    // A number past the pictures there are leaves the slot empty rather than showing a placeholder.
    if (!engine::FileUtils::getInstance().isFileExist(picture)) {
        engine::Log::warning(kLogTag, "no picture " + picture + " for slot \"" + painter.slot + "\"");
        return;
    }
    engine::Sprite* item = engine::Sprite::create(picture);
    if (item == nullptr) return;
    const engine::Size size = slot->getContentSize();
    // Child positions count from the slot's lower left corner, so half its size is the middle.
    item->setPosition(size.width / 2, size.height / 2);
    slot->addChild(item);
    // Reached only with an item in place: a slot that stays empty gets no sparkle.
    if (sparkle) EffectManager::getInstance()->addDressUpPar(slot);
}

void SaveFaceView::onSaveTouFa() {
    engine::Node* source = getLoggedUIChild(kSnapshotSourceName);
    DataManager* data = DataManager::getInstance();
    // Done even when the source turns out to be missing, so a stale picture of earlier hair cannot
    // reach the show screen. The node is detached while the play data still holds it, because the
    // pointer may not outlive that hold.
    if (engine::RenderTexture* old = data->getSaveTouFa()) {
        // The old snapshot may still hang in an earlier screen's tree; it goes with the play data's hold.
        old->removeFromParent();
        data->setSaveTouFa(nullptr);
    }
    if (source == nullptr) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::RenderTexture* snapshot =
        engine::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
    if (snapshot == nullptr) {
        engine::Log::warning(kLogTag, "the hair snapshot could not be made; the show screen goes without it");
        return;
    }
    data->setSaveTouFa(snapshot);
    snapshot->setName(kSnapshotName);
    // Clearing to full transparency leaves nothing but the source's own drawing in the
    // window-sized picture.
    snapshot->beginWithClear(engine::Color4B{0, 0, 0, 0});
    snapshot->visitNode(source);
    snapshot->end();
    // The source's position is in its parent's units, while the anchor below needs window units.
    const engine::Vec2 world = source->getParent() != nullptr
                                   ? source->getParent()->convertToWorldSpace(source->getPosition())
                                   : source->getPosition();
    // Anchors the picture at the source's own position point: in a 1000 by 500 window, a source at
    // (400, 250) gives (0.4, 0.5). Wherever the snapshot is placed later, that point of the hair
    // lands there.
    snapshot->getSprite()->setAnchorPoint(engine::Vec2(world.x / window.width, world.y / window.height));
    const engine::Size size = source->getContentSize();
    // The content size becomes that of the source on screen, not of the window, and addSaveTouFa
    // computes its scale from it.
    snapshot->setContentSize(engine::Size(size.width * ScreenMetrics::getScreenNodeScaleX(source),
                                          size.height * ScreenMetrics::getScreenNodeScaleY(source)));
    addChild(snapshot);
    // Parks the snapshot beyond the lower left corner. With a 1000 wide window and anchor 0.4, the
    // picture spans x from -1400 to -400.
    snapshot->setPosition(-window.width, -window.height);
}

void SaveFaceView::addSaveTouFa() {
    engine::RenderTexture* snapshot = DataManager::getInstance()->getSaveTouFa();
    if (snapshot == nullptr) return;
    engine::Node* customers = getLoggedUIChild(kCustomersName);
    if (customers == nullptr) return;
    engine::Node* first = customers->getChildByName(kFirstCustomerName);
    const engine::Size size = snapshot->getContentSize();
    // The size is a divisor below, so a zero or negative one is refused here.
    if (first == nullptr || size.width <= 0 || size.height <= 0) {
        engine::Log::warning(kLogTag, screenName(getUINode()) + ": the hair snapshot has nowhere to go");
        return;
    }
    // The snapshot was left in the tree of the screen that took it, when that screen is still around.
    snapshot->removeFromParent();
    customers->addChild(snapshot);
    snapshot->setPosition(first->getPosition());
    // Scales the source's part of the picture to the fixed size, each axis on its own: a content
    // size of 422.5 by 609.5 gives a scale of 2 both ways.
    snapshot->setScaleX(kSnapshotWidth / size.width);
    snapshot->setScaleY(kSnapshotHeight / size.height);
}
