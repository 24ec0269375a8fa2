#pragma once

#include <map>
#include <optional>
#include <string>

namespace resgen {

class JsonView;

/// A colour with alpha, 0-1 a channel, as cairo takes it.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

/// Named colours shared by drawing recipes; a colour is written "#rgb", "#rrggbb", "#rrggbbaa" or "@name".
class ColorPalette final {
public:
    /// Adds the colours of a {"name": "#rrggbb" or "@other", ...} object; later names may use earlier ones.
    void load(const JsonView& colors);
    /// A colour written in a recipe; "none" is fully transparent. Throws BuildError with the value's path.
    Rgba resolve(const JsonView& value) const;
    /// A colour from its text, or nothing when the text is no colour this palette knows.
    std::optional<Rgba> parse(const std::string& text) const;

private:
    static std::optional<Rgba> parseHex(const std::string& digits);

    std::map<std::string, Rgba> colors_;
};

}  // namespace resgen
