/*
 * Checks a JSON parser that limits nesting depth and reports three outcomes: parsed, too deep or
 * invalid. Small builders generate texts with an exact number of levels, so both sides of the
 * limit are tested. On failure the document must be left null and a reason given.
 */
#include "engine/io/bounded_json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::BoundedJson;
using Outcome = BoundedJson::Outcome;

// Two levels with no inner text give "[[]]".
std::string nested(std::size_t levels, const std::string& inner = "") {
    return std::string(levels, '[') + inner + std::string(levels, ']');
}

// Two levels give {"a":{"a":1}}. The innermost value is a number, which adds no level of its own.
std::string nestedObjects(std::size_t levels) {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += R"({"a":)";
    return text + "1" + std::string(levels, '}');
}

// Three siblings give "[[],[],[]]", which is only two levels deep however many there are. It shows
// that the limit counts open levels and not brackets in total.
std::string siblings(std::size_t count) {
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "[]" : ",[]";
    return text + "]";
}

TEST(BoundedJson, ParsesUpToTheDepthLimitAndRefusesBeyondIt) {
    struct Case {
        const char* what;
        std::string text;
        Outcome outcome;
    };
    const std::size_t limit = BoundedJson::kMaxDepth;
    // The text that is never closed would also be invalid, but it must be reported as too deep:
    // the limit is hit before the missing brackets matter.
    const Case cases[] = {
        {"a reply", R"({"data":{"apps":[{"app_id":1}]}})", Outcome::Parsed},
        {"a bare number", "7", Outcome::Parsed},
        {"arrays at the limit", nested(limit), Outcome::Parsed},
        {"arrays one deeper", nested(limit + 1), Outcome::TooDeep},
        {"objects at the limit", nestedObjects(limit), Outcome::Parsed},
        {"objects one deeper", nestedObjects(limit + 1), Outcome::TooDeep},
        {"200,000 levels", nested(200000), Outcome::TooDeep},
        {"200,000 levels never closed", std::string(200000, '['), Outcome::TooDeep},
        {"deep after a good member", R"({"data":1,"x":)" + nested(limit + 5) + "}", Outcome::TooDeep},
        {"many siblings at one level", siblings(100000), Outcome::Parsed},
        {"cut off", R"({"data":{"apps":[)", Outcome::Invalid},
        {"not UTF-8", "[\"\xff\"]", Outcome::Invalid},
        {"empty", "", Outcome::Invalid},
        {"trailing text", "[] x", Outcome::Invalid},
    };
    for (const Case& c : cases) {
        rapidjson::Document document;
        std::string why;
        // The length is passed along with the pointer, so the parser need not rely on a
        // terminating zero.
        EXPECT_EQ(BoundedJson::parse(document, c.text.data(), c.text.size(), why), c.outcome) << c.what;
        // The remaining checks describe failures only.
        if (c.outcome == Outcome::Parsed) continue;
        EXPECT_TRUE(document.IsNull()) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        if (c.outcome == Outcome::TooDeep) {
            EXPECT_NE(why.find("nested deeper than"), std::string::npos) << c.what;
        }
    }
}

TEST(BoundedJson, AParsedDocumentHoldsTheValues) {
    const std::string text = R"({"data":{"p_content":"<p>Hi</p>","n":[1,2,3]}})";
    rapidjson::Document document;
    std::string why;
    ASSERT_EQ(BoundedJson::parse(document, text.data(), text.size(), why), Outcome::Parsed) << why;
    EXPECT_STREQ(document["data"]["p_content"].GetString(), "<p>Hi</p>");
    EXPECT_EQ(document["data"]["n"].Size(), 3u);
    // The text nests three levels: the outer object, the one under "data", and the array. A limit
    // of 1 therefore refuses what the default limit accepted.
    EXPECT_EQ(BoundedJson::parse(document, text.data(), text.size(), why, 1), Outcome::TooDeep)
        << "a caller may ask for less";
}

}  // namespace
