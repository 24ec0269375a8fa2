/*
 * Draws a banner and a full-window panel as child nodes over the running scene and turns touches
 * on their buttons into callbacks. Showing either one first removes its predecessor, then builds
 * the nodes and records each button's node with its callback in a list. The touch handlers search
 * those lists, so a list has to be emptied whenever its nodes go. The listener lives only between
 * entering and leaving a scene, and the overlay can be moved to a new scene with its banner and
 * panel still attached.
 */
#include "desktop/host_overlay.h"

#include <utility>

#include "engine/app/director.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/event/touch.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace desktop {
namespace {

using engine::Color3B;
using engine::Director;
using engine::Node;
using engine::Size;
using engine::Vec2;

const Color3B kBannerColour{236, 239, 244};
const Color3B kBannerTextColour{60, 70, 90};
const Color3B kPanelColour{28, 32, 44};
const Color3B kCloseColour{214, 92, 92};
const Color3B kButtonColour{92, 148, 214};
constexpr std::uint8_t kPanelOpacity = 240;

// A rectangle of one colour: a white pixel stretched over the size, anchored at its bottom-left corner.
engine::Sprite* solidRect(const Size& size, const Color3B& colour) {
    static const unsigned char kWhite[] = {255, 255, 255, 255};
    const engine::RefPtr<engine::Image> pixel = engine::Image::createHeld();
    pixel->initWithRawData(1, 1, kWhite);
    engine::Sprite* rect = engine::Sprite::createWithTexture(engine::Texture::createWithImage(*pixel));
    rect->setAnchorPoint(Vec2(0, 0));
    // The texture is one pixel wide and high, so the scale factors equal the wanted size in
    // pixels.
    rect->setScale(size.width, size.height);
    rect->setColor(colour);
    return rect;
}

engine::Label* text(const std::string& words, float fontPixels, const Vec2& centre, const Color3B& colour) {
    engine::Label* label = engine::Label::createWithTTF(words, HostOverlay::kFont, fontPixels);
    label->setPosition(centre);
    label->setColor(colour);
    return label;
}

// The far edges are excluded: a button 200 wide takes local x from 0 up to but not including 200,
// so two buttons that touch never share a point.
bool contains(const Node* node, const Vec2& location) {
    const Vec2 local = node->convertToNodeSpace(location);
    const Size& size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height;
}

}  // namespace

HostOverlay* HostOverlay::create() {
    return engine::createAutoreleased<HostOverlay>();
}

bool HostOverlay::init() {
    setName(kOverlayName);
    return true;
}

// A new listener is made on each entry, since onExit removes the old one. Its callbacks capture
// this overlay, so it must not stay registered after the overlay has left.
void HostOverlay::onEnter() {
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->setOwner(this);
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onTouchBegan(touch);
    };
    touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    // A cancelled touch forgets its button, so it cannot end as a press.
    touchListener_->onTouchCancelled = [this](engine::Touch*, engine::Event*) { pressedName_.clear(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touchListener_,
                                                                                     kTouchPriority);
    Node::onEnter();
}

void HostOverlay::onExit() {
    if (touchListener_ != nullptr)
        Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
    touchListener_ = nullptr;
    Node::onExit();
}

// Does nothing when the overlay is already on the running scene, so it can be called repeatedly,
// for example after a scene change.
bool HostOverlay::attachToRunningScene() {
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr) return false;
    if (getParent() == scene) return true;
    // Holds a reference while the overlay has no parent; otherwise removal could release the last
    // one and destroy it before addChild.
    const engine::RefPtr<HostOverlay> keep(this);
    removeFromParent();
    scene->addChild(this, kOverlayZOrder);
    return true;
}

void HostOverlay::showBanner(float heightPixels, const std::string& words, Button close) {
    hideBanner();
    const Size window = Director::getInstance()->getWinSize();
    banner_ = Node::create();
    banner_->setName(kBannerName);
    banner_->setContentSize(Size(window.width, heightPixels));
    banner_->addChild(solidRect(banner_->getContentSize(), kBannerColour));
    banner_->addChild(
        text(words, kTextFontPixels, Vec2(window.width / 2, heightPixels / 2), kBannerTextColour));
    Node* closeButton = makeButton(close, kCloseColour, kBannerButtonPixels, kBannerButtonPixels);
    // Puts the button in the strip's top right corner: in a window 720 wide with a strip 100 tall
    // it sits at (680, 60).
    closeButton->setPosition(window.width - kBannerButtonPixels, heightPixels - kBannerButtonPixels);
    banner_->addChild(closeButton);
    // The callback is moved out only now, after makeButton has read the name and text from the
    // same object.
    bannerButtons_ = {{closeButton, std::move(close.onPress)}};
    addChild(banner_);
}

// Does nothing without a banner, which lets showBanner call it unconditionally.
void HostOverlay::hideBanner() {
    if (banner_ == nullptr) return;
    // The list holds plain node pointers, so it is emptied before the nodes are removed.
    bannerButtons_.clear();
    removeChild(std::exchange(banner_, nullptr));
}

void HostOverlay::showPanel(const std::string& name, const std::string& title, const std::string& words,
                            std::vector<Button> buttons) {
    // Also empties the button list, so the loop below starts from none.
    closePanel();
    const Size window = Director::getInstance()->getWinSize();
    panel_ = Node::create();
    panel_->setName(name);
    panel_->setContentSize(window);
    engine::Sprite* backdrop = solidRect(window, kPanelColour);
    backdrop->setOpacity(kPanelOpacity);
    panel_->addChild(backdrop);
    const Color3B white{255, 255, 255};
    panel_->addChild(text(title, kTitleFontPixels, Vec2(window.width / 2, window.height * 0.62f), white));
    panelText_ = text(words, kTextFontPixels, Vec2(window.width / 2, window.height * 0.52f), white);
    panel_->addChild(panelText_);

    // The last button has no gap after it, hence the subtraction. Two buttons give 2 * 240 - 40 =
    // 440, so in a window 720 wide they start at x = 140 and x = 380 and end at 580.
    const float rowWidth =
        static_cast<float>(buttons.size()) * (kButtonWidthPixels + kButtonGapPixels) - kButtonGapPixels;
    float x = (window.width - rowWidth) / 2;
    for (Button& button : buttons) {
        Node* node = makeButton(button, kButtonColour, kButtonWidthPixels, kButtonHeightPixels);
        node->setPosition(x, window.height * 0.3f);
        panel_->addChild(node);
        panelButtons_.push_back({node, std::move(button.onPress)});
        x += kButtonWidthPixels + kButtonGapPixels;
    }
    addChild(panel_);
}

// Does nothing when no panel is shown, because closePanel resets the label pointer.
void HostOverlay::setPanelText(const std::string& words) {
    if (panelText_ != nullptr) panelText_->setString(words);
}

// Affects every panel button with this name; an unknown name changes nothing. The banner's button
// is not looked at.
void HostOverlay::setPanelButtonVisible(const std::string& name, bool visible) {
    for (const Pressable& button : panelButtons_) {
        if (button.node->getName() == name) button.node->setVisible(visible);
    }
}

void HostOverlay::closePanel() {
    if (panel_ == nullptr) return;
    panelButtons_.clear();
    panelText_ = nullptr;
    removeChild(std::exchange(panel_, nullptr));
}

std::string HostOverlay::getPanelName() const {
    return panel_ != nullptr ? panel_->getName() : "";
}

// Builds only the look and the name. The caller positions the node, adds it to a parent and
// records its callback, without which it takes no press.
Node* HostOverlay::makeButton(const Button& button, const Color3B& colour, float width, float height) {
    Node* node = Node::create();
    node->setName(button.name);
    node->setContentSize(Size(width, height));
    node->addChild(solidRect(node->getContentSize(), colour));
    node->addChild(text(button.text, kButtonFontPixels, Vec2(width / 2, height / 2), Color3B{255, 255, 255}));
    return node;
}

// Returns the first visible button under the point, or null. The pointer leads into one of the
// button lists and is valid only until that list changes.
const HostOverlay::Pressable* HostOverlay::findPressable(const Vec2& location) const {
    // A panel covers the whole window, so the banner's buttons under it cannot be reached.
    const std::vector<Pressable>& buttons = panel_ != nullptr ? panelButtons_ : bannerButtons_;
    for (const Pressable& button : buttons) {
        if (button.node->isVisible() && contains(button.node, location)) return &button;
    }
    return nullptr;
}

bool HostOverlay::onTouchBegan(engine::Touch* touch) {
    const Pressable* button = findPressable(touch->getLocation());
    // The name is kept rather than the node pointer, so nothing dangles if the panel is replaced
    // while the finger is down.
    pressedName_ = button != nullptr ? button->node->getName() : "";
    // With a panel up, every touch is claimed, even beside the buttons, so none reaches the game.
    // With only the banner, a touch is claimed on its button alone and the rest of the strip lets
    // it through.
    return panel_ != nullptr || button != nullptr;
}

void HostOverlay::onTouchEnded(engine::Touch* touch) {
    const Pressable* button = findPressable(touch->getLocation());
    // A press counts only when the touch ends on a button with the name it began on; sliding off,
    // or onto a button with another name, does nothing.
    if (button == nullptr || button->node->getName() != std::exchange(pressedName_, "")) return;
    // The press may close the panel that holds the button.
    const std::function<void()> press = button->onPress;
    // A button may come without a callback, and calling an empty std::function would throw.
    if (press) press();
}

}  // namespace desktop
