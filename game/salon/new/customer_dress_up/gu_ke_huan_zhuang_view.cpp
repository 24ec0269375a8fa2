/*
 * Runs the customer dress-up screen in two stages. It starts on the back view, where the gift box
 * asks this screen for the ornament slot, fills it and calls for the swipe hint. A swipe to the
 * right then turns the customer to the front view and brings in the tool bar and the item list.
 * There a tapped tool reaches the list through onAddList(), and a tapped cell comes back through
 * repaintSlot(). The slot's opacity links the stages: the swipe is accepted only once the slot is
 * filled.
 */
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_view.h"

#include <string>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "game/framework/button_layer.h"
#include "game/framework/data_manager.h"
#include "game/framework/head_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/shown_customer.h"
#include "game/progress/trophy_manager.h"
#include "game/salon/new/customer_dress_up/gu_ke_dialog_view.h"
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_tool1_view.h"
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_tool_view.h"

namespace {

constexpr const char* kCustomerNames[] = {"guke1", "guke2"};
constexpr const char* kClipPrefix = "faqia";
constexpr const char* kPictureSuffix = ".png";
constexpr const char* kLogTag = "GUKEDRESSUP";

// The customer's slot painter of each kind.
struct KindPainter {
    GUKE_HUANZHUANG_LIST kind;
    void (SaveFaceView::*paint)(bool);
};
// The painters are SaveFaceView members, called on this screen by repaintSlot(). A new kind needs
// a row here, or its choice would be stored but not painted.
constexpr KindPainter kKindPainters[] = {
    {GUKE_LIST_EARRING, &SaveFaceView::addGuKeErHuan},
    {GUKE_LIST_NECKLACE, &SaveFaceView::addGuKeXiangLian},
    {GUKE_LIST_STICKER, &SaveFaceView::addGuKeTieTu},
};

// The back view's hair "2/1/<style>/yanse<colour>.png" and the front hair of each customer.
std::string backHairPicture(int style, int colour) {
    // Style 3 in colour 2 gives "2/1/3/yanse2.png".
    return "2/1/" + std::to_string(style) + "/yanse" + std::to_string(colour) + kPictureSuffix;
}

}  // namespace

GuKeHuanZhuangView* GuKeHuanZhuangView::create() {
    return engine::createAutoreleased<GuKeHuanZhuangView>();
}

GuKeHuanZhuangView::~GuKeHuanZhuangView() = default;

void GuKeHuanZhuangView::onRun() {
    engine::Node* background =
        ReaderManager::getActionNodeFromStudio(kBackgroundFile, ALIGN_CENTER, SCALE_COVER, true);
    engine::Node* ui = ReaderManager::getActionNodeFromStudio(kUIFile, ALIGN_BOTTOM, SCALE_FIT, true);
    addScreenNodes(background, ui);
    backView_ = getLoggedUIChild(kBackViewName);
    frontView_ = getLoggedUIChild(kFrontViewName);
    const DataManager* data = DataManager::getInstance();
    for (std::size_t i = 0; i < 2; ++i) {
        backCustomers_[i] = backView_ != nullptr ? backView_->getChildByName(kCustomerNames[i]) : nullptr;
        frontCustomers_[i] = frontView_ != nullptr ? frontView_->getChildByName(kCustomerNames[i]) : nullptr;
        // Missing customers are only logged and stay null, so later uses have to allow for null.
        for (engine::Node* customer : {backCustomers_[i], frontCustomers_[i]}) {
            if (customer == nullptr)
                engine::Log::warning(kLogTag,
                                     std::string(kUIFile) + ": a view has no \"" + kCustomerNames[i] + "\"");
        }
    }
    // Each view has its own pair of customers, so the choice is applied to both. getBackCustomer()
    // later depends on the visibility set here.
    ShownCustomer::showChosen(backCustomers_[0], backCustomers_[1]);
    ShownCustomer::showChosen(frontCustomers_[0], frontCustomers_[1]);
    // The slots are painted from the choices already stored, without a sparkle because nothing was
    // just put on.
    addGuKeErHuan(false);
    addGuKeXiangLian(false);
    addGuKeTieTu(false);
    // Each of these hairstyles has its own clip node, named by number, such as "faqia3" for style
    // 3. Only the chosen style's clip is shown; for a style outside the list all of them are
    // hidden.
    for (int style : kClippedHairstyles) {
        const std::string name = kClipPrefix + std::to_string(style);
        if (engine::Node* clip = backView_ != nullptr ? backView_->getChildByName(name) : nullptr)
            clip->setVisible(data->getSelectTouFa() == style);
    }
    // Without this slot the gift box does not let its ornament be picked up, and onTouchBegan()
    // refuses every touch, so the screen stays on the back view.
    if (getTouShi() == nullptr) {
        engine::Log::warning(kLogTag, std::string(kUIFile) + ": no ornament slot " +
                                          std::to_string(data->getSelectTouShi()) +
                                          "; the customer cannot be turned");
    }
    // The next button stays hidden until addZhengMian() shows the front view.
    ButtonLayer::getInstance()->setNextVisible(false);
    addFanMian();
    // The back view is already set up when the box arrives after the delay.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kBoxDelaySeconds),
        engine::CallFunc::create([this] { addTool1(); }),
    }));
}

void GuKeHuanZhuangView::addFanMian() {
    if (backView_ == nullptr) return;
    backView_->setVisible(true);
    if (frontView_ != nullptr) frontView_->setVisible(false);
    // The slots of all ornaments share one name, so every one of them is emptied, not just the
    // chosen one.
    for (engine::Node* child : backView_->getChildren()) {
        if (child->getName() == kOrnamentSlotName) child->setOpacity(kSlotEmpty);
    }
    const DataManager* data = DataManager::getInstance();
    showHair(backView_, data->getSelectTouFa(),
             backHairPicture(data->getSelectTouFa(), data->getSelectTouFaYanSe()));
}

void GuKeHuanZhuangView::addTool1() {
    giftBoxView = GuKeHuanZhuangTool1View::create(this);
    addChild(giftBoxView.get());
}

engine::Node* GuKeHuanZhuangView::getTouShi() const {
    if (backView_ == nullptr) return nullptr;
    const int chosen = DataManager::getInstance()->getSelectTouShi();
    for (engine::Node* child : backView_->getChildren()) {
        // The name marks a node as an ornament slot and the tag tells which ornament it is for, so
        // both must match. With ornament 2 chosen, only the slot tagged 2 is returned.
        if (child->getName() == kOrnamentSlotName && child->getTag() == chosen) return child;
    }
    return nullptr;
}

void GuKeHuanZhuangView::fillTouShi() {
    // This opacity also serves as the flag that onTouchBegan() tests before it accepts a swipe, so
    // it must be set to exactly kSlotFilled.
    if (engine::Node* slot = getTouShi()) slot->setOpacity(kSlotFilled);
}

engine::Node* GuKeHuanZhuangView::getBackCustomer() const {
    // Falls back to the second customer without testing her, so the result may be null.
    return backCustomers_[0] != nullptr && backCustomers_[0]->isVisible() ? backCustomers_[0]
                                                                          : backCustomers_[1];
}

void GuKeHuanZhuangView::addZhuanShen() {
    engine::Node* customer = getBackCustomer();
    if (customer == nullptr || customer->getParent() == nullptr) return;
    // Her position is relative to her parent, while the hand's target is given in world space.
    // With an unscaled parent at (100, 50) and the customer at (200, 300), the world point is
    // (300, 350), and the hint ends kSwipeHintPixels to the right of it.
    const engine::Vec2 world = customer->getParent()->convertToWorldSpace(customer->getPosition());
    HeadManager::getInstance()->addMoveHead(customer, engine::Vec2(world.x + kSwipeHintPixels, world.y));
}

bool GuKeHuanZhuangView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    const engine::Node* slot = getTouShi();
    // Until the ornament is in place the touch is left unclaimed.
    if (slot == nullptr || slot->getOpacity() != kSlotFilled) return false;
    engine::Node* customer = getBackCustomer();
    if (!getIsClickNode(customer, touch->getLocation())) return false;
    HeadManager::getInstance()->removeMoveHead();
    // onTouchEnded() measures the swipe from this point.
    swipeStart = touch->getLocation();
    setClickNode(customer);
    return true;
}

void GuKeHuanZhuangView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (getClickNode() == nullptr) return;
    // The difference is signed and only x counts: a start at x = 100 needs a release at 100 +
    // kSwipePixels or further right. A shorter swipe changes nothing, and the customer can be
    // swiped again.
    if (touch->getLocation().x - swipeStart.x >= kSwipePixels) addZhengMian();
}

void GuKeHuanZhuangView::addTool() {
    dressToolView = GuKeHuanZhuangToolView::create(this);
    addChild(dressToolView.get());
    dressToolView->addComeAction(TOOL_COME_FROM_BOTTOM);
    itemListView = GuKeHuanZhuangListView::create(this);
    addChild(itemListView.get());
    // The list waits out of sight until a tool is tapped and onAddList() fills it.
    itemListView->setVisible(false);
}

// Second stage: the tools arrive, the next button returns, the trophy is reported and the views
// change places. The front hair is painted here because onRun() prepared only the back hair.
void GuKeHuanZhuangView::addZhengMian() {
    addTool();
    ButtonLayer::getInstance()->setNextVisible(true);
    TrophyManager::getInstance()->onOpenTrophy(TrophyManager::kTrophyCustomerDressUp);
    if (backView_ != nullptr) backView_->setVisible(false);
    if (frontView_ != nullptr) frontView_->setVisible(true);
    showFrontHair(frontCustomers_[0], frontCustomers_[1]);
}

void GuKeHuanZhuangView::addDialog() {
    ButtonLayer::getInstance()->setNextVisible(false);
    // The dialog is held only as a child of this screen and needs no further calls: it starts,
    // closes and changes the scene by itself.
    addChild(GuKeDialogView::create());
}

void GuKeHuanZhuangView::onAddList(GUKE_HUANZHUANG_LIST kind) {
    // There is no list before addTool() has run, and a request made until then is ignored.
    if (itemListView) itemListView->onAddList(kind);
}

void GuKeHuanZhuangView::repaintSlot(GUKE_HUANZHUANG_LIST kind, bool sparkle) {
    for (const KindPainter& painter : kKindPainters) {
        // Calls the matching painter on this object. A kind without a row in the table paints
        // nothing.
        if (painter.kind == kind) (this->*painter.paint)(sparkle);
    }
}
