#include "tools/resgen/font_library.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "tools/resgen/build_error.h"

namespace resgen {
namespace {

// cairo may hold a face in its caches after we let go, so the FreeType face is closed when cairo frees it.
const cairo_user_data_key_t kFtFaceKey{};

void closeFtFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

/// One FreeType library for the whole process: cairo's caches may use its faces until the very end.
FT_Library sharedFreeType() {
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) throw BuildError("FreeType does not start");
        return created;
    }();
    return library;
}

}  // namespace

FontLibrary::FontLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

FontLibrary::~FontLibrary() {
    for (auto& entry : faces_) cairo_font_face_destroy(entry.second);
}

cairo_font_face_t* FontLibrary::face(const std::string& fileName) {
    auto found = faces_.find(fileName);
    if (found != faces_.end()) return found->second;
    const std::filesystem::path path = folder_ / fileName;
    FT_Face ftFace = nullptr;
    if (FT_New_Face(sharedFreeType(), path.c_str(), 0, &ftFace) != 0) {
        throw BuildError("cannot open the font " + path.string());
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    if (cairo_font_face_set_user_data(face, &kFtFaceKey, ftFace, closeFtFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        FT_Done_Face(ftFace);
        throw BuildError("cannot use the font " + path.string());
    }
    faces_[fileName] = face;
    return face;
}

cairo_font_options_t* FontLibrary::createFixedOptions() {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    return options;
}

}  // namespace resgen
