#pragma once

#include <rapidjson/document.h>

#include <string>

namespace resgen {

/// A parsed JSON source; a syntax fault names the line and column.
class JsonDocument final {
public:
    /// Parses the text (comments and trailing commas allowed); throws BuildError on a syntax fault.
    static rapidjson::Document parse(const std::string& text);
    /// The 1-based line and column of a byte offset, as "line 3, column 14".
    static std::string describeOffset(const std::string& text, std::size_t offset);
};

}  // namespace resgen
