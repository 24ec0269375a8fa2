/*
 * Turns PNG and JPEG bytes into RGBA rows and encodes such rows back into either format. Loading
 * from a file or from memory ends in decodePixels, which checks the size in the header before a
 * decoder runs, then tries PngDecoder for a PNG and falls back on SDL_image. It reports through
 * its return value, empty for success, so that decodeFile can pass the text on while decode logs
 * it. The loading methods clear the image first and assign finished pixels last, so a failure
 * leaves it empty. Saving encodes into memory and then hands the complete bytes to
 * WholeFileWriter.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/io/whole_file_writer.h"
#include "engine/render/picture_header.h"
#include "engine/render/png_decoder.h"

namespace engine {
namespace {

constexpr int kJpegQuality = 90;

// Formats for saving, chosen by extension. Loading goes by PictureHeader::Format, read from the
// bytes, so a JPEG named .png still loads.
enum class FileFormat { Png, Jpeg, Unknown };

struct ExtensionFormat {
    const char* extension;
    FileFormat format;
};

constexpr ExtensionFormat kSaveFormats[] = {
    {".png", FileFormat::Png},
    {".jpg", FileFormat::Jpeg},
    {".jpeg", FileFormat::Jpeg},
};

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

void logProblem(const std::string& name, const std::string& message) {
    Log::warning("IMAGE [" + name + "]", message);
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char holds for bytes above 127 where char is signed.
std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

FileFormat formatForPath(const std::string& path) {
    const std::string lower = lowercase(path);
    for (const ExtensionFormat& entry : kSaveFormats) {
        const std::size_t length = std::strlen(entry.extension);
        // The path must be longer than the extension, which also keeps the subtraction from
        // wrapping below zero. "Shot.PNG" has 8 characters, so the last 4 are compared and match;
        // a bare ".png" stays Unknown.
        if (lower.size() > length && lower.compare(lower.size() - length, length, entry.extension) == 0) {
            return entry.format;
        }
    }
    return FileFormat::Unknown;
}

// Both sides must be from 1 to the limit. A caller's maxSidePixels can lower the limit but not
// raise it: 512 gives 512, 100000 still gives kMaxSidePixels.
bool sizeIsAcceptable(int width, int height, int maxSidePixels = Image::kMaxSidePixels) {
    const int limit = std::min(maxSidePixels, Image::kMaxSidePixels);
    return width > 0 && height > 0 && width <= limit && height <= limit;
}

// Closes a stream through its own close callback, so the same deleter serves SDL's memory streams
// and the encoding stream below. The bytes behind either stream belong to someone else and are not
// freed.
struct RwClose {
    void operator()(SDL_RWops* source) const { SDL_RWclose(source); }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwClose>;

// The decoder of each format the game uses; the picture library's own guess of the format is never asked.
SDL_Surface* decodeAs(PictureHeader::Format format, SDL_RWops* source) {
    switch (format) {
        case PictureHeader::Format::Png:
            return IMG_LoadPNG_RW(source);
        case PictureHeader::Format::Jpeg:
            return IMG_LoadJPG_RW(source);
        case PictureHeader::Format::Unknown:
            break;
    }
    return nullptr;
}

// An SDL stream that the encoders write into a growing buffer, so that the file itself is written whole
// and checked afterwards: the encoders do not see a failed write.
struct EncodedBytes {
    std::vector<unsigned char> bytes;
    // Offset of the next write. It may lie before the end, after a seek back, or past it.
    std::size_t at = 0;
};

EncodedBytes& encodedBytesOf(SDL_RWops* stream) {
    return *static_cast<EncodedBytes*>(stream->hidden.unknown.data1);
}

Sint64 encodedSize(SDL_RWops* stream) {
    return static_cast<Sint64>(encodedBytesOf(stream).bytes.size());
}

// Returns the new offset from the start, or -1 with the SDL error set. With 100 bytes held, an
// offset of -10 from the end moves to 90. Moving past the end is allowed and does not grow the
// buffer; the next write does.
Sint64 encodedSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    EncodedBytes& encoded = encodedBytesOf(stream);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(encoded.at)
                                                : static_cast<Sint64>(encoded.bytes.size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    encoded.at = static_cast<std::size_t>(base + offset);
    return base + offset;
}

// The stream is for writing; a read gets zero objects, which SDL callers take as the end or an
// error.
std::size_t encodedRead(SDL_RWops*, void*, std::size_t, std::size_t) {
    return 0;
}

std::size_t encodedWrite(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    EncodedBytes& encoded = encodedBytesOf(stream);
    // The zero test comes first because the next one divides by size; that one keeps size * count
    // from wrapping round to a small length.
    if (size == 0 || count > SIZE_MAX / size) return 0;
    const std::size_t length = size * count;
    // Grows just as far as this write reaches, so rewriting earlier bytes keeps the later ones.
    // With 100 bytes held, 20 bytes written at 90 replace the last 10 and extend the buffer to
    // 110. A gap left by a seek past the end is filled with zeros.
    if (encoded.bytes.size() < encoded.at + length) encoded.bytes.resize(encoded.at + length);
    std::memcpy(encoded.bytes.data() + encoded.at, data, length);
    encoded.at += length;
    // SDL expects the number of objects written, not bytes.
    return count;
}

// Frees the stream structure alone; the encoded bytes stay with the caller, who reads them
// afterwards.
int encodedClose(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

// The stream keeps a bare pointer to `encoded`, which must therefore stay in place and outlive it.
// Null when SDL cannot allocate the stream.
RwPtr encodingStream(EncodedBytes& encoded) {
    RwPtr stream(SDL_AllocRW());
    if (!stream) return stream;
    stream->size = encodedSize;
    stream->seek = encodedSeek;
    stream->read = encodedRead;
    stream->write = encodedWrite;
    stream->close = encodedClose;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &encoded;
    return stream;
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// Widens before multiplying, so the product is not computed in int. 680 x 1024 gives 2,785,280
// bytes; the largest accepted sides, 16384 x 16384, give 1 GiB.
std::size_t byteCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * Image::kBytesPerPixel;
}

// Copies a surface already in RGBA32 row by row, since its pitch may pad the rows.
std::vector<unsigned char> copyRows(const SDL_Surface& surface) {
    const std::size_t rowBytes = static_cast<std::size_t>(surface.w) * Image::kBytesPerPixel;
    std::vector<unsigned char> pixels;
    pixels.reserve(rowBytes * static_cast<std::size_t>(surface.h));
    const auto* source = static_cast<const unsigned char*>(surface.pixels);
    for (int row = 0; row < surface.h; ++row) {
        const unsigned char* start = source + static_cast<std::ptrdiff_t>(surface.pitch) * row;
        pixels.insert(pixels.end(), start, start + rowBytes);
    }
    return pixels;
}

// Converts a plain pixel format into RGBA a row at a time, appending each, so that no pixel is written
// twice; empty when SDL cannot.
std::vector<unsigned char> convertRows(const SDL_Surface& surface) {
    const std::size_t rowBytes = static_cast<std::size_t>(surface.w) * Image::kBytesPerPixel;
    std::vector<unsigned char> row(rowBytes);
    std::vector<unsigned char> pixels;
    pixels.reserve(rowBytes * static_cast<std::size_t>(surface.h));
    const auto* source = static_cast<const unsigned char*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        // Converts one row per call, so the source pitch merely locates the row and the output
        // stays tightly packed. The call receives a format number and no palette or colour key, so
        // surfaces with either must not come here.
        if (SDL_ConvertPixels(surface.w, 1, surface.format->format,
                              source + static_cast<std::ptrdiff_t>(surface.pitch) * y, surface.pitch,
                              SDL_PIXELFORMAT_RGBA32, row.data(), static_cast<int>(rowBytes)) != 0) {
            return {};
        }
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    return pixels;
}

// Found while decoding, which may run on a worker thread, so that making the texture does not scan again.
void noteCoverage(DecodedPixels& pixels) {
    pixels.coverage = findCoverage(pixels.rgba.data(), pixels.width, {0, 0, pixels.width, pixels.height});
}

}  // namespace

Image* Image::create() {
    return createAutoreleased<Image>();
}

// The non-throwing new yields null when memory runs out, so callers can get an empty pointer
// instead of an exception.
RefPtr<Image> Image::createHeld() {
    return RefPtr<Image>::adopt(new (std::nothrow) Image());
}

void Image::clear() {
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    // Emptying a vector keeps its capacity; this asks for the memory back, so an image whose
    // reload failed does not hold on to the old picture.
    pixels_.shrink_to_fit();
}

// Does not check the sizes against each other: callers must pass width x height x 4 bytes, or the
// getters would disagree with the data.
void Image::assign(int width, int height, std::vector<unsigned char> pixels) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
}

bool Image::initWithImageFile(const std::string& name) {
    clear();
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        logProblem(name, "no such file in the search paths");
        return false;
    }
    const std::vector<unsigned char> bytes = FileUtils::getInstance().getDataFromFile(path);
    if (bytes.empty()) {
        logProblem(name, "cannot read the file, or it is empty");
        return false;
    }
    return decode(bytes.data(), bytes.size(), kMaxSidePixels, name);
}

bool Image::initWithImageData(const unsigned char* data, std::size_t length, int maxSidePixels) {
    clear();
    const std::string name = "data of " + std::to_string(length) + " bytes";
    if (data == nullptr || length == 0) {
        logProblem(name, "no bytes to decode");
        return false;
    }
    return decode(data, length, maxSidePixels, name);
}

// Adds logging and storage to decodePixels. The coverage found there is dropped, since an image
// has no place for it.
bool Image::decode(const unsigned char* data, std::size_t length, int maxSidePixels,
                   const std::string& name) {
    DecodedPixels pixels;
    const std::string problem = decodePixels(data, length, maxSidePixels, pixels);
    if (!problem.empty()) {
        logProblem(name, problem);
        return false;
    }
    assign(pixels.width, pixels.height, std::move(pixels.rgba));
    return true;
}

// Reads with a plain stream instead of FileUtils, which keeps it free of engine state; the path
// must therefore already be resolved.
std::string Image::decodeFile(const std::string& fullPath, DecodedPixels& out) {
    std::ifstream in(fullPath, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.empty()) return "cannot read the file, or it is empty";
    return decodePixels(bytes.data(), bytes.size(), kMaxSidePixels, out);
}

std::string Image::decodePixels(const unsigned char* data, std::size_t length, int maxSidePixels,
                                DecodedPixels& out) {
    // The length is later cast to int for SDL_RWFromConstMem, so anything above INT32_MAX has to
    // stop here.
    if (length > static_cast<std::size_t>(INT32_MAX)) return "too many bytes to decode";
    const PictureHeader header = PictureHeader::read(data, length);
    if (header.format == PictureHeader::Format::Unknown) {
        return "not a PNG or JPEG picture with a readable header; not decoded";
    }
    if (header.cutOff)
        return "PNG cut off: a chunk runs past the end, or the end chunk is missing; not decoded";
    // The side limit alone would admit 16384 x 16384, so the total is bounded too: 4096 x 4096 and
    // 16384 x 1024 just fit, 16384 x 1025 does not. The cast makes the product 64 bits wide.
    const long long pixels = static_cast<long long>(header.width) * header.height;
    if (!sizeIsAcceptable(header.width, header.height, maxSidePixels) || pixels > kMaxDecodedPixels) {
        return std::string(PictureHeader::formatName(header.format)) + " header claims " +
               sizeText(header.width, header.height) + ", more than " +
               std::to_string(std::min(maxSidePixels, kMaxSidePixels)) + " a side or " +
               std::to_string(kMaxDecodedPixels) + " in all; not decoded";
    }
    // A false result is not an error yet: the same bytes go on to SDL_image, whose message is the
    // one reported if that fails as well.
    if (header.format == PictureHeader::Format::Png && PngDecoder::decode(data, length, out)) {
        noteCoverage(out);
        return {};
    }
    // The stream reads the caller's bytes without copying them, so `data` must stay alive until
    // decoding ends.
    const RwPtr source(SDL_RWFromConstMem(data, static_cast<int>(length)));
    const SurfacePtr decoded(source ? decodeAs(header.format, source.get()) : nullptr);
    if (!decoded) return std::string("not a picture that can be decoded (") + IMG_GetError() + ")";
    // The decoder reads the same header, but what it made is checked too.
    if (decoded->w != header.width || decoded->h != header.height) {
        return "decoded to " + sizeText(decoded->w, decoded->h) + ", not the " +
               sizeText(header.width, header.height) + " of its header";
    }
    // Plain pixel formats convert straight into the image's memory; a palette or a colour key needs SDL's
    // surface conversion, which turns them into alpha.
    if (!SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) && !SDL_HasColorKey(decoded.get())) {
        std::vector<unsigned char> rgba = convertRows(*decoded);
        // Empty means that SDL refused a row; the whole-surface conversion below then gets its
        // turn.
        if (!rgba.empty()) {
            out = DecodedPixels{decoded->w, decoded->h, std::move(rgba), std::nullopt};
            noteCoverage(out);
            return {};
        }
    }
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::string("cannot convert to RGBA (") + SDL_GetError() + ")";
    out = DecodedPixels{rgba->w, rgba->h, copyRows(*rgba), std::nullopt};
    noteCoverage(out);
    return {};
}

// `rgba` must hold width x height x 4 bytes and must not point into this image's own pixels, which
// are released before the copy. The size is bounded per side here, not by kMaxDecodedPixels.
bool Image::initWithRawData(int width, int height, const unsigned char* rgba) {
    clear();
    if (rgba == nullptr || !sizeIsAcceptable(width, height)) {
        logProblem("raw", "bad raw pixels of " + std::to_string(width) + " x " + std::to_string(height));
        return false;
    }
    assign(width, height, std::vector<unsigned char>(rgba, rgba + byteCount(width, height)));
    return true;
}

bool Image::initEmpty(int width, int height) {
    clear();
    if (!sizeIsAcceptable(width, height)) {
        logProblem("empty", "bad size " + std::to_string(width) + " x " + std::to_string(height));
        return false;
    }
    assign(width, height, std::vector<unsigned char>(byteCount(width, height), 0));
    return true;
}

bool Image::saveToFile(const std::string& path, bool keepAlpha) const {
    const FileFormat format = formatForPath(path);
    if (format == FileFormat::Unknown) {
        logProblem(path, "unknown picture extension; use .png, .jpg or .jpeg");
        return false;
    }
    if (!isValid()) {
        logProblem(path, "nothing to save: the image is empty");
        return false;
    }
    // SDL only reads the pixels here, the const_cast never leads to a write.
    const SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(pixels_.data()),
                                                             width_, height_, 32, width_ * kBytesPerPixel,
                                                             SDL_PIXELFORMAT_RGBA32));
    // JPEG has no alpha channel, so keepAlpha matters for PNG alone. Dropping alpha needs a
    // converted 24-bit copy; otherwise the borrowed view is encoded directly.
    const bool dropAlpha = format == FileFormat::Jpeg || !keepAlpha;
    const SurfacePtr opaque(view && dropAlpha ? SDL_ConvertSurfaceFormat(view.get(), SDL_PIXELFORMAT_RGB24, 0)
                                              : nullptr);
    SDL_Surface* toWrite = dropAlpha ? opaque.get() : view.get();
    // Covers both a failed view and a failed conversion, since `opaque` is also null when there is
    // no view.
    if (toWrite == nullptr) {
        logProblem(path, std::string("cannot prepare the pixels (") + SDL_GetError() + ")");
        return false;
    }
    // Declared before the stream so that it is destroyed after it; the stream points here.
    EncodedBytes encoded;
    const RwPtr stream = encodingStream(encoded);
    // The 0 tells the encoder not to close the stream, which RwPtr does; a 1 would close it twice.
    const int result = !stream                     ? -1
                       : format == FileFormat::Png ? IMG_SavePNG_RW(toWrite, stream.get(), 0)
                                                   : IMG_SaveJPG_RW(toWrite, stream.get(), 0, kJpegQuality);
    if (result != 0 || encoded.bytes.empty()) {
        logProblem(path, std::string("cannot encode the picture (") + IMG_GetError() + ")");
        return false;
    }
    std::string fault;
    if (!WholeFileWriter::write(path, encoded.bytes.data(), encoded.bytes.size(), &fault)) {
        logProblem(path, "cannot write the file (" + fault + "); no part of it is left");
        return false;
    }
    return true;
}

}  // namespace engine
