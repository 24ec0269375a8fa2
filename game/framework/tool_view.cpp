#include "game/framework/tool_view.h"

#include <cstdlib>
#include <optional>

#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/fade_to.h"
#include "engine/action/jump_by.h"
#include "engine/action/move_by.h"
#include "engine/action/move_to.h"
#include "engine/action/remove_self.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_to.h"
#include "engine/action/sequence.h"
#include "engine/action/show.h"
#include "engine/action/spawn.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/event/touch.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/framework/item_lock_service.h"
#include "game/framework/sound_manager.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kLogTag = "TOOLVIEW";

// Which way each slide goes, as a unit step of the 400-point distance.
struct SlideStep {
    TOOL_COME_ROTAION direction;
    engine::Vec2 unit;
};
// Coming and leaving use separate tables, so a leaving direction given to addComeAction finds no
// step and the tray does not slide.
constexpr SlideStep kComeSteps[] = {
    {TOOL_COME_FROM_RIGHT, engine::Vec2(1, 0)},
    {TOOL_COME_FROM_BOTTOM, engine::Vec2(0, -1)},
};
constexpr SlideStep kExitSteps[] = {
    {TOOL_COME_TO_RIGHT, engine::Vec2(1, 0)},
    {TOOL_COME_TO_BOTTOM, engine::Vec2(0, -1)},
};

// The slide's far end in the tray's parent (window pixels), when the table knows the direction.
template <std::size_t N>
std::optional<engine::Vec2> slideEnd(const SlideStep (&steps)[N], TOOL_COME_ROTAION direction) {
    // The two axes scale separately: the unit (0, -1) with a y scale of 1.5 gives (0, -600).
    for (const SlideStep& step : steps) {
        if (step.direction != direction) continue;
        return engine::Vec2(
            step.unit.x * ToolView::kSlideDesignPoints * ScreenMetrics::getScreenFullScaleX680_1024(),
            step.unit.y * ToolView::kSlideDesignPoints * ScreenMetrics::getScreenFullScaleY680_1024());
    }
    return std::nullopt;
}

engine::ActionInterval* slideTo(const engine::Vec2& position) {
    // EaseBackOut runs a little past the target and settles back on it.
    return engine::EaseBackOut::create(engine::MoveTo::create(ToolView::kSlideSeconds, position));
}

bool endsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The name without its last `tail` characters; empty when it is not longer than that.
std::string withoutTail(const std::string& name, std::size_t tail) {
    return name.size() > tail ? name.substr(0, name.size() - tail) : std::string();
}

engine::Action* rockForever(float degrees) {
    // RotateTo takes absolute angles, so the rocking is centred on 0 degrees whatever the tool's
    // own rotation, and that rotation has to be restored afterwards.
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateTo::create(ToolView::kShakeSwingSeconds, -degrees),
                                  engine::RotateTo::create(ToolView::kShakeSwingSeconds, degrees)}));
}

engine::ActionInterval* jumpInPlace() {
    return engine::JumpBy::create(ToolView::kJumpSeconds, engine::Vec2(), ToolView::kJumpHeight, 1);
}

engine::ActionInterval* rise() {
    // The move is relative, so a second rise before the tool is put back lifts it another 30.
    return engine::MoveBy::create(ToolView::kRiseSeconds, engine::Vec2(0, ToolView::kRiseDesignPoints));
}

// Every shadow of the tool: its siblings named "yingzi" with its tag.
template <class Visit>
void forEachShadow(const engine::Node* tool, Visit visit) {
    if (tool == nullptr || tool->getParent() == nullptr) return;
    for (engine::Node* sibling : tool->getParent()->getChildren()) {
        if (sibling->getName() == BaseView::kShadowName && sibling->getTag() == tool->getTag())
            visit(sibling);
    }
}

}  // namespace

ToolView::~ToolView() = default;

bool ToolView::onToolDropBegan(engine::Touch*) {
    return false;
}
void ToolView::onToolDropMoved(engine::Touch*) {}
void ToolView::onToolDropEnded(engine::Touch*) {}
void ToolView::onToolClick(engine::Touch*) {}

bool ToolView::getIsVertical() const {
    return isVertical_;
}
void ToolView::setIsVertical(bool vertical) {
    isVertical_ = vertical;
}
TOOL_DROP_TYPE ToolView::getDropType() const {
    return dropType_;
}
void ToolView::setDropType(TOOL_DROP_TYPE type) {
    dropType_ = type;
}

std::string ToolView::trayName() const {
    return getUINode() != nullptr ? getUINode()->getName() : getName();
}

engine::Node* ToolView::getToolRoot() const {
    engine::Node* ui = getUINode();
    return ui != nullptr ? ui->getChildByName(kToolRootName) : nullptr;
}

void ToolView::onEnter() {
    // Replaces the pull default and whatever was set before entry; a tray that wants
    // TOOL_DROP_ON_PULL has to set it after this call.
    setDropType(TOOL_DROP_ON_TOUCH);
    BaseView::onEnter();
    if (getToolRoot() == nullptr) {
        engine::Log::warning(kLogTag, "tray \"" + trayName() + "\" has no \"" + kToolRootName + "\" node");
        return;
    }
    // Recorded once: a later entry would record places the tools have been moved to since.
    if (toolPositions_.empty()) recordToolPositions();
    if (ItemLockService* locks = ItemLockService::getInstance()) {
        forEachTool([locks](const engine::Node*, engine::Node* tool) { locks->addNodeLock(tool); });
    }
}

void ToolView::recordToolPositions() {
    forEachTool([this](const engine::Node* page, const engine::Node* tool) {
        // The page name is part of the key, so tools of the same name and tag on differently named
        // pages keep separate records.
        toolPositions_.push_back(TOOLPOSITION{page->getName() + tool->getName(), tool->getTag(),
                                              tool->getPosition(), tool->getRotationSkewX()});
    });
}

bool ToolView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    touchBegin_ = touch->getLocation();
    setClickNode(nullptr);
    engine::Node* root = getToolRoot();
    if (root == nullptr) return false;
    for (engine::Node* page : root->getChildren()) {
        const auto& tools = page->getChildren();
        // Later children are drawn over earlier ones, so the tools of a page are tried from last
        // to first. Pages go in child order, and the first page with a hit wins.
        for (auto it = tools.rbegin(); it != tools.rend(); ++it) {
            engine::Node* tool = *it;
            // The "bg" node is not skipped: it claims the touch, but the move and lift handlers
            // then start no pull and no tap from it.
            if (tool->getName() == kNoClickName || tool->getName() == kShadowName) continue;
            if (!getIsClickNode(tool, touchBegin_)) continue;
            setClickNode(tool);
            // The hook may take the drag here and clear the click node; the touch is still claimed
            // below, so its moves and lift arrive.
            if (dropType_ == TOOL_DROP_ON_TOUCH) tryStartDrop(touch);
            return true;
        }
    }
    return false;
}

void ToolView::tryStartDrop(engine::Touch* touch) {
    // A locked tool stays the click node, so lifting the finger can still reach the lock's own
    // click handling.
    if (ItemLockService::isNodeLocked(getClickNode())) return;
    // A null click node is how onTouchMoved and onTouchEnded recognise a running drag. When the
    // hook declines, the node stays and the touch can still become a tap.
    if (onToolDropBegan(touch)) setClickNode(nullptr);
}

void ToolView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    engine::Node* tool = getClickNode();
    if (tool == nullptr) {
        onToolDropMoved(touch);
        return;
    }
    if (tool->getName() == kBackgroundName || dropType_ != TOOL_DROP_ON_PULL) return;
    if (isPulledOut(touch->getLocation())) tryStartDrop(touch);
}

bool ToolView::isPulledOut(const engine::Vec2& location) const {
    // With a scale of 2 the pull is 120 pixels: a column tray touched at x 500 starts the drag at
    // x 380 or less, a row tray touched at y 100 at y 220 or more. Movement along the other axis
    // does not count.
    const float pull = kPullDesignPoints * ScreenMetrics::getScreenSmallScale680_1024();
    return isVertical_ ? touchBegin_.x - location.x >= pull : location.y - touchBegin_.y >= pull;
}

void ToolView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::Node* tool = getClickNode();
    if (tool == nullptr) {
        // The card collection's hook (CollectionManager::onOpenCollect) does nothing in this game.
        onToolDropEnded(touch);
        return;
    }
    if (tool->getName() == kBackgroundName || !isTap(touch->getLocation())) return;
    SoundManager::getInstance()->onPlayEffect(kClickSound);
    // Checked after the sound, so a locked tool clicks audibly too but goes to the lock service
    // instead of onToolClick.
    if (ItemLockService::isNodeLocked(tool)) {
        ItemLockService::getInstance()->onClickNodeLock(tool, false);
        return;
    }
    onToolClick(touch);
}

bool ToolView::isTap(const engine::Vec2& location) const {
    // The cast drops the fraction, so 50.9 pixels still passes as 50. Each axis is tested alone: a
    // lift 50 right and 50 up is a tap.
    const int dx = static_cast<int>(location.x - touchBegin_.x);
    const int dy = static_cast<int>(location.y - touchBegin_.y);
    return std::abs(dx) <= kTapSlopPixels && std::abs(dy) <= kTapSlopPixels;
}

void ToolView::addComeAction(TOOL_COME_ROTAION direction) {
    // Stops a slide still running, even when the direction turns out to be unknown and no new one
    // starts.
    stopAllActions();
    const std::optional<engine::Vec2> from = slideEnd(kComeSteps, direction);
    if (!from) return;
    // Just the axis of the slide is moved to the far end; the other keeps its value and is brought
    // to 0 by the slide itself.
    if (from->x != 0) setPositionX(from->x);
    if (from->y != 0) setPositionY(from->y);
    runAction(slideTo(engine::Vec2()));
}

void ToolView::addExitAction(TOOL_COME_ROTAION direction) {
    stopAllActions();
    const std::optional<engine::Vec2> to = slideEnd(kExitSteps, direction);
    if (!to) return;
    // An entry slide stopped halfway would leave the tray off its place, so leaving starts from
    // (0, 0) regardless.
    setPosition(engine::Vec2());
    runAction(slideTo(*to));
}

void ToolView::onInitTool() {
    forEachTool([this](const engine::Node* page, engine::Node* tool) {
        // Has to precede the restore, or an endless jump or rocking would go on moving the tool
        // from its place. Shadows are children of the page as well, so this loop also brings back
        // hidden or transparent ones.
        tool->stopAllActions();
        tool->setVisible(true);
        tool->setOpacity(255);
        restoreRecordedPlace(page, tool);
    });
    // The loop has just shown open and closed boxes alike; this leaves the closed ones showing.
    onDecodeHeZiState(nullptr);
}

void ToolView::restoreRecordedPlace(const engine::Node* page, engine::Node* tool) const {
    const std::string name = page->getName() + tool->getName();
    // The search does not stop at a match, so among records with equal name and tag the last one
    // decides.
    for (const TOOLPOSITION& record : toolPositions_) {
        if (record.name != name || record.tag != tool->getTag()) continue;
        tool->setPosition(record.position);
        tool->setRotation(record.rotation);
        tool->setColor(engine::Color3B::white());
    }
}

// Boxes pair up by stem, the name without its ending. Given "a_guan", the stem is "a": "a_kai"
// shows and "a_guan" hides, while "b_kai" hides and "b_guan" shows. Given "a_kai", boxIsOpen hides
// the open tools and the closed ones show. Null leaves the stem empty, which "b_kai" does not
// match, so it hides and "b_guan" shows.
void ToolView::onDecodeHeZiState(engine::Node* box) {
    const std::string boxName = box != nullptr ? box->getName() : std::string();
    const bool boxIsOpen = endsWith(boxName, kOpenBoxEnd);
    const bool boxIsClosed = endsWith(boxName, kClosedBoxEnd);
    std::string stem;
    if (boxName.size() > kGivenBoxLongerThan) {
        if (boxIsOpen) stem = withoutTail(boxName, kOpenBoxTailLength);
        if (boxIsClosed) stem = withoutTail(boxName, kClosedBoxTailLength);
    }
    forEachTool([&](const engine::Node*, engine::Node* tool) {
        const std::string& name = tool->getName();
        if (name.size() <= kBoxToolLongerThan) return;
        if (endsWith(name, kOpenBoxEnd)) {
            tool->setVisible(withoutTail(name, kOpenBoxTailLength) == stem && !boxIsOpen);
        } else if (endsWith(name, kClosedBoxEnd)) {
            tool->setVisible(withoutTail(name, kClosedBoxTailLength) != stem || !boxIsClosed);
        } else {
            // A tool that is no box keeps its visibility, and so does its shadow.
            return;
        }
        if (engine::Node* shadow = getYingZi(tool)) shadow->setVisible(tool->isVisible());
    });
}

void ToolView::hideShadowOf(engine::Node* tool) const {
    if (engine::Node* shadow = getYingZi(tool)) shadow->setVisible(false);
}

void ToolView::onToolClickShake() {
    if (engine::Node* tool = getClickNode()) tool->runAction(rockForever(kShakeDegrees));
}

void ToolView::onToolClickJump() {
    engine::Node* tool = getClickNode();
    if (tool == nullptr) return;
    tool->runAction(jumpInPlace());
    if (engine::Node* shadow = getYingZi(tool)) {
        shadow->setVisible(false);
        // The delay equals the jump's length, so the shadow reappears as the tool lands.
        shadow->runAction(
            engine::Sequence::create({engine::DelayTime::create(kJumpSeconds), engine::Show::create()}));
    }
}

void ToolView::onToolClickMove() {
    engine::Node* tool = getClickNode();
    if (tool == nullptr) return;
    tool->runAction(rise());
    hideShadowOf(tool);
}

void ToolView::onToolClickGray() {
    engine::Node* tool = getClickNode();
    if (tool == nullptr) return;
    // The grey stays until onInitTool, whose restore sets white again for a tool with a record.
    tool->setColor(engine::Color3B::gray());
    hideShadowOf(tool);
}

void ToolView::onToolClickDropMove() {
    // Works on the drop node, since the click node is cleared once a drag is accepted. Rocking
    // changes the rotation and rising the position, so both actions can run together.
    engine::Node* tool = getDropNode();
    if (tool == nullptr) return;
    tool->runAction(rockForever(kDropShakeDegrees));
    tool->runAction(rise());
    hideShadowOf(tool);
}

void ToolView::onToolClickDropMoveEnd() {
    engine::Node* tool = getDropNode();
    if (tool == nullptr) {
        onInitTool();
        return;
    }
    // The rocking never ends by itself and would overwrite the rotation restored below.
    tool->stopAllActions();
    if (const engine::Node* page = tool->getParent()) {
        // The key is built from the present parent, so a tool moved under a node of another name
        // finds no record and stays where it is. Colour and opacity are left alone, unlike in
        // onInitTool.
        const std::string name = page->getName() + tool->getName();
        for (const TOOLPOSITION& record : toolPositions_) {
            if (record.name != name || record.tag != tool->getTag()) continue;
            tool->setRotation(record.rotation);
            tool->setPosition(record.position);
        }
    }
    // A hidden tool, such as the box of a pair not showing, must not get a visible shadow.
    if (tool->isVisible()) forEachShadow(tool, [](engine::Node* shadow) { shadow->setVisible(true); });
}

void ToolView::onForeverJumpTool(const std::string& name, bool reset) {
    if (reset) onInitTool();
    engine::Node* found = nullptr;
    forEachTool([&](const engine::Node*, engine::Node* tool) {
        if (found == nullptr && tool->getName() == name) found = tool;
    });
    if (found == nullptr) return;
    // Keeps repeated calls for one tool from stacking jumps. Another tool already jumping goes on
    // unless `reset` was given.
    found->stopAllActions();
    found->runAction(engine::RepeatForever::create(jumpInPlace()));
    // Opacity is used rather than visibility, so code that shows a shadow again does not reveal it
    // under the jumping tool; onInitTool sets it back to 255.
    forEachShadow(found, [](engine::Node* shadow) { shadow->setOpacity(0); });
}

engine::Vec2 ToolView::pointOn(const engine::Node* node, const engine::Vec2& fraction) {
    const engine::Size size = node->getContentSize();
    return {fraction.x * size.width, fraction.y * size.height};
}

engine::Vec2 ToolView::centreOf(const engine::Node* node) {
    return pointOn(node, engine::Vec2(0.5f, 0.5f));
}

int ToolView::randomInt() {
    return engine::Random::getInstance().nextInt();
}

void ToolView::addParticle(engine::Node* parent, const char* file, const engine::Vec2& at, int z,
                           float rotation) {
    engine::ParticleSystem* particle = engine::ParticleSystem::create(file);
    if (particle == nullptr) return;
    particle->setPosition(at);
    particle->setRotation(rotation);
    parent->addChild(particle, z);
}

void ToolView::blowAwayCopy(engine::Node* drop, engine::Node* over) {
    auto* picture = dynamic_cast<engine::Sprite*>(drop);
    engine::Sprite* blown =
        picture != nullptr ? engine::Sprite::createWithTexture(picture->getTexture()) : nullptr;
    if (blown == nullptr) return;
    blown->setScale(drop->getScaleX(), drop->getScaleY());
    // Through the window, so the copy starts on its drop wherever the drop's group stands.
    blown->setPosition(over->convertToNodeSpace(drop->getParent()->convertToWorldSpace(drop->getPosition())));
    over->addChild(blown);
    blown->runAction(engine::Sequence::create({
        engine::Spawn::create({
            engine::MoveBy::create(kBlowSeconds, engine::Vec2(-kBlowDistance, -kBlowDistance)),
            engine::RotateTo::create(kBlowSeconds, kBlowDegrees),
            engine::FadeTo::create(kBlowSeconds, kBlowOpacity),
        }),
        engine::RemoveSelf::create(),
    }));
}
