/*
 * Plays the story as a chain of timed turns that ends in the customer choice. onRun hides the
 * characters and starts the first turn after a delay; each turn slides one character in and out,
 * and its last step starts the next turn or leaves. Touches run beside this chain: a release shows
 * the skip button for a while, and a press on that button leaves early. Both ways out meet in
 * leaveStory, where the closing flag lets only the first one change the scene.
 */
#include "game/salon/classic/ju_qing_view.h"

#include <array>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/move_to.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "game/framework/reader_manager.h"
#include "game/framework/screen_manager.h"

namespace {

constexpr const char* kSkipName = "skip";
constexpr const char* kCharacterPrefix = "ren";

constexpr const char* kLogTag = "STORY";

// The side each character enters from and leaves to: +1 the right, -1 the left.
constexpr std::array<float, JuQingView::kCharacterCount> kCharacterSides{1, -1, -1, -1, 1};

// Characters count from 1, so characterName(3) is "ren3"; the arrays here count from 0.
std::string characterName(int k) {
    return kCharacterPrefix + std::to_string(k);
}

// The turns in order, so that each turn can start the next one.
constexpr std::array<void (JuQingView::*)(), JuQingView::kCharacterCount> kTurns{
    &JuQingView::addRen1, &JuQingView::addRen2, &JuQingView::addRen3, &JuQingView::addRen4,
    &JuQingView::addRen5};

}  // namespace

JuQingView* JuQingView::create() {
    return engine::createAutoreleased<JuQingView>();
}

void JuQingView::onRun() {
    loadScreenNodes(kBackgroundFile, kUIFile, ALIGN_BOTTOM, ScreenUI::Still);

    for (int k = 1; k <= kCharacterCount; ++k) {
        if (engine::Node* character = getUIChild(characterName(k))) {
            character->setVisible(false);
        } else {
            engine::Log::warning(kLogTag, std::string(kUIFile) + " has no \"" + characterName(k) + "\"");
        }
    }
    if (engine::Node* skip = getUIChild(kSkipName)) {
        skip->setVisible(false);
        skip->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::ScaleTo::create(kSkipPulseHalfSeconds, kSkipBigScale),
            engine::ScaleTo::create(kSkipPulseHalfSeconds, kSkipSmallScale),
        })));
    } else {
        engine::Log::warning(kLogTag, std::string(kUIFile) + " has no \"" + kSkipName + "\"");
    }

    // With all five characters present, the story ends by itself after 1.5 + 5 * 4 = 21.5 s.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kStoryStartSeconds),
        engine::CallFunc::create([this] { addRen1(); }),
    }));
}

void JuQingView::addRen(int k) {
    engine::Node* character = getUIChild(characterName(k));
    if (character == nullptr) return;
    // Read before the character is moved aside, since this is where it must slide back to.
    const engine::Vec2 place = character->getPosition();
    // Character 1 (side +1) with its place at x 300 waits at 980; character 2 (side -1) would wait
    // at -380.
    const engine::Vec2 aside(place.x + kCharacterSides[static_cast<std::size_t>(k - 1)] * kSideDistance,
                             place.y);
    character->setVisible(true);
    character->setPosition(aside);
    character->runAction(engine::Sequence::create({
        engine::EaseBackOut::create(engine::MoveTo::create(kEnterSeconds, place)),
        engine::DelayTime::create(kStaySeconds),
        engine::EaseBackIn::create(engine::MoveTo::create(kLeaveSeconds, aside)),
        engine::CallFunc::create([this, character, k] {
            character->setVisible(false);
            // Because kTurns counts from 0, entry k is the turn after character k: k = 1 picks
            // addRen2. For k = 5 there is no such entry, so the story ends instead.
            if (k < kCharacterCount) {
                (this->*kTurns[static_cast<std::size_t>(k)])();
            } else {
                leaveStory();
            }
        }),
    }));
}

void JuQingView::leaveStory() {
    // Skip and the story's end may both come before the cover clears the screen: change only once.
    if (getIsClose()) return;
    // Set before the change is asked for, so a later call returns at the test above.
    setIsClose(true);
    ScreenManager::getInstance()->changeScene(SCENE_CHOOSE_CUSTOMER, true);
}

bool JuQingView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    engine::Node* skip = getUIChild(kSkipName);
    if (getIsClickNode(skip, touch->getLocation())) setClickNode(skip);
    // Claimed even away from the skip button, because the release has to arrive for showSkip to
    // run.
    return true;
}

void JuQingView::onTouchEnded(engine::Touch*, engine::Event*) {
    if (getIsClose()) return;
    // Only the skip button is ever stored as the click node, so a non-null one means skip.
    if (getClickNode() != nullptr) {
        leaveStory();
        return;
    }
    showSkip();
}

void JuQingView::showSkip() {
    engine::Node* skip = getUIChild(kSkipName);
    if (skip == nullptr) return;
    skip->setVisible(true);
    // Restarts the countdown: taps at 0 s and 2 s hide the button at 5 s, not at 3 s. The timer
    // runs on the view under its own tag, which leaves the pulse on the button untouched.
    stopActionByTag(kSkipHideTag);
    engine::Action* hide = engine::Sequence::create({
        engine::DelayTime::create(kSkipShowSeconds),
        engine::CallFunc::create([skip] { skip->setVisible(false); }),
    });
    hide->setTag(kSkipHideTag);
    runAction(hide);
}
