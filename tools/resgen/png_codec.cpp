/*
 * Turns cairo surfaces into PNG bytes and back, through stream callbacks that append to a string
 * or read along one.
 */
#include "tools/resgen/png_codec.h"

#include <cstring>

#include "tools/resgen/build_error.h"

namespace resgen {
namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The string is borrowed, so it must outlive the decode call that reads through this cursor.
struct ReadCursor {
    const std::string* bytes = nullptr;
    std::size_t pos = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    // The position never passes the size, so the subtraction cannot wrap; a request for more than
    // is left fails without copying anything.
    if (cursor->bytes->size() - cursor->pos < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes->data() + cursor->pos, length);
    cursor->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string PngCodec::encode(cairo_surface_t* surface) {
    std::string bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw BuildError(std::string("cannot write a PNG: ") + cairo_status_to_string(status));
    }
    return bytes;
}

cairo_surface_t* PngCodec::decode(const std::string& bytes) {
    ReadCursor cursor{&bytes, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readBytes, &cursor);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // On failure cairo still returns a surface object that carries the error status, and that
        // object has to be released too.
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace resgen
