/*
 * Holds the single application delegate between the host's start call and process exit.
 * getGameApplication() lends a plain pointer to it, so callers must not delete what they receive.
 */
#include "game/shell/native_entry.h"

#include <memory>

#include "engine/base/log.h"
#include "game/framework/screen_manager.h"
#include "game/shell/app_delegate.h"

namespace {
// Released at process exit, which destroys the delegate.
std::unique_ptr<AppDelegate>& owner() {
    static std::unique_ptr<AppDelegate> delegate;
    return delegate;
}
}  // namespace

extern "C" void brimlowe_app_init() {
    engine::Log::debug("main", "brimlowe_app_init");
    if (!owner()) owner() = std::make_unique<AppDelegate>();
}

engine::Application* getGameApplication() {
    return owner().get();
}

int getGameScreen() {
    return ScreenManager::getInstance()->currentScene;
}
