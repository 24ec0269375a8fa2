#pragma once

#include <rapidjson/document.h>

#include <list>
#include <string>

#include "tools/resgen/color_palette.h"
#include "tools/resgen/part_table.h"

namespace resgen {

/// The palette and parts every drawing recipe can use, gathered from the "*.library.json" sources.
class PictureLibrary final {
public:
    PictureLibrary() = default;
    PictureLibrary(const PictureLibrary&) = delete;
    PictureLibrary& operator=(const PictureLibrary&) = delete;

    /// Adds one library source: {"palette": {name: colour}, "parts": {name: shapes}}. Throws BuildError.
    void add(const std::string& text);
    const ColorPalette& palette() const { return palette_; }
    const PartTable& parts() const { return parts_; }

private:
    std::list<rapidjson::Document> documents_;
    ColorPalette palette_;
    PartTable parts_;
};

}  // namespace resgen
