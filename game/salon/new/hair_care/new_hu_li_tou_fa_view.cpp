/*
 * Builds the hair-care screen and answers the tool tray's requests about it. The order in onRun
 * matters: the node file is loaded first, then each part is looked up once into an array, and
 * everything later, the tray included, reads the parts through getPart. Control comes back from
 * the tray through the Owner calls, which slide the debris tray, start the waiting clock or open a
 * lice close-up. The clock's flag is the state both sides share: it is set here and read by the
 * tray through getIsWaiting.
 */
#include "game/salon/new/hair_care/new_hu_li_tou_fa_view.h"

#include <string>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/hide.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/sequence.h"
#include "engine/action/show.h"
#include "engine/base/log.h"
#include "game/framework/reader_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/tray_slide.h"
#include "game/salon/new/hair_care/new_hu_li_tou_fa_shi_zi_view.h"
#include "game/salon/new/hair_care/new_hu_li_tou_fa_tool_view.h"

namespace {

constexpr const char* kClockFile = "new_huli_biao_animate.csb";
constexpr const char* kLogTag = "HAIRCARE";

// Indexed by the value of HairCarePart, so the order must match the enum: Lice is 10 and finds
// "shizi" at index 10. A name too many does not compile, but a missing one leaves a null pointer
// at the end that findParts would pass on as a name.
constexpr std::array<const char*, static_cast<std::size_t>(HairCarePart::Count)> kPartNames{{
    "toufa_zang",
    "toufa_shi",
    "toufa_liang",
    "luanfa",
    "fashi",
    "xifasu",
    "hufasu",
    "zawu",
    "panzi",
    "face",
    "shizi",
}};

// The layers and groups whose parts wait for a tool from the start.
constexpr HairCarePart kWaitingLayers[] = {HairCarePart::WetHair, HairCarePart::ShinyHair,
                                           HairCarePart::Tangles};
constexpr HairCarePart kWaitingGroups[] = {HairCarePart::Drops, HairCarePart::Shampoo,
                                           HairCarePart::Conditioner};

}  // namespace

NewHuLiTouFaView* NewHuLiTouFaView::create() {
    return engine::createAutoreleased<NewHuLiTouFaView>();
}

NewHuLiTouFaView::~NewHuLiTouFaView() = default;

void NewHuLiTouFaView::onRun() {
    loadScreenNodes(kBackgroundFile, kUIFile, ALIGN_BOTTOM, ScreenUI::Still);
    findParts();
    toolView_ = NewHuLiTouFaToolView::create(this);
    if (toolView_ != nullptr) addChild(toolView_);
    if (engine::Node* tray = getPart(HairCarePart::Tray)) {
        // The home position is read before any slide can move the tray; both slides take it as
        // their reference.
        trayPosition_ = tray->getPosition();
        tray->setVisible(false);
    }
    for (HairCarePart layer : kWaitingLayers) {
        if (engine::Node* node = getPart(layer)) node->setOpacity(NewHuLiTouFaToolView::kWaiting);
    }
    for (HairCarePart group : kWaitingGroups) {
        if (engine::Node* node = getPart(group)) {
            // In a group each child carries its own state, so the children are set and not the
            // group node.
            for (engine::Node* child : node->getChildren()) child->setOpacity(NewHuLiTouFaToolView::kWaiting);
        }
    }
    onEye();
}

void NewHuLiTouFaView::findParts() {
    engine::Node* ui = getUINode();
    for (std::size_t i = 0; i < kPartNames.size(); ++i) {
        // Without a UI node every part becomes null and is logged, and the screen still builds;
        // callers of getPart must therefore test for null.
        parts_[i] = ui != nullptr ? ui->getChildByName(kPartNames[i]) : nullptr;
        if (parts_[i] == nullptr)
            engine::Log::warning(kLogTag,
                                 std::string(kUIFile) + ": no child named \"" + kPartNames[i] + "\"");
    }
}

void NewHuLiTouFaView::onEye() {
    engine::Node* face = getPart(HairCarePart::Face);
    engine::Node* eyelid = face != nullptr ? face->getChildByName(kEyelidName) : nullptr;
    if (eyelid == nullptr) {
        engine::Log::warning(kLogTag, std::string(kUIFile) + ": the face has no eyelid; she does not blink");
        return;
    }
    // Hiding the eyelid opens the eye, so each round starts with open eyes: 1.8 s open and 0.1 s
    // shut make a blink every 1.9 s.
    eyelid->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::Hide::create(),
        engine::DelayTime::create(kEyeOpenSeconds),
        engine::Show::create(),
        engine::DelayTime::create(kEyeShutSeconds),
    })));
}

void NewHuLiTouFaView::addPanZi() {
    TraySlide::slideIn(getPart(HairCarePart::Tray), trayPosition_);
}

void NewHuLiTouFaView::removePanZi() {
    TraySlide::slideOut(getPart(HairCarePart::Tray), trayPosition_);
}

void NewHuLiTouFaView::addBiao() {
    // A call during the wait is dropped, neither queued nor added to the time: calls at 0 s and
    // 1.5 s still end the wait at 2 s.
    if (isWaiting_) return;
    isWaiting_ = true;
    engine::Node* clock = ReaderManager::getActionNodeFromStudio(kClockFile, ALIGN_NONE, SCALE_NONE, false);
    if (clock != nullptr && getUINode() != nullptr) {
        getUINode()->addChild(clock);
    } else {
        // Covers a clock that failed to load and one with no UI node to hold it, so the callback
        // below never handles a clock without a parent.
        clock = nullptr;
    }
    // Without its picture the wait still ends, on the screen itself.
    engine::Node* holder = clock != nullptr ? clock : this;
    holder->runAction(engine::Sequence::create({
        engine::DelayTime::create(kClockSeconds),
        engine::CallFunc::create([this, clock] {
            isWaiting_ = false;
            // Removal comes last because the clock carries this very sequence; taking it off may
            // free the callback together with its captures.
            if (clock != nullptr) clock->removeFromParent();
        }),
    }));
}

void NewHuLiTouFaView::addShiZi() {
    // The close-up passes itself to the callback. Several can be open under the same name, so the
    // name could not tell which one was cleared.
    NewHuLiTouFaShiZiView* closeUp =
        NewHuLiTouFaShiZiView::create([this](NewHuLiTouFaShiZiView* cleared) { onShiZiCleared(cleared); });
    if (closeUp == nullptr) return;
    closeUp->setName(kCloseUpName);
    addSUINode(closeUp, ADD_UI_WHOLE);
}

void NewHuLiTouFaView::onShiZiCleared(NewHuLiTouFaShiZiView* closeUp) {
    if (engine::Node* lice = getPart(HairCarePart::Lice)) lice->setVisible(false);
    // Only the cleared one closes; a close-up under or over it stays with its lice.
    removeSUINode(closeUp, ADD_UI_WHOLE, {});
}
