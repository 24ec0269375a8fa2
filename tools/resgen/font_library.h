#pragma once

#include <cairo.h>

#include <filesystem>
#include <map>
#include <string>

namespace resgen {

/// TrueType fonts from one folder, opened with FreeType once each and handed to cairo.
class FontLibrary final {
public:
    explicit FontLibrary(std::filesystem::path folder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The cairo face of a font file in the folder (e.g. "DejaVuSans-Bold.ttf"); throws BuildError when
    /// missing.
    cairo_font_face_t* face(const std::string& fileName);
    /// Font options that do not depend on the machine: grey anti-aliasing, no hinting.
    static cairo_font_options_t* createFixedOptions();

    static constexpr const char* kDefaultFont = "DejaVuSans-Bold.ttf";

private:
    std::filesystem::path folder_;
    std::map<std::string, cairo_font_face_t*> faces_;
};

}  // namespace resgen
