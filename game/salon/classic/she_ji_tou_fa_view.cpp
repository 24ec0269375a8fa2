/*
 * Shows one bubble per hair design and turns a tap into either tracing or choosing. The traced
 * flags live in DataManager; changePaoPao copies them onto the bubbles as a picture and an
 * opacity, and onTouchEnded reads that opacity to decide. An untraced bubble opens the tracing
 * pop-up, which calls back onTouFaTraced to set the flag and refresh the bubbles. A traced one
 * stores the choice, sets the closing flag and changes to the hair making scene. Each bubble's tag
 * is its design number throughout.
 */
#include "game/salon/classic/she_ji_tou_fa_view.h"

#include <array>
#include <string>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/move_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/event/touch.h"
#include "engine/scene/sprite.h"
#include "game/framework/button_layer.h"
#include "game/framework/data_manager.h"
#include "game/framework/effect_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sound_manager.h"
#include "game/progress/trophy_manager.h"
#include "game/salon/classic/she_ji_tou_fa_hua_view.h"

namespace {

constexpr const char* kCharacterName = "ren";
constexpr const char* kBubblesName = "paopao";
constexpr const char* kTracedBubblePrefix = "1/faxing_ui";
constexpr const char* kPictureSuffix = ".png";
constexpr const char* kTapSound = "doudou.mp3";

constexpr const char* kLogTag = "HAIRDESIGN";

// The play data's traced flags, design by design.
struct TracedFlag {
    // A getter and setter pair held as member pointers, so that a design number can select them.
    bool (DataManager::*get)() const;
    void (DataManager::*set)(bool);
};
// Row i belongs to design i + 1, so the order matters. Raising kDesignCount without adding rows
// would still compile but leave null member pointers at the end.
constexpr std::array<TracedFlag, SheJiTouFaView::kDesignCount> kTracedFlags{{
    {&DataManager::getIsDrawTouFa1, &DataManager::setIsDrawTouFa1},
    {&DataManager::getIsDrawTouFa2, &DataManager::setIsDrawTouFa2},
    {&DataManager::getIsDrawTouFa3, &DataManager::setIsDrawTouFa3},
    {&DataManager::getIsDrawTouFa4, &DataManager::setIsDrawTouFa4},
    {&DataManager::getIsDrawTouFa5, &DataManager::setIsDrawTouFa5},
    {&DataManager::getIsDrawTouFa6, &DataManager::setIsDrawTouFa6},
}};

const TracedFlag* tracedFlag(int design) {
    // Design 1 maps to row 0; 0 or a number above kDesignCount gives null, which the getter reads
    // as not traced and the setter logs.
    if (design < 1 || design > SheJiTouFaView::kDesignCount) return nullptr;
    return &kTracedFlags[static_cast<std::size_t>(design - 1)];
}

// For a draw of 0 or more, the result runs from -kWobbleHalf to kWobbleSpan - 1 - kWobbleHalf.
int wobbleOffset() {
    return engine::Random::getInstance().nextInt() % SheJiTouFaView::kWobbleSpan -
           SheJiTouFaView::kWobbleHalf;
}

}  // namespace

SheJiTouFaView* SheJiTouFaView::create() {
    return engine::createAutoreleased<SheJiTouFaView>();
}

bool SheJiTouFaView::getIsDrawTouFa(int design) {
    const TracedFlag* flag = tracedFlag(design);
    return flag != nullptr && (DataManager::getInstance()->*flag->get)();
}

void SheJiTouFaView::setIsDrawTouFa(int design, bool traced) {
    const TracedFlag* flag = tracedFlag(design);
    if (flag == nullptr) {
        engine::Log::warning(kLogTag, "no design " + std::to_string(design) + " to mark traced");
        return;
    }
    (DataManager::getInstance()->*flag->set)(traced);
}

void SheJiTouFaView::onRun() {
    loadScreenNodes(kBackgroundFile, kUIFile, ALIGN_BOTTOM, ScreenUI::Looping);
    for (const char* name : {kCharacterName, kBubblesName}) {
        if (getUINode() != nullptr && getUIChild(name) == nullptr)
            engine::Log::warning(kLogTag, std::string(kUIFile) + " has no \"" + name + "\"");
    }
    // Recorded before any bubble moves. Every wobble is measured from these places, so the bubbles
    // can't drift over time.
    for (engine::Node* bubble : bubbles()) bubbleHomes_.push_back(bubble->getPosition());

    ButtonLayer::getInstance()->setNextVisible(false);
    // Comes before the pop-in, so designs traced earlier already look traced when their bubbles
    // appear.
    changePaoPao();
    addPaoPao();
    addMovePaoPao();
}

const std::vector<engine::Node*>& SheJiTouFaView::bubbles() const {
    // Gives callers an empty list to refer to when the holder is missing; a local one would be
    // gone on return.
    static const std::vector<engine::Node*> none;
    engine::Node* holder = getUIChild(kBubblesName);
    return holder != nullptr ? holder->getChildren() : none;
}

void SheJiTouFaView::changePaoPao() {
    for (engine::Node* bubble : bubbles()) {
        const int design = bubble->getTag();
        // Only ever turns bubbles to the traced look; an untraced one keeps what the UI file gave
        // it.
        if (!getIsDrawTouFa(design)) continue;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(bubble))
            sprite->setTexture(kTracedBubblePrefix + std::to_string(design) + kPictureSuffix);
        // More than looks: onTouchEnded takes this opacity as the sign that the design may be
        // chosen.
        bubble->setOpacity(kBubbleTraced);
    }
}

void SheJiTouFaView::addPaoPao() {
    if (engine::Node* character = getUIChild(kCharacterName)) {
        const engine::Vec2 home = character->getPosition();
        // Starts at the mirrored x: a home at 300 makes the character slide in from -300.
        character->setPosition(-home.x, home.y);
        character->runAction(
            engine::EaseBackOut::create(engine::MoveTo::create(kCharacterSlideSeconds, home)));
    }
    // Bubbles pop one after another: the third waits kFirstPopDelaySeconds + 2 * kPopPitchSeconds.
    double delay = kFirstPopDelaySeconds;
    for (engine::Node* bubble : bubbles()) {
        bubble->setScale(0);
        bubble->runAction(engine::Sequence::create({
            engine::DelayTime::create(delay),
            engine::EaseBackOut::create(engine::ScaleTo::create(kPopSeconds, 1)),
        }));
        delay += kPopPitchSeconds;
    }
}

void SheJiTouFaView::addMovePaoPao() {
    const std::vector<engine::Node*>& all = bubbles();
    // The second bound guards the lookup of homes: a bubble without a recorded one is left still.
    for (std::size_t i = 0; i < all.size() && i < bubbleHomes_.size(); ++i) {
        const engine::Vec2 home = bubbleHomes_[i];
        const int dx = wobbleOffset();
        const int dy = wobbleOffset();
        // Changes only the position, so it can run together with the pop-in, which changes only
        // the scale.
        all[i]->runAction(engine::Sequence::create({
            engine::MoveTo::create(kWobbleLegSeconds,
                                   home + engine::Vec2(static_cast<float>(dx), static_cast<float>(dy))),
            engine::MoveTo::create(kWobbleLegSeconds, home),
        }));
    }
    // Each round schedules the next one, so the wobble goes on without end. A wait shorter than
    // two legs would put two moves on one bubble at the same time.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kWobbleRearmSeconds),
        engine::CallFunc::create([this] { addMovePaoPao(); }),
    }));
}

bool SheJiTouFaView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    // A traced design has been chosen: the screen is on its way out.
    if (getIsClose()) return false;
    for (engine::Node* bubble : bubbles()) {
        // The first hit in child order wins where bubbles overlap.
        if (getIsClickNode(bubble, touch->getLocation())) {
            setClickNode(bubble);
            return true;
        }
    }
    return false;
}

void SheJiTouFaView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* bubble = getClickNode();
    if (bubble == nullptr || getIsClose()) return;
    SoundManager::getInstance()->onPlayEffect(kTapSound);
    // Exactly kBubbleUntraced opens the tracing; any other opacity counts as traced.
    if (bubble->getOpacity() == kBubbleUntraced) {
        openTracing(bubble);
    } else {
        chooseDesign(bubble);
    }
}

void SheJiTouFaView::openTracing(engine::Node* bubble) {
    SheJiTouFaHuaView* popup = SheJiTouFaHuaView::create(this);
    if (popup == nullptr) return;
    // The design is set before the pop-up is shown, since the pen can't paint without one.
    popup->addTouFa(bubble->getTag());
    addSUINode(popup, ADD_UI_WHOLE);
}

void SheJiTouFaView::onTouFaTraced(int design) {
    // The flag goes first, because changePaoPao redraws from the flags.
    setIsDrawTouFa(design, true);
    changePaoPao();
}

void SheJiTouFaView::chooseDesign(engine::Node* bubble) {
    // Set first, so that further taps are refused while the scene changes.
    setIsClose(true);
    EffectManager::getInstance()->playToFlatToInit(bubble, 1, 1);
    TrophyManager::getInstance()->onOpenTrophy(TrophyManager::kTrophyHairDesign);
    // Stored before the change is requested, so the choice is in place by the time the next scene
    // is built.
    DataManager::getInstance()->setSelectTouFa(bubble->getTag());
    ScreenManager::getInstance()->changeScene(SCENE_HAIR_MAKING, true);
}
