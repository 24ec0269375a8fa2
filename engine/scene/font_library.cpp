/*
 * Keeps a backend that is never null: the constructor, reset and a null passed to setBackend all
 * install a fresh SDL_ttf one, so getBackend can dereference it.
 */
#include "engine/scene/font_library.h"

#include <utility>

#include "engine/scene/sdl_ttf_font_backend.h"

namespace engine {

FontLibrary& FontLibrary::getInstance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : backend_(std::make_unique<SdlTtfFontBackend>()) {}

void FontLibrary::setBackend(std::unique_ptr<FontBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SdlTtfFontBackend>();
}

void FontLibrary::reset() {
    backend_ = std::make_unique<SdlTtfFontBackend>();
}

}  // namespace engine
