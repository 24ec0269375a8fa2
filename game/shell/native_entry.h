#pragma once

namespace engine {
class Application;
}

extern "C" {
/// The native entry the host calls once at start, before the engine launches: makes the application
/// delegate and keeps it until the process exits. A delegate already held is kept, so the engine's
/// pointer to it stays valid.
void brimlowe_app_init();
}

/// The delegate held by the native entry; null before it ran.
engine::Application* getGameApplication();
/// The screen the game shows (a CURRENTSCENE; 0 before the first change), for tools watching it run.
int getGameScreen();
