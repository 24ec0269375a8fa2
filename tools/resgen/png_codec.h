#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace resgen {

/// PNG bytes to and from cairo image surfaces.
class PngCodec final {
public:
    /// The surface as PNG bytes; throws BuildError when cairo cannot write it.
    static std::string encode(cairo_surface_t* surface);
    /// A new image surface from PNG bytes (the caller destroys it), or null when the bytes are no PNG.
    static cairo_surface_t* decode(const std::string& bytes);

    /// Straight (not premultiplied) RGBA pixels, rows from the top, 4 bytes a pixel.
    struct Rgba {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> pixels;
    };
    /// The pixels as RGBA PNG bytes, colour kept where alpha is 0 (cairo cannot store that); throws
    /// BuildError when they cannot be written.
    static std::string encodeRgba(const Rgba& picture);
    /// PNG bytes as straight RGBA, colour kept where alpha is 0; an empty picture when the bytes are no PNG.
    static Rgba decodeRgba(const std::string& bytes);
};

}  // namespace resgen
