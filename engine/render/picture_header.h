#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// The format and size a picture's first bytes declare, read before any pixel is decoded, so that a
/// picture too large for memory is refused on its header alone. Only PNG and JPEG are known.
struct PictureHeader {
    enum class Format { Unknown, Png, Jpeg };

    Format format = Format::Unknown;
    int width = 0;   ///< pixels, 0 when the header does not say
    int height = 0;  ///< pixels, 0 when the header does not say
    /// A PNG whose chunks run past the end of the bytes or stop before its end chunk. The picture library
    /// reads such a file past its end without noticing, and can loop there for ever, so it must not get it.
    bool cutOff = false;

    /// Reads the header of `length` bytes; an unknown format, or a PNG or JPEG whose header is cut off or
    /// names no size, gives Format::Unknown.
    static PictureHeader read(const unsigned char* bytes, std::size_t length);
    /// "PNG", "JPEG" or "unknown", for log lines.
    static const char* formatName(Format format);
};

}  // namespace engine
