#pragma once

#include <cstddef>

#include "engine/render/image.h"

namespace engine {

/// Decodes the plain forms of PNG (8 or 16 bits a sample of grey, grey with alpha, RGB or RGBA, not
/// interlaced, without a palette or a transparent colour) with a whole-buffer inflate and a plain
/// unfilter. The pixels are those the picture library makes of the same file; a file of another form, or
/// one with anything amiss (a bad checksum, a short or long image stream, an unknown critical chunk), is
/// left to the library, which decides as it always has.
class PngDecoder final {
public:
    /// Decodes a PNG whose header the caller has read and whose size it has checked into `out` (RGBA, no
    /// coverage); false, with `out` untouched, when the picture is not one decoded here.
    static bool decode(const unsigned char* data, std::size_t length, DecodedPixels& out);
};

}  // namespace engine
