#pragma once

#include <cairo.h>

#include <string>

namespace resgen {

/// Path data in the SVG manner: M/m, L/l, H/h, V/v, C/c, S/s, Q/q, T/t and Z/z, numbers separated by
/// spaces or commas, a command repeated by giving more numbers.
class SvgPath final {
public:
    /// Adds the path to cairo's current path; throws BuildError on a bad command or a missing number.
    static void trace(cairo_t* cr, const std::string& data);
};

}  // namespace resgen
