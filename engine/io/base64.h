#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Standard base64 (RFC 4648 alphabet, '=' padding) for the data entries of property lists.
class Base64 final {
public:
    Base64() = delete;

    /// Encodes bytes as one line of text.
    static std::string encode(const std::vector<unsigned char>& bytes);
    /// Decodes text, ignoring white space; null when a character or the padding is wrong.
    static std::optional<std::vector<unsigned char>> decode(const std::string& text);
};

}  // namespace engine
