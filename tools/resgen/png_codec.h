#pragma once

#include <cairo.h>

#include <string>

namespace resgen {

/// PNG bytes to and from cairo image surfaces.
class PngCodec final {
public:
    /// The surface as PNG bytes; throws BuildError when cairo cannot write it.
    static std::string encode(cairo_surface_t* surface);
    /// A new image surface from PNG bytes (the caller destroys it), or null when the bytes are no PNG.
    static cairo_surface_t* decode(const std::string& bytes);
};

}  // namespace resgen
