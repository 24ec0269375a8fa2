#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"
#include "engine/render/picture_header.h"
#include "engine/render/png_decoder.h"
#include "fuzz/fuzz_support.h"
#include "game/web/app_manager.h"

namespace {

// Pictures up to this many pixels are also decoded by the picture library alone, to compare.
constexpr long long kMostComparedPixels = 1 << 20;

// Whatever the PNG decoder takes, the picture library decodes to the very same RGBA pixels.
void compareWithLibrary(const std::uint8_t* bytes, std::size_t size, const engine::PictureHeader& header) {
    if (header.format != engine::PictureHeader::Format::Png || header.cutOff ||
        static_cast<long long>(header.width) * header.height > kMostComparedPixels) {
        return;
    }
    engine::DecodedPixels fast;
    if (!engine::PngDecoder::decode(bytes, size, fast)) return;
    SDL_RWops* source = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    SDL_Surface* decoded = IMG_LoadPNG_RW(source);
    SDL_RWclose(source);
    if (decoded == nullptr) __builtin_trap();
    // As the engine converts them: plain formats pixel by pixel, palettes and colour keys as a surface.
    const bool plain = !SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) && !SDL_HasColorKey(decoded);
    SDL_Surface* rgba =
        plain ? SDL_CreateRGBSurfaceWithFormat(0, decoded->w, decoded->h, 32, SDL_PIXELFORMAT_RGBA32)
              : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    if (plain && rgba != nullptr &&
        SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels, decoded->pitch,
                          SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch) != 0) {
        __builtin_trap();
    }
    SDL_FreeSurface(decoded);
    if (rgba == nullptr || rgba->w != fast.width || rgba->h != fast.height) __builtin_trap();
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * engine::Image::kBytesPerPixel;
    for (int y = 0; y < rgba->h; ++y) {
        if (std::memcmp(static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch,
                        fast.rgba.data() + rowBytes * static_cast<std::size_t>(y), rowBytes) != 0) {
            __builtin_trap();
        }
    }
    SDL_FreeSurface(rgba);
}

}  // namespace

// Any bytes as a picture, decoded as a resource would be and as an icon would be: a picture is made only
// from a whole PNG or a JPEG whose header is within the limit, and it has the size its header claims; a
// PNG that the decoder takes gives the picture library's pixels.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_support::silenceLog();
    const engine::PictureHeader header = engine::PictureHeader::read(bytes, size);
    for (int limit : {int{engine::Image::kMaxSidePixels}, int{AppManager::kMaxIconSidePixels}}) {
        const engine::RefPtr<engine::Image> image = engine::Image::createHeld();
        if (!image->initWithImageData(bytes, size, limit)) {
            if (image->isValid()) __builtin_trap();
            continue;
        }
        if (header.format == engine::PictureHeader::Format::Unknown || header.cutOff ||
            image->getWidth() != header.width || image->getHeight() != header.height ||
            image->getWidth() > limit || image->getHeight() > limit ||
            image->getDataLen() != static_cast<std::size_t>(image->getWidth()) *
                                       static_cast<std::size_t>(image->getHeight()) *
                                       engine::Image::kBytesPerPixel) {
            __builtin_trap();
        }
    }
    compareWithLibrary(bytes, size, header);
    return 0;
}
