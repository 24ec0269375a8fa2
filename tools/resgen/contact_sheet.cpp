/*
 * Collects the PNG files below a folder, sorts their relative paths and lays them out row by row
 * in fixed cells. Each cell gets a checkerboard, the picture scaled to fit over it, then its name
 * and its size in pixels. One cairo context is shared by the drawing helpers, so the font set
 * before the loop serves every label, and helpers that move or scale the context restore it
 * afterwards.
 */
#include "tools/resgen/contact_sheet.h"

#include <algorithm>
#include <vector>

#include "tools/resgen/build_error.h"
#include "tools/resgen/cairo_handles.h"
#include "tools/resgen/file_io.h"
#include "tools/resgen/font_library.h"
#include "tools/resgen/png_codec.h"

namespace resgen {
namespace {

constexpr int kChecker = 10;  // pixels
constexpr double kLabelSize = 11;
constexpr double kMaxUpscale = 4;
constexpr const char* kLabelFont = "DejaVuSans.ttf";

void drawChecker(cairo_t* cr, int x, int y) {
    for (int row = 0; row < ContactSheet::kPictureBox / kChecker; ++row) {
        for (int column = 0; column < ContactSheet::kPictureBox / kChecker; ++column) {
            // Neighbouring squares differ in the parity of row plus column, so the two greys
            // alternate both ways.
            const double shade = (row + column) % 2 == 0 ? 0.80 : 0.92;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, x + column * kChecker, y + row * kChecker, kChecker, kChecker);
            cairo_fill(cr);
        }
    }
}

void drawPicture(cairo_t* cr, cairo_surface_t* picture, int x, int y) {
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    // The tighter side decides the scale, and small pictures grow at most fourfold. A 320 x 160
    // picture gets 0.5 and fills 160 x 80; a 16 x 16 one gets 4 and fills 64 x 64.
    const double scale = std::min({kMaxUpscale, static_cast<double>(ContactSheet::kPictureBox) / w,
                                   static_cast<double>(ContactSheet::kPictureBox) / h});
    cairo_save(cr);
    // Half the space left over goes before the picture on each axis, 48 pixels for a 64-pixel
    // side. Translating before scaling keeps this offset in sheet pixels.
    cairo_translate(cr, x + (ContactSheet::kPictureBox - w * scale) / 2,
                    y + (ContactSheet::kPictureBox - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void drawLabel(cairo_t* cr, const std::string& text, int x, int y) {
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text.c_str(), &ink);
    // Only labels wider than the cell less 6 pixels shrink: an advance of 348 gives 174 / 348 =
    // 0.5. The lower bound of 1 keeps an empty text from dividing by zero.
    const double scale = std::min(1.0, (ContactSheet::kCellWidth - 6) / std::max(1.0, ink.x_advance));
    cairo_save(cr);
    // The start point is set before scaling, so it is in sheet pixels and the text shrinks around
    // its baseline start.
    cairo_move_to(cr, x + (ContactSheet::kCellWidth - ink.x_advance * scale) / 2, y);
    cairo_scale(cr, scale, scale);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

}  // namespace

std::string ContactSheet::render(const std::filesystem::path& root, FontLibrary& fonts) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            names.push_back(std::filesystem::relative(entry.path(), root).generic_string());
        }
    }
    if (names.empty()) throw BuildError("no pictures below " + root.string());
    // Directory iteration has no fixed order; sorting keeps the layout the same from run to run.
    std::sort(names.begin(), names.end());
    // Rounds up so that a part-filled last row still gets its space: 17 names give (17 + 7) / 8 =
    // 3 rows.
    const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
    const SurfaceHandle sheet = createImageSurface(kColumns * kCellWidth, rows * kCellHeight);
    const ContextHandle context = createContext(sheet);
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_font_face(cr, fonts.face(kLabelFont));
    cairo_set_font_size(cr, kLabelSize);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int x = static_cast<int>(i % kColumns) * kCellWidth;
        const int y = static_cast<int>(i / kColumns) * kCellHeight;
        const int boxX = x + (kCellWidth - kPictureBox) / 2;
        drawChecker(cr, boxX, y + 6);
        const SurfaceHandle picture(PngCodec::decode(FileIo::read(root / names[i])));
        // A picture that decodes to null keeps its cell, with a bare checkerboard and the size "0
        // x 0".
        if (picture) drawPicture(cr, picture.get(), boxX, y + 6);
        const int w = picture ? cairo_image_surface_get_width(picture.get()) : 0;
        const int h = picture ? cairo_image_surface_get_height(picture.get()) : 0;
        drawLabel(cr, names[i], x, y + kPictureBox + 20);
        drawLabel(cr, std::to_string(w) + " x " + std::to_string(h), x, y + kPictureBox + 33);
    }
    // Finishes pending drawing before the encoder gets the surface.
    cairo_surface_flush(sheet.get());
    return PngCodec::encode(sheet.get());
}

}  // namespace resgen
