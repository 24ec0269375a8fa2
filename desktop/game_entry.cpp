/*
 * Forwards to the game's native entry, running its init before asking for the application.
 */
#include "desktop/game_entry.h"

#include "game/shell/native_entry.h"

namespace desktop {

engine::Application* createGameApplication() {
    brimlowe_app_init();
    return getGameApplication();
}

int gameScreen() {
    return getGameScreen();
}

}  // namespace desktop
