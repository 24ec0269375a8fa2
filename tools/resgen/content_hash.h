#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace resgen {

/// A 64-bit FNV-1a digest of a sequence of byte strings, used to notice changed sources.
class ContentHash final {
public:
    /// Mixes in one piece; its length goes in too, so ("ab", "c") and ("a", "bc") differ.
    void add(std::string_view bytes);
    /// Mixes in a number as its eight bytes.
    void add(std::uint64_t number);
    /// The digest as sixteen lower-case hex digits.
    std::string hex() const;

private:
    void mix(const unsigned char* bytes, std::size_t count);

    static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t state_ = kOffsetBasis;
};

}  // namespace resgen
