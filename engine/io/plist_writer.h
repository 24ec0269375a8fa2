#pragma once

#include <string>

namespace engine {

class Value;

/// Writes values as XML property lists, tab-indented, the same bytes for the same value.
class PlistWriter final {
public:
    PlistWriter() = delete;

    /// The whole document for a value. Null has no property-list form and is written as an empty string.
    static std::string toXml(const Value& root);
    /// Writes the document to a path (relative paths under the writable folder); false, with a log line, on
    /// failure.
    static bool writeFile(const Value& root, const std::string& path);
};

}  // namespace engine
