/*
 * Holds a callback behind a multiplication question until the typed digits match the product. A
 * touch picks a button when it begins and acts when it ends: a key goes through type(), which
 * after the second digit leads to pass() or failAndClose(), while the close button and the back
 * key go to close(). Each ending sets finished_ and empties passed_ before the view leaves the
 * scene, so the callback runs at most once.
 */
#include "game/framework/jia_zhang_view.h"

#include <utility>
#include <vector>

#include "engine/action/call_func.h"
#include "engine/action/ease_curve.h"
#include "engine/action/move_by.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/event/event.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener_keyboard.h"
#include "engine/event/touch.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "game/framework/effect_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"

namespace {

constexpr const char* kLogTag = "GATE";

// The span is 9 - 6 + 1 = 4, so a draw of 10 leaves 2 and gives 8.
int drawNumber() {
    constexpr int span = JiaZhangView::kHighestNumber - JiaZhangView::kLowestNumber + 1;
    return JiaZhangView::kLowestNumber + engine::Random::getInstance().nextInt() % span;
}

}  // namespace

JiaZhangView* JiaZhangView::create() {
    return engine::createAutoreleased<JiaZhangView>();
}

// The check is found by name among the scene's direct children; a node of another type under that
// name counts as none.
JiaZhangView* JiaZhangView::getOpen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene != nullptr ? dynamic_cast<JiaZhangView*>(scene->getChildByName(kName)) : nullptr;
}

void JiaZhangView::ask(std::function<void()> passed) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        engine::Log::warning(kLogTag, "no scene to ask a grown-up on; nothing leaves the game");
        return;
    }
    if (getOpen() != nullptr) {
        engine::Log::info(kLogTag, "a grown-up check is already open; this request is dropped");
        return;
    }
    JiaZhangView* gate = create();
    gate->passed_ = std::move(passed);
    // getOpen() searches for this name, so without it a second request would open another check on
    // top.
    gate->setName(kName);
    scene->addChild(gate, kZOrder);
    // A card that cannot show would hold every touch for ever.
    if (gate->getUINode() == nullptr) {
        engine::Log::warning(kLogTag,
                             std::string(kUIFile) + ": the check cannot show; nothing leaves the game");
        gate->close();
    }
}

void JiaZhangView::onEnter() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dropListener(touchListener_);
    touchListener_ = makeTouchListener();
    dispatcher->addEventListenerWithFixedPriority(touchListener_.get(), kTouchPriority);
    // A listener left from an earlier enter goes first, or one back key press would be handled
    // twice.
    if (keyListener_) dispatcher->removeEventListener(keyListener_.get());
    keyListener_ = engine::EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        if (key != engine::KeyCode::Back) return;
        event->stopPropagation();
        // close() drops the parent's reference to the view; this one keeps it alive until the
        // handler returns.
        engine::RefPtr<JiaZhangView> keep(this);
        close();
    };
    dispatcher->addEventListenerWithFixedPriority(keyListener_.get(), kTouchPriority);
    engine::Node::onEnter();
}

void JiaZhangView::onExit() {
    dropListener(touchListener_);
    if (keyListener_)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(keyListener_.get());
    keyListener_ = nullptr;
    engine::Node::onExit();
}

engine::Node* JiaZhangView::uiChild(const char* name) const {
    engine::Node* child = getUIChild(name);
    if (child == nullptr)
        engine::Log::warning(kLogTag, std::string(kUIFile) + ": no child named \"" + name + "\"");
    return child;
}

void JiaZhangView::setLabel(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setString(text);
}

void JiaZhangView::onRun() {
    addGrayLayer();
    engine::Node* ui = ReaderManager::getNodeFromStudio680_1024(kUIFile, ALIGN_CENTER, SCALE_FIT);
    // The UI node stays unset, which is how ask() learns that it must close the check again.
    if (ui == nullptr) return;
    addUINode(ui);
    left_ = drawNumber();
    right_ = drawNumber();
    setLabel(uiChild("left"), std::to_string(left_));
    setLabel(uiChild("right"), std::to_string(right_));
    // The results of these three calls are not used: they only log a warning at load time when the
    // card lacks a node that later lookups pass over silently.
    uiChild(kCloseName);
    uiChild(kKeysName);
    uiChild(kAnswerName);
    // The loader's fitted scale is the pop's target, so it has to be read before the card is set
    // to zero.
    const float scaleX = ui->getScaleX();
    const float scaleY = ui->getScaleY();
    ui->setScale(0);
    ui->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopSeconds, scaleX, scaleY)));
}

engine::Node* JiaZhangView::keyAt(const engine::Vec2& point) const {
    engine::Node* keys = getUIChild(kKeysName);
    if (keys == nullptr) return nullptr;
    for (engine::Node* key : keys->getChildren()) {
        if (getIsClickNode(key, point)) return key;
    }
    return nullptr;
}

bool JiaZhangView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    if (finished_) return true;
    const engine::Vec2 point = touch->getLocation();
    engine::Node* close = getUIChild(kCloseName);
    // The close button is tested first and wins over a key it overlaps; a touch on neither stores
    // null, and onTouchEnded then does nothing.
    setClickNode(getIsClickNode(close, point) ? close : keyAt(point));
    return true;
}

void JiaZhangView::onTouchEnded(engine::Touch*, engine::Event*) {
    // Closing takes the check off the scene while its listener still runs.
    engine::RefPtr<JiaZhangView> keep(this);
    engine::Node* button = getClickNode();
    setClickNode(nullptr);
    if (button == nullptr || finished_) return;
    SoundManager::getInstance()->onPlayEffect(kKeySound);
    EffectManager::getInstance()->playToFlatToInit(button, 1, 1);
    if (button->getName() == kCloseName) {
        close();
    } else {
        // A key's tag is the digit it types. It must be a single digit, because type() counts
        // characters: a tag of 12 would fill the whole answer.
        type(button->getTag());
    }
}

void JiaZhangView::type(int digit) {
    typed_ += std::to_string(digit);
    engine::Node* answer = getUIChild(kAnswerName);
    // The digit is already appended, so the first one has size 1 and goes to box 0. A digit
    // without a box is not drawn but still counts.
    const std::size_t box = typed_.size() - 1;
    if (answer != nullptr && box < answer->getChildrenCount()) {
        setLabel(answer->getChildren()[box]->getChildByName(kDigitName), std::to_string(digit));
    }
    if (typed_.size() < kAnswerDigits) return;
    // For 7 and 8, "5" returns above and waits, "56" passes and "65" fails. There is no way to
    // erase a digit, so the second one always decides.
    if (typed_ == std::to_string(left_ * right_)) {
        pass();
    } else {
        failAndClose();
    }
}

void JiaZhangView::pass() {
    finished_ = true;
    // The callback moves to a local because leaving the scene may release the view. It runs last,
    // when the check is already gone, so it can open a new check itself.
    std::function<void()> passed = std::move(passed_);
    passed_ = nullptr;
    removeFromParent();
    if (passed) passed();
}

void JiaZhangView::failAndClose() {
    // Set before the shake starts, so touches during its 4 x 0.06 = 0.24 s type nothing more.
    finished_ = true;
    passed_ = nullptr;
    engine::Node* ui = getUINode();
    if (ui == nullptr) {
        close();
        return;
    }
    // The distance follows the card's own scale: at 0.5, 18 design points become a step of 9.
    const float step = kShakePoints * ui->getScaleX();
    // Out and back by whole swings, so the card ends where it began.
    std::vector<engine::Action*> shake;
    for (int i = 0; i < kShakeSteps; ++i) {
        // The first and last swings are single and the rest double: with a step of 18 the moves
        // are -18, +36, -36, +18, which puts the card at -18, 18, -18 and finally 0.
        const float swing = (i == 0 || i == kShakeSteps - 1) ? step : 2 * step;
        shake.push_back(
            engine::MoveBy::create(kShakeStepSeconds, engine::Vec2(i % 2 == 0 ? -swing : swing, 0)));
    }
    shake.push_back(engine::CallFunc::create([this] {
        engine::RefPtr<JiaZhangView> keep(this);
        close();
    }));
    ui->runAction(engine::Sequence::create(shake));
}

void JiaZhangView::close() {
    finished_ = true;
    passed_ = nullptr;
    removeFromParent();
}
