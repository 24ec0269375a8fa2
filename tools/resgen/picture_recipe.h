#pragma once

#include <string>
#include <vector>

#include "tools/resgen/output_file.h"

namespace resgen {

class FontLibrary;
class JsonView;
class ParameterScope;
class PictureLibrary;

/// A drawing recipe ("*.pictures.json"): pictures drawn from shapes, each possibly in several variants.
class PictureRecipe final {
public:
    /// Draws every picture of the recipe as RGBA PNG; paths are relative to the recipe's folder.
    /// Throws BuildError naming the picture and the faulty value.
    static std::vector<OutputFile> build(const std::string& text, const PictureLibrary& library,
                                         FontLibrary& fonts);

    static constexpr int kMaxSide = 4096;

private:
    static OutputFile drawVariant(const JsonView& picture, const ParameterScope& scope,
                                  const PictureLibrary& library, const JsonView& root, FontLibrary& fonts);
};

}  // namespace resgen
