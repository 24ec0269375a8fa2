#include <cstddef>
#include <cstdint>

#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"
#include "engine/render/picture_header.h"
#include "fuzz/fuzz_support.h"
#include "game/web/app_manager.h"

// Any bytes as a picture, decoded as a resource would be and as an icon would be: a picture is made only
// from a whole PNG or a JPEG whose header is within the limit, and it has the size its header claims.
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
    return 0;
}
