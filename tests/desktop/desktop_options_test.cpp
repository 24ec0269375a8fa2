/*
 * Runs number options through parseDesktopOptions at and beyond their limits, and checks both the
 * verdict and that a refusal names the option.
 */
#include "desktop/desktop_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DesktopOptionsTest, NumbersBeyondWhatTheProgramCanUseAreRefused) {
    // The values sit at edges: 8192 is the last height taken, 2147483648 is one past a 32-bit int,
    // and 4294967297 would wrap to 1 in 32 bits. The text with the embedded null is four
    // characters long; a reader stopping at the null would see a valid 40.
    const struct {
        std::vector<std::string> arguments;
        bool taken;
    } cases[] = {
        {{"--safe-top", "40"}, true},
        {{"--safe-top", "8192"}, true},
        {{"--safe-top", "8193"}, false},
        {{"--safe-top", "2147483648"}, false},
        {{"--safe-top", "99999999999999999999"}, false},
        {{"--safe-top", "-1"}, false},
        {{"--safe-top", std::string("40\0"
                                    "9",
                                    4)},
         false},
        {{"--size", "1080x1920"}, true},
        {{"--size", "4294967297x1920"}, false},
        {{"--banner-height", "9223372036854775808"}, false},
        {{"--seed", "99999999999999999999"}, false},
        {{"--pref", "trophy1_x=int:-2147483648"}, true},
        {{"--pref", "trophy1_x=int:2147483648"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        std::string error;
        const auto options = desktop::parseDesktopOptions(c.arguments, &error);
        EXPECT_EQ(options.has_value(), c.taken);
        if (!c.taken) {
            EXPECT_NE(error.find("bad value for " + c.arguments[0]), std::string::npos) << error;
        }
    }
}

}  // namespace
