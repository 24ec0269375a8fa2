/*
 * Converts between bytes and base64 text by packing three bytes, or four characters of six bits,
 * into one integer and shifting the parts out. Both directions rest on the same alphabet string;
 * decoding inverts it into a lookup table built on first use. Decoding is strict about characters
 * and padding but accepts a tail with no padding at all.
 */
#include "engine/io/base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kInvalid = -1;
constexpr int kBitsPerChar = 6;
constexpr int kCharsPerGroup = 4;

const std::array<int, 256>& decodeTable() {
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t{};
        t.fill(kInvalid);
        // The cast keeps the index in 0 to 255 where char is signed.
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
        return t;
    }();
    return table;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::string Base64::encode(const std::vector<unsigned char>& bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * kCharsPerGroup);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Missing bytes of the last group count as zero. The single byte 0x4D gives sextets 19 and
        // 16, written as "TQ==".
        const unsigned group =
            (bytes[i] << 16) | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::optional<std::vector<unsigned char>> Base64::decode(const std::string& text) {
    std::vector<unsigned char> bytes;
    unsigned group = 0;
    int chars = 0;
    int padding = 0;
    for (const char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int sextet = decodeTable()[static_cast<unsigned char>(c)];
        // Once padding has been seen, any further character except white space or '=' makes the
        // text invalid.
        if (sextet == kInvalid || padding > 0) return std::nullopt;
        group = (group << kBitsPerChar) | static_cast<unsigned>(sextet);
        if (++chars == kCharsPerGroup) {
            bytes.push_back(static_cast<unsigned char>(group >> 16));
            bytes.push_back(static_cast<unsigned char>(group >> 8));
            bytes.push_back(static_cast<unsigned char>(group));
            group = 0;
            chars = 0;
        }
    }
    // A tail of 2 or 3 characters holds 1 or 2 bytes; padding, when present, must complete the group.
    if (chars == 1 || padding > 2 || (padding > 0 && chars + padding != kCharsPerGroup)) return std::nullopt;
    // Two characters carry 12 bits, of which the low 4 are dropped: "TQ" gives 19 * 64 + 16 =
    // 1232, and 1232 >> 4 is 77, or 0x4D.
    if (chars == 2) bytes.push_back(static_cast<unsigned char>(group >> 4));
    if (chars == 3) {
        // Three characters carry 18 bits: the top 16 are the two bytes and the low 2 are dropped.
        bytes.push_back(static_cast<unsigned char>(group >> 10));
        bytes.push_back(static_cast<unsigned char>(group >> 2));
    }
    return bytes;
}

}  // namespace engine
