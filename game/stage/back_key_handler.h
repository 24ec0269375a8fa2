#pragma once

#include <functional>

#include "engine/base/ref_ptr.h"
#include "engine/event/event.h"
#include "engine/event/event_listener_keyboard.h"

namespace engine {
class Layer;
class Node;
}  // namespace engine

/// What a release of the Android back key does; shared by the background and main layers' listeners.
class BackKeyHandler final {
public:
    BackKeyHandler() = delete;

    /// Registers (again) the layer's keyboard listener at scene-graph priority, its releases going to the
    /// layer's onKeyReleased; `listener` keeps it.
    static void listen(engine::Layer* layer, engine::RefPtr<engine::EventListenerKeyboard>& listener);
    /// A release of a key: only the back key is heard, and never over an exit dialog the running scene
    /// shows. It opens nothing.
    static void onKeyReleased(engine::KeyCode key);
    /// Installs the maker of the exit dialog (the shell's); without one the back key opens nothing.
    static void setExitDialog(std::function<engine::Node*()> makeDialog);

    /// Name of the exit dialog on the running scene; both layers hear each release, and this name keeps
    /// one press to one dialog.
    static constexpr const char* kExitDialogName = "tuichu_view";
};
