#pragma once

#include <memory>

#include "engine/scene/font_backend.h"

namespace engine {

/// Holds the font backend that TrueType labels open their fonts with; SDL_ttf unless replaced.
class FontLibrary final {
public:
    static FontLibrary& getInstance();

    /// Replaces the backend for labels made from now on (null puts SDL_ttf back); labels already made keep
    /// their faces.
    void setBackend(std::unique_ptr<FontBackend> backend);
    FontBackend& getBackend() { return *backend_; }
    /// Back to the SDL_ttf backend.
    void reset();

private:
    FontLibrary();
    std::unique_ptr<FontBackend> backend_;
};

}  // namespace engine
