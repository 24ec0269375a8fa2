/*
 * Folds bytes one at a time into a running 64-bit state, so the order of the add calls matters.
 */
#include "tools/resgen/content_hash.h"

#include <cstdio>

namespace resgen {

void ContentHash::mix(const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        state_ ^= bytes[i];
        state_ *= kPrime;
    }
}

void ContentHash::add(std::uint64_t number) {
    unsigned char bytes[8];
    // Shifting out the low byte first makes the digest independent of the machine's byte order.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(number >> (8 * i));
    mix(bytes, sizeof bytes);
}

void ContentHash::add(std::string_view bytes) {
    add(static_cast<std::uint64_t>(bytes.size()));
    mix(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string ContentHash::hex() const {
    // Sixteen zero-padded digits and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(state_));
    return text;
}

}  // namespace resgen
