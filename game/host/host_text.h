#pragma once

#include <string>

/// Reads the numbers the host answers as text.
class HostText final {
public:
    HostText() = delete;

    /// The text's leading decimal integer as the C library reads one (leading white space, an optional
    /// sign, digits), 0 when there are no digits; values beyond int are held at its limits.
    static int leadingInteger(const std::string& text);
};
