/*
 * Checks, with a table of inputs and expected values, that a decimal integer is read from the
 * start of a text.
 */
#include "game/host/host_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(HostTextTest, ReadsTheLeadingIntegerAsTheCLibraryDoesWithoutOverflow) {
    // Text without a number at its start gives 0, and values beyond int stop at its limits:
    // 2147483648 gives 2147483647.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"50", 50},
        {"0", 0},
        {"", 0},
        {"abc", 0},
        {"  42px", 42},
        {"\t\n7", 7},
        {"+13", 13},
        {"-20", -20},
        {"- 5", 0},
        {"12.9", 12},
        {"0x1A", 0},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(HostText::leadingInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
