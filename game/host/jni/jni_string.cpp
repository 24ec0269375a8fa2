/*
 * Converts text both ways by going through whole code points. Towards Java, UTF-8 bytes are
 * decoded one code point at a time and written as UTF-16 units; the way back joins surrogate pairs
 * and encodes the result as UTF-8. Malformed input is replaced and never reported as an error, so
 * callers cannot tell it from a genuine U+FFFD.
 */
#include "game/host/jni/jni_string.h"

#include <vector>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800, kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kFirstSupplementary = 0x10000;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// A UTF-8 lead byte: the bits that mark it, the bits of the value it holds, how many bytes follow and the
// lowest value its length may hold (shorter forms are malformed).
struct Lead {
    unsigned char mask;
    unsigned char marker;
    int following;
    char32_t lowest;
};

// Rows for two-, three- and four-byte forms. A stray continuation byte or a byte from 0xF8 up
// matches no row and becomes the replacement.
constexpr Lead kLeads[] = {
    {0xE0, 0xC0, 1, 0x80},
    {0xF0, 0xE0, 2, 0x800},
    {0xF8, 0xF0, 3, kFirstSupplementary},
};

// The code point starting at `at`, moving `at` past it; malformed input yields the replacement and moves on
// past the bytes read so far.
char32_t decodeUtf8(const std::string& text, std::size_t& at) {
    const auto first = static_cast<unsigned char>(text[at++]);
    if (first < 0x80) return first;
    for (const Lead& lead : kLeads) {
        if ((first & lead.mask) != lead.marker) continue;
        // Keeps the lead's value bits; each following byte adds six. For E2 82 AC the value goes
        // 0x2, 0x82, 0x20AC.
        char32_t value = first & static_cast<unsigned char>(~lead.mask);
        for (int i = 0; i < lead.following; ++i) {
            // The offending byte is not consumed, so it is decoded afresh as the start of the next
            // code point.
            if (at >= text.size() || !isContinuation(static_cast<unsigned char>(text[at])))
                return kReplacement;
            value = (value << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
        }
        const bool surrogate = value >= kFirstSurrogate && value <= kLastSurrogate;
        // Catches overlong forms, such as C0 80, whose value 0 is below 0x80, and values that are
        // not valid characters.
        return value < lead.lowest || value > kLastCodePoint || surrogate ? kReplacement : value;
    }
    return kReplacement;
}

// Expects a code point already checked by the caller; surrogates or values above 0x10FFFF would be
// encoded as they are.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < kFirstSupplementary) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::u16string JniString::utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // Enough for the whole result, as no sequence gives more UTF-16 units than it has bytes.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = decodeUtf8(text, at);
        if (c < kFirstSupplementary) {
            out += static_cast<char16_t>(c);
        } else {
            // Splits the 20-bit offset into two halves of ten bits. U+1F600 has offset 0xF600,
            // giving 0xD83D and 0xDE00.
            const char32_t offset = c - kFirstSupplementary;
            out += static_cast<char16_t>(kFirstSurrogate + (offset >> 10));
            out += static_cast<char16_t>(kFirstLowSurrogate + (offset & 0x3FF));
        }
    }
    return out;
}

std::string JniString::utf16ToUtf8(const std::u16string& text) {
    std::string out;
    // Only a starting size, since one unit can need three bytes.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char32_t unit = text[at];
        const bool high = unit >= kFirstSurrogate && unit < kFirstLowSurrogate;
        const bool low = unit >= kFirstLowSurrogate && unit <= kLastSurrogate;
        if (high && at + 1 < text.size() && text[at + 1] >= kFirstLowSurrogate &&
            text[at + 1] <= kLastSurrogate) {
            // Steps over the low half so the loop does not meet it again as unpaired.
            const char32_t next = text[++at];
            appendUtf8(out,
                       kFirstSupplementary + ((unit - kFirstSurrogate) << 10) + (next - kFirstLowSurrogate));
        } else {
            appendUtf8(out, high || low ? kReplacement : unit);
        }
    }
    return out;
}

jstring JniString::toJava(JNIEnv* env, const std::string& text) {
    // An empty vector's data() may be null, so an empty text passes this array with length 0.
    static constexpr jchar kNoChars[] = {0};
    const std::u16string units = utf8ToUtf16(text);
    const std::vector<jchar> chars(units.begin(), units.end());
    jstring result =
        env->NewString(chars.empty() ? kNoChars : chars.data(), static_cast<jsize>(chars.size()));
    // Clears the pending OutOfMemoryError, leaving the null result as the caller's only sign of
    // failure.
    if (result == nullptr) env->ExceptionClear();
    return result;
}

std::string JniString::toUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) return "";
    // The length counts UTF-16 units, not characters, which is also what the region copy expects.
    std::vector<jchar> chars(static_cast<std::size_t>(env->GetStringLength(text)));
    if (!chars.empty()) env->GetStringRegion(text, 0, static_cast<jsize>(chars.size()), chars.data());
    return utf16ToUtf8(std::u16string(chars.begin(), chars.end()));
}
