/*
 * Checks Base64 in both directions with known pairs, a round trip and malformed text. Decoding
 * yields an optional, so refused input is distinct from an empty result.
 */
#include "engine/io/base64.h"

#include <gtest/gtest.h>

namespace {

using engine::Base64;

std::vector<unsigned char> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::encode(bytesOf(plain)), encoded);
        EXPECT_EQ(Base64::decode(encoded), bytesOf(plain));
    }
    // Covers each possible byte once, including zero and values above 127, which plain text
    // samples would miss.
    const std::vector<unsigned char> all = [] {
        std::vector<unsigned char> v;
        for (int i = 0; i < 256; ++i) v.push_back(static_cast<unsigned char>(i));
        return v;
    }();
    EXPECT_EQ(Base64::decode(Base64::encode(all)), all);
}

TEST(Base64Test, AcceptsLineBreaksAndUnpaddedTailsButRefusesBadText) {
    EXPECT_EQ(Base64::decode("Zm9v\n\tYmFy\n"), bytesOf("foobar"));
    EXPECT_EQ(Base64::decode("Zm8"), bytesOf("fo"));
    // In order: a character outside the alphabet, a lone character with only 6 of the 8 bits a
    // byte needs, too little padding, too much, data after padding, and padding without data.
    const char* bad[] = {"Zm9v!", "Z", "Zg=", "Zg===", "Zg==Zg==", "===="};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64::decode(text).has_value());
    }
}

}  // namespace
