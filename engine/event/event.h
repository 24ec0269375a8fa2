#pragma once

namespace engine {

/// What a listener is told about; handlers receive it beside the touch or key.
class Event {
public:
    enum class Type { Touch, Keyboard };
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    /// A key's listener that has handled the key keeps the listeners after it from hearing it.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    bool stopped_ = false;
};

/// The phase of the one-finger touch being dispatched.
class EventTouch final : public Event {
public:
    explicit EventTouch(TouchPhase phase) : Event(Type::Touch), phase_(phase) {}
    TouchPhase getPhase() const { return phase_; }

private:
    TouchPhase phase_;
};

/// Key codes the engine reports. The back key (Android back, desktop Escape) is 6.
enum class KeyCode { None = 0, Back = 6, Enter = 35, Space = 59 };

/// A key going down or up.
class EventKeyboard final : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace engine
