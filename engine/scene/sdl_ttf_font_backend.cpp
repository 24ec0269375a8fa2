/*
 * Opens TrueType fonts and turns text into white RGBA images. The backend starts the library if
 * needed and wraps each opened font in a face; the face renders text to a surface, converts it to
 * a fixed pixel layout and copies it into an image. Failures come back as null with the reason in
 * the caller's error string.
 */
#include "engine/scene/sdl_ttf_font_backend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/image.h"

namespace engine {
namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
// Indexed by the numeric value of TextHAlignment, so the order here has to match that enum: left,
// center, right.
const int kWrappedAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};

// Only success is remembered, so a failed start is tried again at the next font. If the library is
// already running, TTF_Init is not called a second time.
bool ensureTrueTypeReady(std::string& error) {
    static bool ready = false;
    if (ready) return true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error = std::string("the TrueType library cannot start: ") + TTF_GetError();
        return false;
    }
    ready = true;
    return true;
}

// Copies the surface's rows into an image, dropping the row padding.
RefPtr<Image> imageOf(const SDL_Surface& rgba) {
    // The surface's pitch can exceed the bytes its pixels fill. With 12-byte rows and a pitch of
    // 16, row 1 is read from byte 16 and written at byte 12.
    const auto rowBytes = static_cast<std::size_t>(rgba.w) * Image::kBytesPerPixel;
    std::vector<unsigned char> pixels(rowBytes * static_cast<std::size_t>(rgba.h));
    for (int row = 0; row < rgba.h; ++row) {
        std::memcpy(
            pixels.data() + rowBytes * static_cast<std::size_t>(row),
            static_cast<const unsigned char*>(rgba.pixels) + static_cast<std::ptrdiff_t>(row) * rgba.pitch,
            rowBytes);
    }
    const RefPtr<Image> image = Image::createHeld();
    if (!image->initWithRawData(rgba.w, rgba.h, pixels.data())) return nullptr;
    return image;
}

// Owns the font handle and closes it on destruction; copying is deleted because two faces would
// close the same handle.
class SdlTtfFace final : public FontFace {
public:
    explicit SdlTtfFace(TTF_Font* font) : font_(font) {}
    ~SdlTtfFace() override { TTF_CloseFont(font_); }
    SdlTtfFace(const SdlTtfFace&) = delete;
    SdlTtfFace& operator=(const SdlTtfFace&) = delete;

    RefPtr<Image> renderWhiteText(const std::string& text, float wrapWidth, TextHAlignment alignment,
                                  std::string& error) override {
        TTF_SetFontWrappedAlign(font_, kWrappedAlign[static_cast<int>(alignment)]);
        // Converting a negative float to an unsigned type is undefined, hence the clamp. The
        // fraction is dropped, so 120.7 wraps at 120; at 0 lines break only at newlines.
        const auto wrap = static_cast<Uint32>(std::max(0.0f, wrapWidth));
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), kWhite, wrap);
        if (rendered == nullptr) {
            error = std::string("text not rendered: ") + TTF_GetError();
            return nullptr;
        }
        // RGBA32 means the byte order R, G, B, A on any endianness, so imageOf can copy rows
        // without swapping channels.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (rgba == nullptr) {
            error = std::string("text not converted: ") + SDL_GetError();
            return nullptr;
        }
        RefPtr<Image> image = imageOf(*rgba);
        SDL_FreeSurface(rgba);
        if (!image) error = "text not copied";
        return image;
    }

private:
    TTF_Font* font_;
};

}  // namespace

std::unique_ptr<FontFace> SdlTtfFontBackend::openFont(const std::string& path, int pixelSize,
                                                      std::string& error) {
    if (!ensureTrueTypeReady(error)) return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        error = std::string("not a usable font: ") + TTF_GetError();
        return nullptr;
    }
    return std::make_unique<SdlTtfFace>(font);
}

}  // namespace engine
