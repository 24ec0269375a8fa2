#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/scene/node.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

/// Whether a screen's loaded foreground plays its timeline, looping, or stands still.
enum class ScreenUI {
    Still,
    Looping,
};

/// How a popup opens and closes.
enum ADD_UI_TYPE {
    ADD_UI_WHOLE = 1,     ///< the popup's UI node scales as one piece
    ADD_UI_CHILDREN = 2,  ///< the children of its UI node scale one after another
};

/// Base of every screen, popup, tray, list and cell: one swallowing one-finger listener bound to the virtual
/// touch handlers, the nodes the touch handling works on, the hit tests, the dimming sprite, a sound call
/// limited to one sound per half second, and the opening and closing of popups.
class BaseView : public engine::Node {
public:
    BaseView(const BaseView&) = delete;
    BaseView& operator=(const BaseView&) = delete;

    /// Builds the view through onRun(); returns true.
    bool init() override;
    /// Registers the scene-graph listener and starts the sound tick, then enters as a plain node.
    void onEnter() override;
    /// Stops the sound tick, then exits as a plain node.
    void onExit() override;

    /// One tick of the sound throttle (every 0.05 s while on screen); the time is not used.
    virtual void updateEffect(float elapsedSeconds);
    /// Builds the view; the base builds nothing.
    virtual void onRun();
    /// Whether the view claims the touch; the base does not.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    /// The claimed touch moved or ended; the base does nothing.
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    /// A cancelled touch is handled as an ended one.
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    /// The node the current touch acts on.
    virtual engine::Node* getClickNode() const;
    virtual void setClickNode(engine::Node* node);
    /// Root of the view's loaded foreground; the node popup animations scale.
    virtual engine::Node* getUINode() const;
    virtual void setUINode(engine::Node* node);
    /// The view's background node.
    virtual engine::Node* getUIBgNode() const;
    virtual void setUIBgNode(engine::Node* node);
    /// Adds the loaded foreground (null when its file failed) as a child and keeps it as the UI node.
    void addUINode(engine::Node* ui);
    /// Adds a screen's loaded background and foreground (either may be null) as children, background first,
    /// and keeps them as the UI background and UI node.
    void addScreenNodes(engine::Node* background, engine::Node* ui);
    /// Loads a screen's background (covering the window, centred) and its foreground (fitted, placed by
    /// `uiAlign`, an ALIGNTYPE) from their node files for the 680 x 1024 design, and adds them as
    /// addScreenNodes does.
    void loadScreenNodes(const std::string& backgroundFile, const std::string& uiFile, int uiAlign,
                         ScreenUI ui);
    /// The UI node's child of that name; null without a UI node or such a child.
    engine::Node* getUIChild(const std::string& name) const;
    /// A node kept for subclasses; the base never reads it.
    virtual engine::Node* getCallbackNode() const;
    virtual void setCallbackNode(engine::Node* node);
    /// Whether the view has started to close through removeSUINode.
    virtual bool getIsClose() const;
    virtual void setIsClose(bool closing);

    /// Disables (off true) or enables (off false) the view's listener, when it has one.
    void clearEvent(bool off);
    /// Plays the sound effect only when 0.5 s of ticks have passed since the last one played here.
    void onPlayEffect(const std::string& file);
    /// The tool's shadow: the first sibling named "yingzi" with the tool's tag; null when none.
    engine::Node* getYingZi(engine::Node* tool) const;
    /// Adds the dimming sprite "grayLayer" over the window, fading in over 0.5 s.
    void addGrayLayer();
    /// Whether the world point (window pixels) lies in the node's bounding box, edges included. A null or
    /// hidden node, one of own opacity 0, or one under a hidden ancestor is never hit.
    bool getIsClickNode(engine::Node* node, const engine::Vec2& worldPoint) const;
    /// The same refusals; otherwise whether a square of `side` (parent units) centred on the point meets the
    /// node's bounding box, touching edges included.
    bool getIsClickNodeRect(engine::Node* node, const engine::Vec2& worldPoint, float side) const;
    /// Adds the popup as a child of this view and pops it in.
    void addSUINode(engine::Node* popup, ADD_UI_TYPE type);
    /// Pops the popup out, then runs `callback` (may be empty) and removes the popup from its parent; a popup
    /// already closing ignores it.
    void removeSUINode(engine::Node* popup, ADD_UI_TYPE type, std::function<void()> callback);

    /// The sound throttle: one tick every kEffectTickSeconds, a sound after kEffectTicksBetweenSounds ticks.
    static constexpr double kEffectTickSeconds = 0.05;
    static constexpr int kEffectTicksBetweenSounds = 10;
    /// The dimming sprite, its picture and its fade-in.
    static constexpr const char* kGrayLayerName = "grayLayer";
    static constexpr const char* kGrayLayerPicture = "common/hui.png";
    static constexpr double kGrayFadeSeconds = 0.5;
    /// Popup animation: the whole pop (in and out), a child's pop, and the pitch between children.
    static constexpr double kPopWholeSeconds = 0.5;
    static constexpr double kPopChildSeconds = 0.3;
    static constexpr double kPopChildPitchSeconds = 0.15;
    /// Name of a tool's shadow.
    static constexpr const char* kShadowName = "yingzi";

protected:
    BaseView() = default;
    ~BaseView() override;

    int effectTick_ = 0;                                                ///< sound ticks since the last sound
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;  ///< the scene-graph listener
    engine::RefPtr<engine::Node> clickNode_;
    engine::RefPtr<engine::Node> uiNode_;
    engine::RefPtr<engine::Node> uiBgNode_;
    engine::RefPtr<engine::Node> callbackNode_;
    bool isClose_ = false;  ///< set once the view has started to close

    /// A one-finger swallowing listener bound to this view's four virtual handlers.
    engine::EventListenerTouchOneByOne* makeTouchListener();
    /// Takes the listener out of the dispatcher and forgets it; nothing for null.
    static void dropListener(engine::RefPtr<engine::EventListenerTouchOneByOne>& listener);

private:
    static void popIn(engine::Node* popupUINode, ADD_UI_TYPE type);
    /// Starts the pop-out of the UI node's children, last first; answers the seconds after which the popup
    /// is removed.
    static double popOutChildren(engine::Node* popupUINode);
};
