/*
 * Lays out the button overlay: a main menu in the top left corner whose items fan out from a
 * settings button, a pulsing next button at the top right, and an optional button supplied from
 * outside. Taps either open or fold the fan, change the scene, toggle the sound, or call hooks
 * that other code installs in shared function slots. The visibility of the two settings items
 * doubles as the fan's state, which the touch handlers read. Fan moves run as actions on the items
 * while drop slides run on the menus around them, so the two can overlap. A separate named child
 * node carries the timed waits for the interstitial and the banner.
 */
#include "game/framework/button_layer.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/hide.h"
#include "engine/action/move_to.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/action/show.h"
#include "engine/action/spawn.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/base/ref_ptr.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/menu_item_image.h"
#include "game/framework/data_manager.h"
#include "game/framework/effect_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/framework/sound_manager.h"
#include "game/framework/ui_layer.h"
#include "game/stage/effect_layer.h"
#include "game/stage/screen_metrics.h"
#include "game/stage/touch_forwarder.h"

namespace {

// Whether the node and every ancestor are shown.
bool showsOnWindow(const engine::Node* node) {
    // A node's visible flag tells only about itself, so a shown item under a hidden menu or layer
    // would pass without this climb through the parents.
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// The node's own box on the window, window pixels: its parent's box of it, each corner taken to the window.
engine::Rect ownWindowBoxOf(const engine::Node* node) {
    // The bounding box is in the parent's coordinates, so it is the parent that converts it. A
    // node without a parent has its box returned as it is.
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    if (parent == nullptr) return box;
    // All four corners are taken because a rotated ancestor turns the box: two opposite corners
    // would then no longer span it. With an unrotated parent at (100, 50) scaled by 2, a box from
    // (0, 0) to (10, 10) becomes one from (100, 50) to (120, 70).
    const engine::Vec2 corners[] = {parent->convertToWorldSpace({box.getMinX(), box.getMinY()}),
                                    parent->convertToWorldSpace({box.getMaxX(), box.getMinY()}),
                                    parent->convertToWorldSpace({box.getMinX(), box.getMaxY()}),
                                    parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()})};
    // The union starts from a zero-sized rectangle on the first corner, not from a default one, so
    // that the window's origin is not drawn into the result.
    engine::Rect world(corners[0], engine::Size());
    for (const engine::Vec2& corner : corners)
        world = world.unionWithRect(engine::Rect(corner, engine::Size()));
    return world;
}

// The window box of what the node shows: its own box and those of its shown children, however deep.
engine::Rect windowBoxOf(const engine::Node* node) {
    engine::Rect box;
    bool any = false;
    // The first part replaces the box and later ones extend it. Without the flag the first union
    // would include the empty starting box at (0, 0) and stretch the result to the window's
    // corner.
    const auto add = [&](const engine::Rect& part) {
        box = any ? box.unionWithRect(part) : part;
        any = true;
    };
    if (node->getContentSize().width > 0 && node->getContentSize().height > 0) add(ownWindowBoxOf(node));
    for (const engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        const engine::Rect part = windowBoxOf(child);
        // Empty results are left out for the same reason: their origin says nothing about where
        // the child is.
        if (part.size.width > 0 || part.size.height > 0) add(part);
    }
    return box;
}

const char* const kSetOnPicture = "mainbtn_set_on.png";
const char* const kSetOffPicture = "mainbtn_set_off.png";
const char* const kHomePicture = "mainbtn_home.png";
const char* const kMusicOnPicture = "mainbtn_music_on.png";
const char* const kMusicOffPicture = "mainbtn_music_off.png";
const char* const kNextPicture = "mainbtn_next.png";
const char* const kSavePicture = "mainbtn_save.png";
const char* const kCommonPicture = "mainbtn_common.png";
const char* const kCollectPicture = "mainbtn_collect.png";
const char* const kClickSound = "click_btn.mp3";
const char* const kNextShownSound = "lingling.mp3";
const char* const kNextShownParticle = "xiaoxing.plist";
// Build and getTimerNode must use the same name, since the timer node is found again by name and
// not through a pointer.
const char* const kTimerNodeName = "cc_node";

// This slot and the three after it live in function statics, so each is constructed on first use,
// even if a setter runs while other globals are still being initialised. Returning a reference
// lets the setter and the reader share one object. A slot is empty until its setter has run, so
// readers test it before calling.
std::function<engine::Node*()>& achievementPanel() {
    static std::function<engine::Node*()> makePanel;
    return makePanel;
}

std::function<engine::Node*()>& moreGamesMaker() {
    static std::function<engine::Node*()> makeButton;
    return makeButton;
}

std::function<void()>& nextRoute() {
    static std::function<void()> route;
    return route;
}

std::function<engine::Node*()>& photoPopup() {
    static std::function<engine::Node*()> make;
    return make;
}

// One picture serves all three states of the item, so a press shows no change by itself; the
// handlers give the feedback through the click sound and, in several cases, squash.
engine::MenuItem* makePictureItem(const char* picture, float scale, const engine::MenuItem::Callback& tap) {
    engine::MenuItem* item = engine::MenuItemImage::create(picture, picture, picture, tap);
    item->setScale(scale);
    return item;
}

// Stopping the old actions lets the latest slide win when a drop ends before its opening slide has
// finished. The target is absolute, so an interrupted slide still ends in the right place.
void slideTo(engine::Node* node, const engine::Vec2& target) {
    node->stopAllActions();
    node->runAction(engine::MoveTo::create(ButtonLayer::kDropSlideSeconds, target));
}
}  // namespace

ButtonLayer::ButtonLayer() = default;
ButtonLayer::~ButtonLayer() = default;

bool ButtonLayer::init() {
    if (!engine::Layer::init()) return false;
    build();
    return true;
}

// The order matters: the scale is needed to make the items, the settings item's size gives the fan
// steps, and mainMenuPos must be set before moreGamesPosition is used. The first fold comes after
// all of these because it moves the finished items.
void ButtonLayer::build() {
    buttonScale = ScreenMetrics::getScreenSmallScale680_1024();
    buildItems();
    const engine::Size settings = setOnItem->getContentSize();
    // One fan step is a button plus its margin, in scaled units. For a width of 80, a margin of 10
    // and a scale of 0.5 it would be 45.
    fanStepX = (settings.width + buttonMargin) * buttonScale;
    fanStepY = (settings.height + buttonMargin) * buttonScale;

    engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const engine::Rect safe = director->getSafeAreaRect();
    // What remains above the safe area, cut to a whole number. A window 1000 high with a safe area
    // starting at 20 and 940 high gives 1000 - 940 - 20 = 40.
    const float topInset = std::trunc(window.height - safe.size.height - safe.origin.y);

    mainMenu =
        engine::Menu::createWithArray({homeItem, collectItem, placeholderItemB, musicOnItem, musicOffItem,
                                       saveItem, commonItem, placeholderItemA, setOnItem, setOffItem});
    addChild(mainMenu);
    placeNextButton(topInset);
    nextMenu = engine::Menu::createWithArray({nextItem});
    addChild(nextMenu);

    // Half a button plus the margin, so the settings button, which sits at the menu's (0, 0),
    // keeps its margin to the left edge and to the top inset.
    const float corner = (settings.width / 2 + buttonMargin) * buttonScale;
    mainMenuPos = engine::Vec2(corner, window.height - topInset - corner);
    mainMenu->setPosition(mainMenuPos);
    // The maker is read only here, once per layer. It may be unset or return null, and every later
    // use of the button therefore checks for null.
    if (moreGamesMaker()) moreGamesButton = moreGamesMaker()();
    if (moreGamesButton != nullptr) {
        moreGamesButton->setPosition(moreGamesPosition(kMoreGamesFoldedSteps));
        addChild(moreGamesButton);
    }

    // The null sender marks a call from code: the fan folds and the sound items are set up without
    // a click sound.
    onSetOff(nullptr);
    if (SoundManager::getInstance()->getSoundFlag()) {
        onMusicOn(nullptr);
    } else {
        onMusicOff(nullptr);
    }

    engine::Node* timer = engine::Node::create();
    timer->setName(kTimerNodeName);
    addChild(timer);

    touchListener = TouchForwarder::make(this);
}

void ButtonLayer::buildItems() {
    const float s = buttonScale;
    setOnItem = makePictureItem(kSetOnPicture, s, [this](engine::Ref* sender) { onSetOn(sender); });
    setOffItem = makePictureItem(kSetOffPicture, s, [this](engine::Ref* sender) { onSetOff(sender); });
    setOnItem->setPosition(0, 0);
    setOffItem->setPosition(0, 0);
    homeItem = makePictureItem(kHomePicture, s, [this](engine::Ref* sender) { onHome(sender); });
    collectItem = makePictureItem(kCollectPicture, s, [this](engine::Ref* sender) { onCollect(sender); });
    placeholderItemB = engine::MenuItem::create();
    // The handlers are crossed on purpose of the pictures: the item showing sound on is the one
    // tapped to switch it off, and the other way round.
    musicOnItem = makePictureItem(kMusicOnPicture, s, [this](engine::Ref* sender) { onMusicOff(sender); });
    musicOffItem = makePictureItem(kMusicOffPicture, s, [this](engine::Ref* sender) { onMusicOn(sender); });
    nextItem = makePictureItem(kNextPicture, s, [this](engine::Ref* sender) { onNext(sender); });
    saveItem = makePictureItem(kSavePicture, s, [this](engine::Ref* sender) { onSave(sender); });
    commonItem = makePictureItem(kCommonPicture, s, [this](engine::Ref* sender) { onCommon(sender); });
    placeholderItemA = engine::MenuItem::create();
    // Named for tools that find the buttons by name, such as the desktop's scripts.
    const std::pair<engine::MenuItem*, const char*> names[] = {
        {setOnItem, "button_set_on"},    {setOffItem, "button_set_off"},   {homeItem, "button_home"},
        {collectItem, "button_collect"}, {musicOnItem, "button_music_on"}, {musicOffItem, "button_music_off"},
        {nextItem, "button_next"},       {saveItem, "button_save"},        {commonItem, "button_common"},
    };
    for (const auto& [item, name] : names) item->setName(name);
}

void ButtonLayer::placeNextButton(float topInset) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float inset = (nextItem->getContentSize().width / 2 + buttonMargin) * buttonScale;
    nextItem->setPosition(window.width - inset, window.height - topInset - inset);
    // ScaleTo takes absolute targets, computed once from the scale the item already has from
    // makePictureItem. Repeating the pulse therefore does not let the size drift, but a later
    // change of scale would be overridden by it.
    nextItem->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(kNextPulseSeconds, kNextPulseLow * nextItem->getScaleX()),
         engine::ScaleTo::create(kNextPulseSeconds, kNextPulseHigh * nextItem->getScaleY())})));
}

// Measured downwards from the settings button in fan steps plus a fixed gap. With a menu height of
// 900, a step of 45 and a gap of 10, three steps give 900 - (135 + 10) = 755.
engine::Vec2 ButtonLayer::moreGamesPosition(float steps) const {
    return engine::Vec2(mainMenuPos.x, mainMenuPos.y - (steps * fanStepY + kMoreGamesGap));
}

// Needs the listener that build creates, so init must have run before the layer enters a scene.
void ButtonLayer::onEnter() {
    // Removal with cleanup unregisters the listener; coming back registers it again.
    if (!touchListener->isRegistered()) {
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            touchListener.get(), this);
    }
    engine::Layer::onEnter();
}

// Claims a touch only while the fan is open, which lets a touch that reaches this layer fold it on
// release. With the fan folded the touch is left to others.
bool ButtonLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return isFanOpen();
}

void ButtonLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    onSetOff(nullptr);
}

// The flag flips when the turn ends, not at the tap: comeBack shows the item, and turnAway hides
// it, after twice kFanTurnSeconds. Until then the previous state is reported.
bool ButtonLayer::isFanOpen() const {
    return setOffItem->isVisible();
}

// Boxes come in window coordinates, first from the main menu, then the next menu, then the extra
// button. They are measured at the moment of the call, so during a fan move or slide they show a
// passing position.
std::vector<engine::Rect> ButtonLayer::getShownButtonBoxes() const {
    std::vector<engine::Rect> boxes;
    for (const engine::Menu* menu : {mainMenu, nextMenu}) {
        if (menu == nullptr) continue;
        for (const engine::Node* item : menu->getChildren()) {
            if (showsOnWindow(item)) boxes.push_back(windowBoxOf(item));
        }
    }
    if (moreGamesButton != nullptr && showsOnWindow(moreGamesButton))
        boxes.push_back(windowBoxOf(moreGamesButton));
    return boxes;
}

void ButtonLayer::runFanMove(engine::Node* item, const engine::Vec2& target, float degrees, bool opening,
                             bool hideAfter) {
    // Also drops the Hide still waiting from an earlier fold; otherwise reopening quickly would
    // make the item vanish in the middle of the new move.
    item->stopAllActions();
    engine::ActionInterval* move = engine::MoveTo::create(kFanMoveSeconds, target);
    // Opening overshoots the target and settles back; folding draws back a little before it
    // leaves.
    engine::Action* eased = opening ? static_cast<engine::Action*>(engine::EaseBackOut::create(move))
                                    : static_cast<engine::Action*>(engine::EaseBackIn::create(move));
    // The move and the tilt run together, then the item turns upright again. Both rotations are to
    // absolute angles, so a move that was cut short leaves no lasting tilt.
    std::vector<engine::Action*> steps = {
        engine::Spawn::create({eased, engine::RotateTo::create(kFanMoveSeconds, degrees)}),
        engine::RotateTo::create(kFanSettleSeconds, 0)};
    // Hiding comes last so that the item stays in sight until it has reached the settings button.
    if (hideAfter) steps.push_back(engine::Hide::create());
    item->runAction(engine::Sequence::create(steps));
}

// Tilts and straightens the item, then hides it. It lasts two turns of kFanTurnSeconds, the same
// time comeBack waits, so the two settings pictures change places together. With 0.1 s per turn
// both happen at 0.2 s.
void ButtonLayer::turnAway(engine::Node* item) {
    item->stopAllActions();
    item->runAction(
        engine::Sequence::create({engine::RotateTo::create(kFanTurnSeconds, kFanDegrees),
                                  engine::RotateTo::create(kFanTurnSeconds, 0), engine::Hide::create()}));
}

void ButtonLayer::comeBack(engine::Node* item) {
    item->stopAllActions();
    item->runAction(
        engine::Sequence::create({engine::DelayTime::create(2 * kFanTurnSeconds), engine::Show::create()}));
}

void ButtonLayer::onSetOn(engine::Ref*) {
    playClick();
    turnAway(setOnItem);
    comeBack(setOffItem);

    // Says what happens to visibility before the move: items hidden by the fold must be shown
    // again, the sound items follow the sound flag, and Keep leaves the item as it is.
    enum class Before { Show, Keep, SoundOn, SoundOff };
    struct Move {
        engine::MenuItem* ButtonLayer::*item;
        Before before;
        float stepsX, stepsY, degrees;
    };
    // Member pointers let one static table serve any instance. Steps count from the settings
    // button: home goes one to the right while collect makes room by moving from one to two, and
    // the others go down, hence the negative values. Both sound items share one place, as only one
    // of them is shown.
    static const Move kOpen[] = {
        {&ButtonLayer::homeItem, Before::Show, 1, 0, kFanDegrees},
        {&ButtonLayer::placeholderItemB, Before::Show, 2, 0, kFanDegrees},
        {&ButtonLayer::collectItem, Before::Keep, 2, 0, kFanDegrees},
        {&ButtonLayer::musicOnItem, Before::SoundOn, 0, -1, -kFanDegrees},
        {&ButtonLayer::musicOffItem, Before::SoundOff, 0, -1, -kFanDegrees},
        {&ButtonLayer::saveItem, Before::Show, 0, -2, -kFanDegrees},
        {&ButtonLayer::commonItem, Before::Show, 0, -3, -kFanDegrees},
    };
    const bool soundOn = SoundManager::getInstance()->getSoundFlag();
    for (const Move& move : kOpen) {
        engine::MenuItem* item = this->*move.item;
        if (move.before == Before::Show) item->setVisible(true);
        if (move.before == Before::SoundOn) item->setVisible(soundOn);
        if (move.before == Before::SoundOff) item->setVisible(!soundOn);
        runFanMove(item, engine::Vec2(move.stepsX * fanStepX, move.stepsY * fanStepY), move.degrees, true,
                   false);
    }
    if (moreGamesButton != nullptr) {
        runFanMove(moreGamesButton, moreGamesPosition(kMoreGamesOpenSteps), -kFanDegrees, true, false);
    }
}

// May be called when the fan is already folded: the targets are absolute, so the end state is the
// same. A null sender keeps it silent.
void ButtonLayer::onSetOff(engine::Ref* sender) {
    if (sender != nullptr) playClick();
    comeBack(setOnItem);
    turnAway(setOffItem);

    struct Move {
        engine::MenuItem* ButtonLayer::*item;
        float stepsX, degrees;
        bool hideAfter;
    };
    // Collect and placeholderItemB stop one step to the right and are not hidden, so collect stays
    // within reach beside the settings button. The rest return to (0, 0) and disappear behind it.
    static const Move kFold[] = {
        {&ButtonLayer::placeholderItemB, 1, kFanDegrees, false},
        {&ButtonLayer::homeItem, 0, kFanDegrees, true},
        {&ButtonLayer::collectItem, 1, kFanDegrees, false},
        {&ButtonLayer::musicOnItem, 0, -kFanDegrees, true},
        {&ButtonLayer::musicOffItem, 0, -kFanDegrees, true},
        {&ButtonLayer::saveItem, 0, -kFanDegrees, true},
        {&ButtonLayer::commonItem, 0, -kFanDegrees, true},
    };
    for (const Move& move : kFold) {
        runFanMove(this->*move.item, engine::Vec2(move.stepsX * fanStepX, 0), move.degrees, false,
                   move.hideAfter);
    }
    if (moreGamesButton != nullptr) {
        runFanMove(moreGamesButton, moreGamesPosition(kMoreGamesFoldedSteps), -kFanDegrees, false, false);
    }
}

void ButtonLayer::onHome(engine::Ref*) {
    onSetOff(nullptr);
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    playClick();
}

void ButtonLayer::onCollect(engine::Ref*) {
    ScreenManager::getInstance()->changeScene(SCENE_TROPHY, true);
    playClick();
    squash(collectItem);
}

// Reached by tapping the item that shows sound on. The squash goes to the other item because
// applyMusicVisibility has by then put that one in its place.
void ButtonLayer::onMusicOff(engine::Ref* sender) {
    if (sender != nullptr) playClick();
    SoundManager::getInstance()->onStopSound();
    applyMusicVisibility();
    squash(musicOffItem);
}

void ButtonLayer::onMusicOn(engine::Ref* sender) {
    // Played before switching on, so a tap while sound was off stays silent.
    if (sender != nullptr) playClick();
    SoundManager::getInstance()->onPlaySound();
    applyMusicVisibility();
    squash(musicOnItem);
}

// The second item takes the opposite of the first rather than asking the manager again, so exactly
// one of them is shown.
void ButtonLayer::applyMusicVisibility() {
    musicOnItem->setVisible(SoundManager::getInstance()->getSoundFlag());
    musicOffItem->setVisible(!musicOnItem->isVisible());
}

void ButtonLayer::onNext(engine::Ref*) {
    playClick();
    if (nextRoute()) nextRoute()();
}

void ButtonLayer::setAchievementPanel(std::function<engine::Node*()> makePanel) {
    achievementPanel() = std::move(makePanel);
}

// Must be called before the layer is built, since build is the only reader. The other three hooks
// are read at the tap and can be replaced at any time.
void ButtonLayer::setMoreGamesButton(std::function<engine::Node*()> makeButton) {
    moreGamesMaker() = std::move(makeButton);
}

void ButtonLayer::setNextRoute(std::function<void()> route) {
    nextRoute() = std::move(route);
}

void ButtonLayer::setPhotoPopup(std::function<engine::Node*()> makePopup) {
    photoPopup() = std::move(makePopup);
}

void ButtonLayer::onSave(engine::Ref*) {
    if (photoPopup()) {
        // The maker may return null, in which case no popup is added and the tap still gives its
        // sound and squash.
        if (engine::Node* popup = photoPopup()()) UiLayer::getInstance()->addHideBannerUI(popup);
    }
    playClick();
    squash(saveItem);
}

void ButtonLayer::onCommon(engine::Ref*) {
    SDKManager::showCommon();
    playClick();
    squash(commonItem);
}

void ButtonLayer::onMap(engine::Ref*) {
    onSetOff(nullptr);
    ScreenManager::getInstance()->changeScene(SCENE_MAP, true);
    playClick();
}

void ButtonLayer::onLast(engine::Ref*) {
    ScreenManager::getInstance()->changeScene(SCENE_MAP, true);
    playClick();
}

void ButtonLayer::onAchievement(engine::Ref*) {
    if (achievementPanel()) UiLayer::getInstance()->addSUINode(achievementPanel()(), ADD_UI_WHOLE);
    playClick();
    squash(placeholderItemB);
}

// Reads the scene from ScreenManager, so currentScene must already hold the new scene when this is
// called. The whole layer is hidden from SCENE_LOGO to SCENE_STORY, both included, which relies on
// the numeric order of the scene constants.
void ButtonLayer::changeScene() {
    const int scene = ScreenManager::getInstance()->currentScene;
    setVisible(scene < SCENE_LOGO || scene > SCENE_STORY);
    nextItem->setVisible(scene != SCENE_MAP);
    placeholderItemA->setVisible(scene != SCENE_MAP);
    onSetOff(nullptr);
}

void ButtonLayer::setNextVisible(bool visible) {
    // Particle and sound mark only the change from hidden to shown. Two calls with true in a row
    // play them once; a call with false between them makes them play again.
    if (visible && nextItem->isVisible()) return;
    nextItem->setVisible(visible);
    if (!visible) return;
    EffectLayer::getInstance()->addParticle(kNextShownParticle, nextItem);
    SoundManager::getInstance()->onPlayEffect(kNextShownSound);
}

// Clears the top of the screen: the left-hand buttons go left, the next button goes right. The
// menus are moved rather than their items, so the next button's pulse and the fan moves keep
// running.
void ButtonLayer::onDropStartAction() {
    const float slide = kDropSlideDistance * buttonScale;
    slideTo(mainMenu, engine::Vec2(mainMenuPos.x - slide, mainMenuPos.y));
    slideTo(nextMenu, engine::Vec2(slide, 0));
    if (moreGamesButton != nullptr) {
        // Only x changes; the height is read from the button because it depends on whether the fan
        // is open or folded.
        slideTo(moreGamesButton, engine::Vec2(mainMenuPos.x - slide, moreGamesButton->getPositionY()));
    }
}

void ButtonLayer::onDropEndAction() {
    slideTo(mainMenu, mainMenuPos);
    slideTo(nextMenu, engine::Vec2(0, 0));
    if (moreGamesButton != nullptr) {
        slideTo(moreGamesButton, engine::Vec2(mainMenuPos.x, moreGamesButton->getPositionY()));
    }
}

// More than a query: a true answer uses up the permission, and further calls get false until
// kInterstitialPauseSeconds have run on the timer node. Call it only when about to act on the
// answer.
bool ButtonLayer::getCanBeShowFull() {
    if (!canShowFull) return false;
    canShowFull = false;
    // Only the newest grant's wait may lift the pause, so an older one cannot end it early.
    engine::Node* timer = getTimerNode();
    timer->stopAllActionsByTag(kInterstitialTimerTag);
    engine::Action* wait =
        engine::Sequence::create({engine::DelayTime::create(kInterstitialPauseSeconds),
                                  engine::CallFunc::create([this] { canShowFull = true; })});
    wait->setTag(kInterstitialTimerTag);
    timer->runAction(wait);
    return true;
}

void ButtonLayer::setBannerClose() {
    // A new close restarts the wait: the banner stays away 120 s after the latest close.
    engine::Node* timer = getTimerNode();
    // Stops by tag rather than stopping everything, because the same node also carries the
    // interstitial wait.
    timer->stopAllActionsByTag(kBannerTimerTag);
    engine::Action* wait = engine::Sequence::create(
        {engine::DelayTime::create(kBannerPauseSeconds),
         engine::CallFunc::create([] { DataManager::getInstance()->setBannerClose(false); })});
    wait->setTag(kBannerTimerTag);
    timer->runAction(wait);
}

// Gives the callers a node in every case, replacing one that has been removed from the layer. The
// replacement starts without any of the waits that ran on the old one.
engine::Node* ButtonLayer::getTimerNode() {
    if (engine::Node* timer = getChildByName(kTimerNodeName)) return timer;
    engine::Log::warning("BUTTONS",
                         std::string("the timer node \"") + kTimerNodeName + "\" was gone; made anew");
    engine::Node* timer = engine::Node::create();
    timer->setName(kTimerNodeName);
    addChild(timer);
    return timer;
}

void ButtonLayer::playClick() {
    SoundManager::getInstance()->onPlayEffect(kClickSound);
}

void ButtonLayer::squash(engine::Node* item) {
    // Passes buttonScale for both axes because that is the scale makePictureItem gave the items.
    EffectManager::getInstance()->playToFlatToInit(item, buttonScale, buttonScale);
}
