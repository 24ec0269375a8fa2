#pragma once

#include <string>
#include <vector>

#include "tools/resgen/output_file.h"

namespace resgen {

/// The language table ("*.language.json"): the game's languages and its texts in each, written out as one
/// property list a language ("language_" + part + ".xml": a root array of {"id", "info"} dictionaries).
class LanguageTable final {
public:
    /// The language files, relative to the table's folder; throws BuildError on a missing translation.
    static std::vector<OutputFile> build(const std::string& text);
};

}  // namespace resgen
