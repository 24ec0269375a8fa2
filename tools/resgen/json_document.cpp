/*
 * Parses JSON text with RapidJSON and turns the byte offset of a syntax error into a position a
 * person can find.
 */
#include "tools/resgen/json_document.h"

#include <rapidjson/error/en.h>

#include "tools/resgen/build_error.h"

namespace resgen {

rapidjson::Document JsonDocument::parse(const std::string& text) {
    constexpr unsigned kFlags = rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag;
    rapidjson::Document document;
    document.Parse<kFlags>(text.data(), text.size());
    if (document.HasParseError()) {
        throw BuildError(describeOffset(text, document.GetErrorOffset()) + ": " +
                         rapidjson::GetParseError_En(document.GetParseError()));
    }
    return document;
}

std::string JsonDocument::describeOffset(const std::string& text, std::size_t offset) {
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace resgen
