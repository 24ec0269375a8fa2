/*
 * Converts pictures to and from PNG bytes in memory by two routes. Surfaces go through cairo's
 * stream functions, with small callbacks that append to or read from a string. Straight RGBA
 * pixels go through libpng's simplified API, which does not premultiply them. Failed writing
 * throws BuildError, while failed reading gives null or an empty picture for the caller to test.
 */
#include "tools/resgen/png_codec.h"

#include <png.h>

#include <cstring>
#include <utility>

#include "tools/resgen/build_error.h"

namespace resgen {
namespace {

// Cairo calls this repeatedly with pieces of the file, and closure is the string that encode()
// collects them in.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Remembers between calls of readBytes() how far cairo has read. It only points at the bytes,
// which must outlive the decoding.
struct ReadCursor {
    const std::string* bytes = nullptr;
    std::size_t pos = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    // A request for more than is left fails as a whole: with 10 bytes and pos 8, asking for 4 is
    // an error. As pos never passes the size, the subtraction cannot wrap.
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
    // On failure cairo returns a surface in an error state, not null, and it is released here.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

// Needs 4 * width * height bytes in picture.pixels, with no gaps between rows; that is what the
// row stride of 0 tells libpng.
std::string PngCodec::encodeRgba(const Rgba& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Without a buffer this call only works out the size, and the second call writes into a string
    // of that size.
    const bool measured =
        png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), 0, nullptr) != 0;
    std::string bytes(measured ? size : 0, '\0');
    if (!measured ||
        png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.pixels.data(), 0, nullptr) == 0) {
        const std::string why = image.message;
        png_image_free(&image);
        throw BuildError("cannot write a PNG: " + why);
    }
    // The second call sets size to the bytes really written, so the string is cut to match.
    bytes.resize(size);
    return bytes;
}

PngCodec::Rgba PngCodec::decodeRgba(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Rgba picture;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return picture;
    // Must come after the header is read, which sets the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return picture;
    }
    // Filled in only after a full read, so a file that breaks off midway still gives 0 x 0 and no
    // pixels.
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels = std::move(pixels);
    return picture;
}

}  // namespace resgen
