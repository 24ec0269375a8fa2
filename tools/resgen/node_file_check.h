#pragma once

#include <string>
#include <vector>

namespace resgen {

/// Checks a node-file source with the engine's node-file parser before it is copied to its ".csb" name.
class NodeFileCheck final {
public:
    /// Throws BuildError listing the parser's faults; otherwise gives the pictures and particle files the
    /// file names, so the builder can say when one is missing.
    static std::vector<std::string> check(const std::string& text);
};

}  // namespace resgen
