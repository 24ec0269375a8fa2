/*
 * Turns the JSON text of a recipe into named PNG files held in memory. build() walks the pictures
 * and makes one parameter scope per variant, or one per picture when there are no variants, and
 * drawVariant() turns a picture and a scope into one output. There the scope's values are put into
 * the output name and the shapes, a painter draws them on a fresh surface, and the surface is
 * encoded. Nothing drawn is shared between variants: palette, parts and surface are set up anew
 * for each. Faults travel as BuildError and end the whole recipe.
 */
#include "tools/resgen/picture_recipe.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "tools/resgen/build_error.h"
#include "tools/resgen/cairo_handles.h"
#include "tools/resgen/json_document.h"
#include "tools/resgen/json_view.h"
#include "tools/resgen/parameter_scope.h"
#include "tools/resgen/picture_library.h"
#include "tools/resgen/picture_painter.h"
#include "tools/resgen/png_codec.h"

namespace resgen {
namespace {

// The drawing's colours, straight, with every pixel fully transparent: what a blend into the picture fades
// into instead of black.
PngCodec::Rgba clearKeepingColour(cairo_surface_t* surface) {
    // The surface must hold 4 bytes a pixel with alpha in the top byte and colours premultiplied,
    // which is cairo's ARGB32 layout.
    PngCodec::Rgba picture;
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    // The first factor is widened to size_t, so the product is not computed in int.
    picture.pixels.resize(4 * static_cast<std::size_t>(picture.width) * picture.height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* out = picture.pixels.data();
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x, out += 4) {
            std::uint32_t argb = 0;
            // Cairo stores a pixel as one 32-bit number in the machine's own byte order. Copying
            // it whole and shifting gives the same channels on any machine. Rows start stride
            // bytes apart, which may be more than 4 * width.
            std::memcpy(&argb, data + y * stride + 4 * x, 4);
            const std::uint32_t alpha = argb >> 24;
            for (int channel = 0; channel < 3; ++channel) {
                const std::uint32_t premultiplied = (argb >> (16 - 8 * channel)) & 0xFF;
                // Undoes the premultiplying, with alpha / 2 added to round to nearest: a stored 64
                // at alpha 128 gives (64 * 255 + 64) / 128 = 128. The limit of 255 catches a
                // channel larger than its alpha. Where alpha is 0 no colour is left to recover,
                // and the test also avoids dividing by zero.
                out[channel] = static_cast<unsigned char>(
                    alpha == 0 ? 0 : std::min<std::uint32_t>(255, (premultiplied * 255 + alpha / 2) / alpha));
            }
            out[3] = 0;
        }
    }
    return picture;
}

// Reads a width or height and reports a bad one at its own place in the JSON. The upper limit also
// bounds memory: 4096 x 4096 pixels of 4 bytes are 67,108,864 bytes.
int side(const JsonView& value) {
    const int length = value.asInt();
    if (length < 1 || length > PictureRecipe::kMaxSide) {
        value.fail("a side is 1 to " + std::to_string(PictureRecipe::kMaxSide) + " pixels");
    }
    return length;
}

}  // namespace

std::vector<OutputFile> PictureRecipe::build(const std::string& text, const PictureLibrary& library,
                                             FontLibrary& fonts) {
    const rapidjson::Document document = JsonDocument::parse(text);
    const JsonView root(document, "");
    root.requireKeys({"palette", "parts", "pictures", "note"});
    const JsonView pictures = root.at("pictures");
    std::vector<OutputFile> outputs;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const JsonView picture = pictures.element(i);
        picture.requireKeys(
            {"output", "size", "background", "transparent", "params", "variants", "shapes", "note"});
        // Stays empty when the picture has no params.
        ParameterScope defaults;
        if (auto params = picture.find("params")) defaults.load(*params);
        const auto variants = picture.find("variants");
        if (!variants) {
            outputs.push_back(drawVariant(picture, defaults, library, root, fonts));
            continue;
        }
        // An empty list is a fault, since it would otherwise make no file and give no sign of it.
        if (variants->size() == 0) variants->fail("no variants");
        for (std::size_t v = 0; v < variants->size(); ++v) {
            // A fresh copy for each variant, so a value set by one variant does not carry over
            // into the next.
            ParameterScope scope = defaults;
            scope.load(variants->element(v));
            outputs.push_back(drawVariant(picture, scope, library, root, fonts));
        }
    }
    return outputs;
}

OutputFile PictureRecipe::drawVariant(const JsonView& picture, const ParameterScope& scope,
                                      const PictureLibrary& library, const JsonView& root,
                                      FontLibrary& fonts) {
    std::string output;
    try {
        // The name goes through the scope as well, which lets variants of one picture get
        // different file names. A fault in it is raised again at the "output" value, so the
        // message points there.
        output = scope.expand(picture.string("output"));
    } catch (const BuildError& error) {
        picture.at("output").fail(error.what());
    }
    // At least five characters, so ".png" alone is refused and "a.png" passes. The length test
    // must come first, because size() - 4 would wrap around on a shorter name.
    if (output.size() < 5 || output.compare(output.size() - 4, 4, ".png") != 0) {
        picture.at("output").fail("a picture's name ends in \".png\"");
    }
    // Local colours and parts come on top of the shared ones.
    ColorPalette palette = library.palette();
    // Palette and parts are copies, so what the recipe loads into them does not reach the shared
    // library or other recipes.
    PartTable parts = library.parts();
    if (auto colors = root.find("palette")) palette.load(*colors);
    if (auto local = root.find("parts")) parts.load(*local);

    const JsonView size = picture.at("size");
    if (size.size() != 2) size.fail("expected [width, height]");
    const SurfaceHandle surface = createImageSurface(side(size.element(0)), side(size.element(1)));
    const ContextHandle context = createContext(surface);
    cairo_t* cr = context.get();
    try {
        if (auto background = picture.find("background")) {
            const Rgba c = palette.resolve(*background);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
            cairo_paint(cr);
        }
        // This document owns the memory of the filled-in shapes, so it has to live until paint()
        // returns. The cast assigns only the value part and leaves the document's allocator, from
        // which the new values come, in place.
        rapidjson::Document shapes;
        static_cast<rapidjson::Value&>(shapes) = scope.apply(picture.at("shapes"), shapes.GetAllocator());
        PicturePainter painter(cr, palette, parts, fonts);
        painter.paint(JsonView(shapes, picture.path() + ".shapes"), scope);
    } catch (const BuildError& error) {
        throw BuildError(output + ": " + error.what());
    }
    // A cairo context keeps its first error and ignores later drawing, so one check after all the
    // shapes is enough.
    const cairo_status_t status = cairo_status(cr);
    if (status != CAIRO_STATUS_SUCCESS) throw BuildError(output + ": " + cairo_status_to_string(status));
    // Cairo wants a flush before the pixels are read directly, as clearKeepingColour() does.
    cairo_surface_flush(surface.get());
    if (picture.boolean("transparent", false)) {
        return {output, PngCodec::encodeRgba(clearKeepingColour(surface.get()))};
    }
    return {output, PngCodec::encode(surface.get())};
}

}  // namespace resgen
