#pragma once

namespace engine {
class Application;
}

namespace desktop {

/// The game's application delegate, made through the game's native entry as the host app would; it is held
/// by the game until the process exits.
engine::Application* createGameApplication();
/// The screen number the game shows.
int gameScreen();

}  // namespace desktop
