#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

namespace engine {

/// Parses JSON from outside the game without recursion and with a cap on nesting, so that a reply of
/// nested brackets can neither overflow the stack nor build a tree deeper than any reader expects.
class BoundedJson final {
public:
    /// Deepest nesting of arrays and objects accepted; the game's replies need three or four levels.
    static constexpr std::size_t kMaxDepth = 32;

    enum class Outcome { Parsed, Invalid, TooDeep };

    /// Parses UTF-8 JSON into `document`; on Invalid (not JSON, not UTF-8) or TooDeep (nested deeper than
    /// `maxDepth`) the document is null and `why` says what was wrong.
    static Outcome parse(rapidjson::Document& document, const char* text, std::size_t length,
                         std::string& why, std::size_t maxDepth = kMaxDepth);
};

}  // namespace engine
