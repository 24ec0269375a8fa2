/*
 * Compares PngDecoder, and Image which loads through the engine, with what SDL_image makes of the
 * same bytes. Three sources of files are used: the game's own pictures, PNGs written on the spot
 * by libpng in many forms, and copies of one such PNG taken apart into chunks, damaged and put
 * together again. Each file goes through libraryPixels for the expected answer. The decoder may
 * decline a file, but Image must then still end up with the library's pixels, or fail where the
 * library fails.
 */
#include "engine/render/png_decoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"

namespace {

using Bytes = std::vector<unsigned char>;
using engine::DecodedPixels;
using engine::Image;
using engine::PngDecoder;

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, as the iterators are at their end from
    // the start.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the picture library alone makes of a PNG, converted to RGBA as the engine always has: plain
// formats pixel by pixel, palettes and colour keys through a surface conversion. Empty when it cannot.
DecodedPixels libraryPixels(const Bytes& file) {
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SDL_Surface* decoded = source != nullptr ? IMG_LoadPNG_RW(source) : nullptr;
    // The loader leaves the stream open, so it is closed here whether or not decoding worked. The
    // surface has its own pixels and outlives both the stream and the file bytes.
    if (source != nullptr) SDL_RWclose(source);
    DecodedPixels out;
    if (decoded == nullptr) return out;
    const std::size_t rowBytes = static_cast<std::size_t>(decoded->w) * Image::kBytesPerPixel;
    // SDL_ConvertPixels knows just the pixel format, not a surface's palette or colour key, so
    // surfaces with either must take the other branch or their colours and clear pixels would be
    // lost.
    if (!SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) && !SDL_HasColorKey(decoded)) {
        out.rgba.resize(rowBytes * static_cast<std::size_t>(decoded->h));
        SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels, decoded->pitch,
                          SDL_PIXELFORMAT_RGBA32, out.rgba.data(), static_cast<int>(rowBytes));
    } else {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        for (int y = 0; rgba != nullptr && y < rgba->h; ++y) {
            // Rows are copied one at a time because a surface's pitch may be larger than its
            // visible row; the output must be packed with no padding to compare byte for byte.
            const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
            out.rgba.insert(out.rgba.end(), row, row + rowBytes);
        }
        SDL_FreeSurface(rgba);
    }
    out.width = decoded->w;
    out.height = decoded->h;
    SDL_FreeSurface(decoded);
    return out;
}

// The decoder's pixels against the library's, with where they first differ.
void expectSamePixels(const DecodedPixels& ours, const DecodedPixels& library) {
    // The three checks guard the comparison below, which walks the library's pixels for as long as
    // ours last and would run past their end if they were fewer. A failed ASSERT leaves this
    // helper, not the test that called it.
    ASSERT_EQ(ours.width, library.width);
    ASSERT_EQ(ours.height, library.height);
    ASSERT_EQ(ours.rgba.size(), library.rgba.size());
    const auto differ = std::mismatch(ours.rgba.begin(), ours.rgba.end(), library.rgba.begin());
    EXPECT_TRUE(differ.first == ours.rgba.end())
        << "first differing byte " << (differ.first - ours.rgba.begin()) << " of " << ours.rgba.size();
}

TEST(PngDecoder, DecodesEveryPictureOfTheGameItselfToTheLibrarysPixels) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BRIMLOWE_RESOURCE_DIR)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        const Bytes file = readFile(entry.path());
        DecodedPixels ours;
        // Declining is a failure here, unlike in the tests below: the shipped pictures must all be
        // in a form the decoder handles itself.
        ASSERT_TRUE(PngDecoder::decode(file.data(), file.size(), ours));
        expectSamePixels(ours, libraryPixels(file));
        ++pictures;
    }
    // Without this, a wrong or empty resource directory would let the loop run zero times and the
    // test pass.
    EXPECT_GT(pictures, 0);
}

// A PNG of any form written by the reference library, its samples from a fixed pseudo-random sequence
// (so every filter gets used) and, with a palette, every entry's alpha as the case says.
struct Form {
    const char* name;
    int colourType;
    int bitDepth;
    int interlace;
    // Palette alphas for tRNS (palette images), or a transparent grey/RGB sample value; none when empty.
    std::vector<png_byte> paletteAlpha;
    // When set, sample value 1 in every channel is declared clear through tRNS.
    bool transparentColour;
    // Whether the fast decoder takes the form itself rather than leaving it to the library.
    bool decodedHere;
};

// An odd width makes rows of less than 8 bits a pixel end inside a byte: 67 pixels of 1 bit take 9
// bytes, with 5 bits left over.
constexpr int kFormWidth = 67;
constexpr int kFormHeight = 41;
constexpr int kPaletteEntries = 16;

// Called by libpng for each piece of output. The io pointer is the Bytes handed to
// png_set_write_fn, so the file grows in memory.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Samples per pixel. Grey and palette pictures share the default, since a palette index is a
// single sample.
int channelsOf(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            return 1;
    }
}

Bytes writePng(const Form& form, int width = kFormWidth, int height = kFormHeight) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so a failed write comes out as an
    // empty vector, which the test of forms asserts against.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_filter(png, 0, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), form.bitDepth,
                 form.colourType, form.interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A palette may not have more entries than the bit depth can index: 1 bit allows 2, while 4
    // and 8 bits both get 16 here.
    const int entries = std::min(kPaletteEntries, 1 << form.bitDepth);
    std::vector<png_color> palette(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9),
                      static_cast<png_byte>(i * 37)};
    }
    const bool hasPalette = form.colourType == PNG_COLOR_TYPE_PALETTE;
    if (hasPalette) png_set_PLTE(png, info, palette.data(), entries);
    if (!form.paletteAlpha.empty()) {
        png_set_tRNS(png, info, form.paletteAlpha.data(), static_cast<int>(form.paletteAlpha.size()),
                     nullptr);
    }
    if (form.transparentColour) {
        png_color_16 key{};
        // Grey pictures read the gray field and RGB ones the other three, so setting them all lets
        // one key serve both.
        key.gray = key.red = key.green = key.blue = 1;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    // This writes the header chunks that come ahead of the image data, so the palette and
    // transparency must have been set by now.
    png_write_info(png, info);
    const int bitsPerPixel = channelsOf(form.colourType) * form.bitDepth;
    // Rounds up to whole bytes: 67 pixels of 4 bits are 268 bits, giving (268 + 7) / 8 = 34 bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * bitsPerPixel + 7) / 8;
    std::vector<Bytes> rows(static_cast<std::size_t>(height), Bytes(rowBytes));
    std::uint32_t state = 12345;
    for (Bytes& row : rows) {
        for (unsigned char& byte : row) {
            // Unsigned arithmetic wraps, and the start value is fixed, so a form and size give the
            // same samples in every run. The byte's position times 3 is added below and cut to
            // eight bits, which makes a ramp with a little noise on it.
            state = state * 1103515245u + 12345u;
            // Runs of near values, so that the filters that predict from neighbours win some rows.
            byte = static_cast<unsigned char>((state >> 16) % 5 + (&byte - row.data()) * 3);
        }
        // Palette indices stay within the palette.
        if (hasPalette && form.bitDepth == 8) {
            // Smaller depths need no such limit: a 4-bit index cannot exceed 15, nor a 1-bit index
            // 1, and their palettes are that large.
            for (unsigned char& byte : row) byte %= kPaletteEntries;
        }
    }
    std::vector<png_bytep> pointers;
    // These point into the rows, which must therefore keep their size and place until the image is
    // written. png_write_image also makes the passes of an interlaced picture from the same full
    // rows.
    for (Bytes& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PngDecoder, EveryFormTheLibraryReadsGivesItsPixelsWhetherDecodedHereOrLeftToIt) {
    // The last column sets out what the decoder accepts: 8 or 16 bits a sample, not interlaced,
    // without a palette and without a clear colour. A form that breaks any one of these is
    // expected to be declined.
    const Form forms[] = {
        {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, {}, false, true},
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, {}, false, true},
        {"grey 8", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, {}, false, true},
        {"grey alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE, {}, false, true},
        {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_INTERLACE_NONE, {}, false, true},
        {"rgb 16", PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE, {}, false, true},
        {"grey 16", PNG_COLOR_TYPE_GRAY, 16, PNG_INTERLACE_NONE, {}, false, true},
        {"grey alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, PNG_INTERLACE_NONE, {}, false, true},
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE, {}, false, false},
        {"grey 2", PNG_COLOR_TYPE_GRAY, 2, PNG_INTERLACE_NONE, {}, false, false},
        {"grey 4", PNG_COLOR_TYPE_GRAY, 4, PNG_INTERLACE_NONE, {}, false, false},
        {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, {}, false, false},
        {"palette 4", PNG_COLOR_TYPE_PALETTE, 4, PNG_INTERLACE_NONE, {}, false, false},
        {"palette 1", PNG_COLOR_TYPE_PALETTE, 1, PNG_INTERLACE_NONE, {}, false, false},
        {"palette, one clear entry", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, {255, 0}, false, false},
        {"palette, partial alphas",
         PNG_COLOR_TYPE_PALETTE,
         8,
         PNG_INTERLACE_NONE,
         {10, 128, 255, 0},
         false,
         false},
        {"grey 8 with a clear value", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, {}, true, false},
        {"rgb 8 with a clear colour", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, {}, true, false},
        {"rgb 16 with a clear colour", PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE, {}, true, false},
        {"rgba 8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7, {}, false, false},
        {"palette 8 interlaced", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_ADAM7, {}, false, false},
    };
    for (const Form& form : forms) {
        // Besides the usual size, a picture one pixel wide has no left neighbour for the filters
        // to predict from, and 300 x 200 gives longer rows and more data.
        for (const auto& size : {std::pair<int, int>{kFormWidth, kFormHeight}, {1, 3}, {300, 200}}) {
            SCOPED_TRACE(std::string(form.name) + " " + std::to_string(size.first) + " x " +
                         std::to_string(size.second));
            const Bytes file = writePng(form, size.first, size.second);
            ASSERT_FALSE(file.empty());
            DecodedPixels fast;
            // Accepting too much fails as well as accepting too little, so this line must change
            // along with the table when the decoder learns a new form.
            EXPECT_EQ(PngDecoder::decode(file.data(), file.size(), fast), form.decodedHere);
            if (form.decodedHere) expectSamePixels(fast, libraryPixels(file));
            const engine::RefPtr<Image> image = Image::createHeld();
            // The same bytes go in through Image, which has to succeed for each form, including
            // those the decoder just declined.
            ASSERT_TRUE(image->initWithImageData(file.data(), file.size()));
            DecodedPixels engineOut{image->getWidth(),
                                    image->getHeight(),
                                    Bytes(image->getData(), image->getData() + image->getDataLen()),
                                    {}};
            expectSamePixels(engineOut, libraryPixels(file));
        }
    }
}

// Length and checksum are left out on purpose: fileOf works both out again, so data can be changed
// freely and the file still be well formed.
struct PngChunk {
    std::string type;
    Bytes data;
};

// PNG stores its numbers most significant byte first. Bytes are widened to unsigned before the
// shift, as 0x80 or more moved up by 24 would not fit a signed int.
std::uint32_t bigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

void appendBigEndian32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

constexpr std::size_t kSignatureBytes = 8;

std::vector<PngChunk> chunksOf(const Bytes& file) {
    std::vector<PngChunk> chunks;
    // A chunk is 4 bytes of length, 4 of type, the data and a 4-byte checksum, so 12 bytes besides
    // its data. IHDR has 13 data bytes: it starts at 8 and the next chunk at 8 + 12 + 13 = 33.
    // Lengths are taken at their word, which suits files fresh from writePng.
    for (std::size_t at = kSignatureBytes; at + 12 <= file.size();) {
        const std::uint32_t length = bigEndian32(file.data() + at);
        chunks.push_back({std::string(file.begin() + at + 4, file.begin() + at + 8),
                          Bytes(file.begin() + at + 8, file.begin() + at + 8 + length)});
        at += 12 + length;
    }
    return chunks;
}

Bytes fileOf(const std::vector<PngChunk>& chunks) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes out = signature;
    for (const PngChunk& chunk : chunks) {
        appendBigEndian32(out, static_cast<std::uint32_t>(chunk.data.size()));
        // The checksum covers type and data but not the length, so its start is noted after the
        // length is written.
        const std::size_t typeAt = out.size();
        out.insert(out.end(), chunk.type.begin(), chunk.type.end());
        out.insert(out.end(), chunk.data.begin(), chunk.data.end());
        appendBigEndian32(
            out, static_cast<std::uint32_t>(libdeflate_crc32(0, out.data() + typeAt, out.size() - typeAt)));
    }
    return out;
}

// The image data's rows (each with its filter byte) changed by `change`, compressed again into one chunk.
void changeRows(std::vector<PngChunk>& chunks, void (*change)(Bytes& rows)) {
    Bytes compressed;
    for (const PngChunk& chunk : chunks) {
        if (chunk.type == "IDAT") compressed.insert(compressed.end(), chunk.data.begin(), chunk.data.end());
    }
    // Fits just the 8-bit RGBA form at the default size: 67 * 4 + 1 = 269 bytes a row, times 41
    // rows, 11029 in all.
    constexpr std::size_t kRowsBytes = (kFormWidth * 4 + 1) * kFormHeight;
    Bytes rows(kRowsBytes);
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    // With no place given for the actual size, libdeflate succeeds only if the output fills the
    // buffer exactly, so this also confirms the row arithmetic above.
    ASSERT_EQ(libdeflate_zlib_decompress(decompressor, compressed.data(), compressed.size(), rows.data(),
                                         rows.size(), nullptr),
              LIBDEFLATE_SUCCESS);
    libdeflate_free_decompressor(decompressor);
    change(rows);
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    Bytes again(libdeflate_zlib_compress_bound(compressor, rows.size()));
    // The buffer was sized for the worst case; the call returns the bytes really used and the rest
    // is cut off.
    again.resize(libdeflate_zlib_compress(compressor, rows.data(), rows.size(), again.data(), again.size()));
    libdeflate_free_compressor(compressor);
    std::vector<PngChunk> changed;
    for (PngChunk& chunk : chunks) {
        if (chunk.type != "IDAT") changed.push_back(chunk);
        // The new data takes the place of the first IDAT. Any IDAT right after it finds one
        // already at the back and is dropped, since the whole stream is now in one chunk.
        if (chunk.type == "IDAT" && (changed.empty() || changed.back().type != "IDAT")) {
            changed.push_back({"IDAT", again});
        }
    }
    chunks = changed;
}

// The reference points into the vector and is good until a chunk is inserted. If the type is
// absent the front chunk comes back.
PngChunk& first(std::vector<PngChunk>& chunks, const std::string& type) {
    for (PngChunk& chunk : chunks) {
        if (chunk.type == type) return chunk;
    }
    return chunks.front();
}

constexpr std::size_t kFormRowBytes = kFormWidth * 4 + 1;

TEST(PngDecoder, AFileWithAnythingAmissIsLeftToTheLibraryWhichDecidesAsBefore) {
    const Form rgba{"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, {}, false, true};
    struct Damage {
        const char* name;
        void (*apply)(std::vector<PngChunk>& chunks);
        bool breakFirstChecksum;
    };
    const Damage damages[] = {
        {"a wrong image data checksum", [](std::vector<PngChunk>&) {}, true},
        {"a flipped bit in the compressed data",
         [](std::vector<PngChunk>& chunks) { first(chunks, "IDAT").data[20] ^= 0x10; }, false},
        {"a filter byte out of range",
         [](std::vector<PngChunk>& chunks) {
             // Rows start at multiples of 269, so 807 is the filter byte of the fourth row. PNG
             // defines filters 0 to 4, which makes 5 the first invalid one.
             changeRows(chunks, [](Bytes& rows) { rows[3 * kFormRowBytes] = 5; });
         },
         false},
        {"a row short",
         [](std::vector<PngChunk>& chunks) {
             // The shorter data is compressed afresh, so the stream and its checksums are sound
             // and the missing row is the sole thing wrong.
             changeRows(chunks, [](Bytes& rows) { rows.resize(rows.size() - kFormRowBytes); });
         },
         false},
        {"a row too many",
         [](std::vector<PngChunk>& chunks) {
             changeRows(chunks, [](Bytes& rows) { rows.resize(rows.size() + kFormRowBytes, 7); });
         },
         false},
        {"an unknown critical chunk before the end",
         [](std::vector<PngChunk>& chunks) {
             // The capital first letter of the type is what marks a chunk as critical. The
             // position before the last chunk keeps IEND at the end.
             chunks.insert(chunks.end() - 1, PngChunk{"QUUX", {1, 2}});
         },
         false},
        {"image data split by another chunk",
         [](std::vector<PngChunk>& chunks) {
             PngChunk& idat = first(chunks, "IDAT");
             // The tail must be copied before the chunk is cut to 10 bytes, and both done before
             // the inserts, which may move the chunks and leave the reference dangling. The result
             // runs IDAT, tEXt, IDAT, IEND, though PNG wants the IDAT chunks in a row.
             PngChunk tail{"IDAT", Bytes(idat.data.begin() + 10, idat.data.end())};
             idat.data.resize(10);
             chunks.insert(chunks.end() - 1, PngChunk{"tEXt", {'a', 0, 'b'}});
             chunks.insert(chunks.end() - 1, tail);
         },
         false},
        {"a palette in a picture without one",
         [](std::vector<PngChunk>& chunks) {
             // Placed directly after IHDR. Three bytes make one entry, and PNG allows such a
             // palette in a true-colour picture as a suggestion.
             chunks.insert(chunks.begin() + 1, PngChunk{"PLTE", {1, 2, 3}});
         },
         false},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        std::vector<PngChunk> chunks = chunksOf(writePng(rgba));
        // Damage is done before the file is assembled, so the checksums match the changed chunks.
        // A wrong checksum therefore has to be made afterwards, in the finished bytes.
        damage.apply(chunks);
        Bytes file = fileOf(chunks);
        if (damage.breakFirstChecksum) {
            const std::size_t idatAt =
                std::search(file.begin(), file.end(), "IDAT", "IDAT" + 4) - file.begin();
            // The length sits in the 4 bytes before the type, so type position + 4 + length is the
            // first byte of the checksum.
            file[idatAt + 4 + bigEndian32(file.data() + idatAt - 4)] ^= 0xff;
        }
        DecodedPixels fast;
        EXPECT_FALSE(PngDecoder::decode(file.data(), file.size(), fast));
        const DecodedPixels library = libraryPixels(file);
        const engine::RefPtr<Image> image = Image::createHeld();
        const bool decoded = image->initWithImageData(file.data(), file.size());
        // Damage need not mean failure: the library may still read the file, and Image must agree
        // with it either way.
        EXPECT_EQ(decoded, !library.rgba.empty());
        if (decoded) {
            expectSamePixels(DecodedPixels{image->getWidth(),
                                           image->getHeight(),
                                           Bytes(image->getData(), image->getData() + image->getDataLen()),
                                           {}},
                             library);
        }
    }
}

}  // namespace
