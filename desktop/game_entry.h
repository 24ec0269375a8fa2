#pragma once

#include <memory>

namespace engine {
class Application;
}

namespace desktop {

/// The application delegate the desktop program runs.
std::unique_ptr<engine::Application> createGameApplication();

}  // namespace desktop
