#pragma once

#include <string>
#include <vector>

#include "tools/resgen/output_file.h"

namespace resgen {

class JsonView;
class ParameterScope;

/// A node-file generator ("*.nodes.json"): node files written from one template each, in several variants,
/// with repeated children and tracks, so that a family of similar animations comes from one recipe.
class NodeSetRecipe final {
public:
    /// Expands every file of the recipe into node-file text; paths are relative to the recipe's folder.
    /// The texts are not checked here. Throws BuildError naming the file and the faulty value.
    static std::vector<OutputFile> build(const std::string& text);

    /// Most copies one "repeat" may make.
    static constexpr int kMaxRepeat = 1000;

private:
    static OutputFile expandVariant(const JsonView& file, const ParameterScope& scope);
};

}  // namespace resgen
