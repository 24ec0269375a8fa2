/*
 * Parses a number in one pass without throwing, clamping as it goes so that no length of digits
 * can overflow.
 */
#include "game/host/host_text.h"

#include <cctype>
#include <limits>

int HostText::leadingInteger(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    // Only one sign is taken: "+-5" stops at the minus and gives 0.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // Accumulated as a negative number, which reaches the int's lowest value without overflow.
    constexpr long long kLowest = std::numeric_limits<int>::min();
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 - (text[at] - '0');
        // One below the lowest int marks "too big" and stays so: further digits only push it
        // lower, and it is reset here each time.
        if (value < kLowest) value = kLowest - 1;
    }
    if (negative) return value < kLowest ? std::numeric_limits<int>::min() : static_cast<int>(value);
    if (value < -static_cast<long long>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(-value);
}
