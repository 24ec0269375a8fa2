/*
 * Runs the making of an ornament by drag and drop, from gluing the slots and filling them with
 * gems to choosing and closing a gift box. Progress is kept in node opacities instead of fields: a
 * slot goes from 1 to 2 to 255, a gem from 255 to 0, and the bottle and the ornament switch
 * between 254 and 255. The touch handlers read these values to decide what may be grabbed and when
 * a phase is over, so changing an opacity for looks also changes the state. The two bars call back
 * through their Owner interfaces, with the chosen numbers passed through DataManager.
 */
#include "game/salon/classic/zhi_zuo_tou_shi_view.h"

#include <string>

#include "engine/action/call_func.h"
#include "engine/action/ease_curve.h"
#include "engine/action/move_to.h"
#include "engine/action/remove_self.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "engine/scene/motion_streak.h"
#include "engine/scene/sprite.h"
#include "game/framework/button_layer.h"
#include "game/framework/data_manager.h"
#include "game/framework/effect_manager.h"
#include "game/framework/head_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"
#include "game/progress/trophy_manager.h"
#include "game/salon/classic/step_end_view.h"
#include "game/salon/classic/zhi_zuo_tou_shi_tool1_view.h"
#include "game/salon/classic/zhi_zuo_tou_shi_tool_view.h"

namespace {

constexpr const char* kGlueName = "jiaoshui";
constexpr const char* kOrnamentsName = "toushi";
constexpr const char* kTrayName = "zhubao";
constexpr const char* kOpenBoxName = "hezi_kai";
constexpr const char* kClosedBoxName = "hezi_gaun";
constexpr const char* kGemName = "baoshi";
constexpr const char* kGluePicture = "3/1/gongju1.png";
constexpr const char* kGlueDropPicture = "3/shui.png";
constexpr const char* kOpenBoxPrefix = "3/1/hezi";
constexpr const char* kClosedBoxPrefix = "3/1/guan";
constexpr const char* kPictureSuffix = ".png";
constexpr const char* kGemEntrySound = "daojuchuxian.mp3";
constexpr const char* kGlueSound = "dishui.mp3";

constexpr const char* kLogTag = "ORNAMENT";

std::string boxPicture(const char* prefix, int box) {
    return prefix + std::to_string(box) + kPictureSuffix;
}

void setPicture(engine::Node* node, const std::string& picture) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setTexture(picture);
}

// The working point of a drag copy: `share` of its scaled size from the finger, to the left and, with
// `upwards`, above (else below).
engine::Vec2 workingPoint(const engine::Sprite* copy, const engine::Vec2& location, float share,
                          bool upwards) {
    // A copy of 100 by 80 at scale 1.2, with share 0.5 and the finger at (300, 200), gives (240,
    // 152) below the finger or (240, 248) above it.
    const engine::Size size = copy->getContentSize();
    const float dy = share * size.height * copy->getScaleY();
    return {location.x - share * size.width * copy->getScaleX(), upwards ? location.y + dy : location.y - dy};
}

}  // namespace

ZhiZuoTouShiView* ZhiZuoTouShiView::create() {
    return engine::createAutoreleased<ZhiZuoTouShiView>();
}

ZhiZuoTouShiView::~ZhiZuoTouShiView() = default;

float ZhiZuoTouShiView::getOrnamentBoxScale(int ornament) {
    // Ornament numbers start at 1 and the table at 0: ornament 12 reads entry 11, while 0 and 13
    // are turned away before the index is formed.
    if (ornament < 1 || ornament > static_cast<int>(ornamentBoxScale.size())) return 0;
    return ornamentBoxScale[static_cast<std::size_t>(ornament - 1)];
}

void ZhiZuoTouShiView::onRun() {
    engine::Node* background =
        ReaderManager::getActionNodeFromStudio(kBackgroundFile, ALIGN_CENTER, SCALE_COVER, true);
    engine::Node* ui = ReaderManager::getActionNodeFromStudio(kUIFile, ALIGN_BOTTOM, SCALE_FIT, true);
    addScreenNodes(background, ui);
    for (const char* name : {kGlueName, kOrnamentsName, kTrayName, kOpenBoxName, kClosedBoxName}) {
        if (ui != nullptr && ui->getChildByName(name) == nullptr)
            engine::Log::warning(kLogTag, std::string(kUIFile) + " has no \"" + name + "\"");
    }

    // The bottle stays locked until addTouShi() has prepared slots to glue. One step of opacity is
    // not noticeable, so the lock does not show.
    if (engine::Node* glue = getUIChild(kGlueName)) glue->setOpacity(kGlueUnusable);
    DataManager::getInstance()->setSelectTouShi(0);
    for (const char* name : {kOpenBoxName, kClosedBoxName}) {
        if (engine::Node* box = getUIChild(name)) box->setVisible(false);
    }
    if (engine::Node* ornaments = getUIChild(kOrnamentsName)) {
        for (engine::Node* ornament : ornaments->getChildren()) ornament->setVisible(false);
    }

    ornamentToolView = ZhiZuoTouShiToolView::create(this);
    addChild(ornamentToolView.get());
    ornamentToolView->addComeAction(TOOL_COME_FROM_BOTTOM);
    boxToolView = ZhiZuoTouShiTool1View::create(this);
    addChild(boxToolView.get());
    boxToolView->setVisible(false);

    ButtonLayer::getInstance()->setNextVisible(false);
}

// Searched anew on each call, so the result follows SelectTouShi as soon as the bar stores another
// number. Callers have to cope with null, which is the answer when no child carries that tag.
engine::Node* ZhiZuoTouShiView::getTouShi() const {
    engine::Node* ornaments = getUIChild(kOrnamentsName);
    const int chosen = DataManager::getInstance()->getSelectTouShi();
    if (ornaments == nullptr) return nullptr;
    for (engine::Node* ornament : ornaments->getChildren()) {
        if (ornament->getTag() == chosen) return ornament;
    }
    return nullptr;
}

void ZhiZuoTouShiView::addTouShi() {
    engine::Node* tray = getUIChild(kTrayName);
    // The player may pick another ornament halfway through; gems left over from the previous one
    // would otherwise be brought in among the new ones.
    if (tray != nullptr) tray->removeAllChildren();
    if (engine::Node* ornaments = getUIChild(kOrnamentsName)) {
        for (engine::Node* ornament : ornaments->getChildren()) ornament->setVisible(false);
    }
    engine::Node* ornament = getTouShi();
    if (ornament == nullptr) {
        engine::Log::warning(kLogTag, std::string(kUIFile) + " has no ornament " +
                                          std::to_string(DataManager::getInstance()->getSelectTouShi()));
        return;
    }
    ornament->setVisible(true);
    for (engine::Node* slot : ornament->getChildren()) {
        slot->setOpacity(kSlotEmpty);
        auto* picture = dynamic_cast<engine::Sprite*>(slot);
        // The gem takes its picture from the slot's own texture, and its tag below ties it to
        // slots of the same kind. A slot without a texture still gets an empty sprite, which keeps
        // one gem for each slot.
        engine::Sprite* gem = picture != nullptr && picture->getTexture() != nullptr
                                  ? engine::Sprite::createWithTexture(picture->getTexture())
                                  : engine::Sprite::create();
        if (gem == nullptr || tray == nullptr) continue;
        gem->setScale(kGemTrayScale);
        tray->addChild(gem);
        gem->setName(kGemName);
        gem->setTag(slot->getTag());
        // The gems share one resting place because addBaoShi() brings them in one at a time.
        gem->setPosition(kGemTrayPlace);
        // Hidden with opacity 255 is what addBaoShi() takes for a waiting gem. No opacity is set
        // here, so a new sprite has to start out fully opaque.
        gem->setVisible(false);
    }
    // Also unlocks the bottle again after endGlue() has locked it for an earlier ornament.
    if (engine::Node* glue = getUIChild(kGlueName)) glue->setOpacity(kGlueUsable);
}

void ZhiZuoTouShiView::addBaoShi() {
    engine::Node* tray = getUIChild(kTrayName);
    if (tray == nullptr) return;
    for (engine::Node* gem : tray->getChildren()) {
        // A visible gem is already on the tray and one with opacity 0 has been used; both are
        // passed over.
        if (gem->isVisible() || gem->getOpacity() != kGemWaiting) continue;
        SoundManager::getInstance()->onPlayEffect(kGemEntrySound);
        // The resting place has to be read before the gem is moved to its entry point, as it is
        // the target of the slide. With the tray values the gem runs from x -340 to x 200 at an
        // unchanged y of 200.
        const engine::Vec2 place = gem->getPosition();
        gem->setVisible(true);
        gem->setPosition(kGemEntryX, place.y);
        gem->runAction(engine::Sequence::create({
            engine::EaseBackOut::create(engine::MoveTo::create(kGemEntrySeconds, place)),
            engine::CallFunc::create([gem] { EffectManager::getInstance()->playShake(gem); }),
        }));
        return;
    }
}

void ZhiZuoTouShiView::addHeZi() {
    const int box = DataManager::getInstance()->getSelectHeZi();
    if (engine::Node* open = getUIChild(kOpenBoxName)) {
        open->setVisible(true);
        setPicture(open, boxPicture(kOpenBoxPrefix, box));
        EffectManager::getInstance()->addDressUpPar(open);
    }
    // The closed box gets its matching picture while it is still hidden, so closeBox() only has to
    // switch visibility.
    setPicture(getUIChild(kClosedBoxName), boxPicture(kClosedBoxPrefix, box));
    engine::Node* ornament = getTouShi();
    if (ornament == nullptr) return;
    // Ornament 3, for instance, is reduced to 0.46 of its size.
    const float scale = getOrnamentBoxScale(ornament->getTag());
    ornament->setScale(scale);
    EffectManager::getInstance()->playToFlatToInit(ornament, scale, scale);
}

void ZhiZuoTouShiView::confirmHeZi() {
    if (engine::Node* openBox = getUIChild(kOpenBoxName)) {
        HeadManager::getInstance()->addClickHead(openBox, HEAD_CENTER);
    }
    // Leaving 255 is what lets onTouchBegan() accept a tap on the open box; until then the player
    // can still change boxes but not close one.
    if (engine::Node* ornament = getTouShi()) ornament->setOpacity(kOrnamentConfirmed);
}

// Touches
// ----------------------------------------------------------------------------------------------------

bool ZhiZuoTouShiView::isGlueDrag() const {
    // The bottle is a single node of the UI, so comparing pointers is enough; gems are created
    // afresh for each ornament and are told apart by name instead.
    return getDropNode() != nullptr && getDropNode() == getUIChild(kGlueName);
}

bool ZhiZuoTouShiView::isGemDrag() const {
    return getDropNode() != nullptr && getDropNode()->getName() == kGemName;
}

bool ZhiZuoTouShiView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Forgets the previous tap, so that onTouchEnded() cannot close the box on account of an older
    // touch.
    setClickNode(nullptr);
    // The first match wins: the bottle, then a gem, and only then the box, so one touch never
    // starts two things.
    if (startGlue(touch) || startGem(touch)) return true;
    engine::Node* open = getUIChild(kOpenBoxName);
    engine::Node* ornament = getTouShi();
    if (ornament == nullptr || ornament->getOpacity() == kOrnamentMaking) return false;
    if (!getIsClickNode(open, touch->getLocation())) return false;
    HeadManager::getInstance()->removeClickHead();
    setClickNode(open);
    return true;
}

bool ZhiZuoTouShiView::startGlue(engine::Touch* touch) {
    engine::Node* glue = getUIChild(kGlueName);
    if (glue == nullptr || glue->getOpacity() != kGlueUsable || !getIsClickNode(glue, touch->getLocation()))
        return false;
    setDropNode(glue);
    onDropBegin(touch, kGluePicture, false, 0, kDragScale, false);
    // With the finger at the copy's centre, half the scaled size to the left and down is its lower
    // left corner, the point that glues.
    if (engine::Sprite* copy = getDropingView()) copy->setAnchorPoint({0.5f, 0.5f});
    guideSlotsBelow(kSlotGlued);
    return true;
}

bool ZhiZuoTouShiView::startGem(engine::Touch* touch) {
    engine::Node* tray = getUIChild(kTrayName);
    if (tray == nullptr) return false;
    for (engine::Node* gem : tray->getChildren()) {
        if (!getIsClickNode(gem, touch->getLocation())) continue;
        setDropNode(gem);
        onDropBegin(touch, "", false, 0, kDragScale, false);
        // This anchor places the copy between 0.1 and 1.1 widths left of the finger and between
        // 0.2 and 1.2 heights above it, clear of the finger. The working point at 0.7 of both then
        // falls close to the copy's middle; change the anchor and kGemPointShare together.
        if (engine::Sprite* copy = getDropingView()) copy->setAnchorPoint(kGemCopyAnchor);
        guideSlotsOfKind(gem->getTag());
        return true;
    }
    return false;
}

void ZhiZuoTouShiView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Sprite* copy = getDropingView();
    // fillSlotAt() hides the copy once its gem is placed, which stops the same drag from filling a
    // second slot. The glue copy stays visible, so one drag can glue slot after slot.
    if (copy != nullptr && copy->isVisible()) {
        if (isGlueDrag()) glueSlotAt(workingPoint(copy, touch->getLocation(), kNozzleShare, false));
        if (isGemDrag()) fillSlotAt(workingPoint(copy, touch->getLocation(), kGemPointShare, true));
    }
    onDropMove(touch);
}

void ZhiZuoTouShiView::glueSlotAt(const engine::Vec2& nozzle) {
    engine::Node* ornament = getTouShi();
    if (ornament == nullptr) return;
    for (engine::Node* slot : ornament->getChildren()) {
        // Slots at 2 or more are skipped, so gluing cannot set a filled slot back or repeat the
        // sound on a glued one.
        if (slot->getOpacity() >= kSlotGlued || !getIsClickNodeRect(slot, nozzle, kGlueSquareSide)) continue;
        slot->setOpacity(kSlotGlued);
        SoundManager::getInstance()->onPlayEffect(kGlueSound);
        dropGlueOn(slot);
        // The markers are cleared and set again for the slots still without glue, which takes the
        // marker off the slot just done.
        HeadManager::getInstance()->removeGuideHead();
        guideSlotsBelow(kSlotGlued);
        return;
    }
}

void ZhiZuoTouShiView::dropGlueOn(engine::Node* slot) {
    engine::Node* ui = getUINode();
    engine::Sprite* drop = engine::Sprite::create(kGlueDropPicture);
    // The falling drop is decoration: the slot already counts as glued, so leaving here costs no
    // progress.
    if (ui == nullptr || drop == nullptr || slot->getParent() == nullptr) return;
    // The slot lives in its ornament's space; the drop falls in the UI node's.
    const engine::Vec2 onSlot =
        ui->convertToNodeSpace(slot->getParent()->convertToWorldSpace(slot->getPosition()));
    drop->setPosition(onSlot.x, onSlot.y + kGlueDropHeight);
    ui->addChild(drop);
    drop->runAction(engine::Sequence::create({
        engine::MoveTo::create(kGlueDropSeconds, onSlot),
        engine::RemoveSelf::create(),
    }));
}

void ZhiZuoTouShiView::fillSlotAt(const engine::Vec2& gemPoint) {
    engine::Node* ornament = getTouShi();
    engine::Node* gem = getDropNode();
    if (ornament == nullptr || gem == nullptr) return;
    for (engine::Node* slot : ornament->getChildren()) {
        // The tag decides, not the slot the gem was made from: with two slots of kind 3, either
        // gem of kind 3 fits either slot.
        if (slot->getOpacity() == kSlotFilled || slot->getTag() != gem->getTag() ||
            !getIsClickNode(slot, gemPoint))
            continue;
        HeadManager::getInstance()->removeGuideHead();
        slot->setOpacity(kSlotFilled);
        EffectManager::getInstance()->addDressUpPar(slot);
        EffectManager::getInstance()->playToFlatToInit(slot, 1, 1);
        // The hidden copy is also the sign by which endGem() knows that the gem found its slot.
        if (engine::Sprite* copy = getDropingView()) copy->setVisible(false);
        // Opacity 0 keeps addBaoShi() from bringing this gem in again.
        gem->setOpacity(kGemPlaced);
        // One gem fills one slot, even where slots of its kind overlap.
        return;
    }
}

void ZhiZuoTouShiView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (isGlueDrag()) {
        endGlue();
        onDropEnd(touch);
    } else if (isGemDrag()) {
        // Has to come before onDropEnd(), since it reads the drag copy to learn how the drag went.
        endGem();
        onDropEnd(touch);
    } else if (getClickNode() != nullptr && getClickNode() == getUIChild(kOpenBoxName)) {
        closeBox();
    }
}

void ZhiZuoTouShiView::endGlue() {
    HeadManager::getInstance()->removeGuideHead();
    // Slots at 2, 2 and 1 leave the bottle usable for another drag; at 2, 2 and 2 it is locked and
    // the first gem comes in.
    if (!allSlotsAbove(kSlotEmpty)) return;
    if (engine::Node* glue = getUIChild(kGlueName)) glue->setOpacity(kGlueUnusable);
    addBaoShi();
    // An ornament without slots has no gem to bring: it goes straight to the box choice.
    if (allSlotsAbove(kSlotGlued)) showBoxChoice();
}

void ZhiZuoTouShiView::endGem() {
    HeadManager::getInstance()->removeGuideHead();
    const engine::Sprite* copy = getDropingView();
    // A copy still visible means the gem was let go away from a fitting slot. Nothing advances,
    // and the gem is not marked as placed.
    if (copy == nullptr || copy->isVisible()) return;
    // Slots at 255, 255 and 2 call for the next gem; once the last one reaches 255 the box choice
    // opens.
    if (allSlotsAbove(kSlotGlued)) {
        showBoxChoice();
    } else {
        addBaoShi();
    }
}

void ZhiZuoTouShiView::showBoxChoice() {
    if (ornamentToolView) ornamentToolView->setVisible(false);
    if (!boxToolView) return;
    boxToolView->setVisible(true);
    // The bar has been a hidden child since onRun(), so it is made visible before its entrance
    // starts.
    boxToolView->addComeAction(TOOL_COME_FROM_BOTTOM);
}

void ZhiZuoTouShiView::closeBox() {
    if (engine::Node* open = getUIChild(kOpenBoxName)) open->setVisible(false);
    if (engine::Node* closed = getUIChild(kClosedBoxName)) closed->setVisible(true);
    if (engine::Node* ornament = getTouShi()) ornament->setVisible(false);
    addChild(StepEndView::create());
    TrophyManager::getInstance()->onOpenTrophy(TrophyManager::kTrophyGiftBox);
    // Counterpart of the hiding in onRun(): within this screen the next button returns only once
    // the box is closed.
    ButtonLayer::getInstance()->setNextVisible(true);
}

// Asked at two levels: above 1 means every slot has at least its glue, above 2 that every slot
// holds its gem. A missing ornament also counts as ready, so callers are not held up by it.
bool ZhiZuoTouShiView::allSlotsAbove(int opacity) const {
    const engine::Node* ornament = getTouShi();
    if (ornament == nullptr) return true;
    for (const engine::Node* slot : ornament->getChildren()) {
        if (slot->getOpacity() <= opacity) return false;
    }
    return true;
}

void ZhiZuoTouShiView::guideSlotsBelow(int opacity) const {
    engine::Node* ornament = getTouShi();
    if (ornament == nullptr) return;
    for (engine::Node* slot : ornament->getChildren()) {
        // The comparison is strict: with kSlotGlued only slots still at 1 get a marker, and those
        // at 2 or 255 do not.
        if (slot->getOpacity() < opacity) HeadManager::getInstance()->addGuideHead(slot);
    }
}

void ZhiZuoTouShiView::guideSlotsOfKind(int kind) const {
    engine::Node* ornament = getTouShi();
    if (ornament == nullptr) return;
    for (engine::Node* slot : ornament->getChildren()) {
        if (slot->getTag() == kind) HeadManager::getInstance()->addGuideHead(slot);
    }
}
