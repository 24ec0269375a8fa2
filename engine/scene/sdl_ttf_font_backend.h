#pragma once

#include <memory>
#include <string>

#include "engine/scene/font_backend.h"

namespace engine {

/// TrueType fonts rasterised by SDL_ttf, which it starts on the first font opened.
class SdlTtfFontBackend final : public FontBackend {
public:
    std::unique_ptr<FontFace> openFont(const std::string& path, int pixelSize, std::string& error) override;
};

}  // namespace engine
