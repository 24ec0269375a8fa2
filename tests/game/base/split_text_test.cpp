/*
 * Runs a table of texts through splitText and compares the pieces, then tries an empty separator.
 */
#include "game/base/split_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SplitTextTest, InnerEmptyPiecesStayAndATrailingOneGoes) {
    struct Case {
        std::string text;
        std::string separator;
        std::vector<std::string> pieces;
    };
    // A separator ends the piece before it but opens none at the end of the text, so "," gives one
    // empty piece and "a,b," gives two pieces, while the empty text gives none.
    const std::vector<Case> cases = {
        {"com.a.one,com.b.two", ",", {"com.a.one", "com.b.two"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b"}},
        {"alone", ",", {"alone"}},
        {"", ",", {}},
        {",", ",", {""}},
        {",a", ",", {"", "a"}},
        {"a::b::", "::", {"a", "b"}},
        {"aaa", "aa", {"", "a"}},  // occurrences do not overlap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" at \"" + c.separator + "\"");
        EXPECT_EQ(splitText(c.text, c.separator), c.pieces);
    }
}

TEST(SplitTextTest, AnEmptySeparatorGivesNoPieces) {
    EXPECT_TRUE(splitText("a,b", "").empty());
    EXPECT_TRUE(splitText("", "").empty());
}

}  // namespace
