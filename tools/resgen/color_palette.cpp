/*
 * Turns colour text into channel values from 0 to 1. Both loading and resolving go through parse,
 * which tells the written forms apart and returns nothing for text it cannot use; resolve turns
 * that into an error carrying the JSON path. Names work only once load has stored them.
 */
#include "tools/resgen/color_palette.h"

#include <cctype>

#include "tools/resgen/json_view.h"

namespace resgen {
namespace {

constexpr double kChannelMax = 255.0;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<Rgba> ColorPalette::parseHex(const std::string& digits) {
    std::string expanded;
    if (digits.size() == 3 || digits.size() == 4) {
        // Short forms double each digit: "f80" becomes "ff8800", giving 1, 136/255 (about 0.533)
        // and 0.
        for (char c : digits) expanded += std::string(2, c);
    } else if (digits.size() == 6 || digits.size() == 8) {
        expanded = digits;
    } else {
        return std::nullopt;
    }
    // Alpha starts at 1 because three- and six-digit colours fill only the first three channels.
    double channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < expanded.size() / 2; ++i) {
        const int high = hexDigit(expanded[2 * i]);
        const int low = hexDigit(expanded[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = (high * 16 + low) / kChannelMax;
    }
    return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Rgba> ColorPalette::parse(const std::string& text) const {
    if (text == "none") return Rgba{0, 0, 0, 0};
    if (text.size() > 1 && text[0] == '#') return parseHex(text.substr(1));
    if (text.size() > 1 && text[0] == '@') {
        auto found = colors_.find(text.substr(1));
        if (found != colors_.end()) return found->second;
    }
    return std::nullopt;
}

Rgba ColorPalette::resolve(const JsonView& value) const {
    const std::string text = value.asString();
    auto color = parse(text);
    if (!color) {
        value.fail(text.size() > 1 && text[0] == '@'
                       ? "no colour named \"" + text.substr(1) + "\" in the palette"
                       : "\"" + text + "\" is not a colour");
    }
    // There is a colour here, since fail does not return.
    return *color;
}

void ColorPalette::load(const JsonView& colors) {
    // Each colour is stored before the next is resolved, which lets "@name" refer to an entry
    // higher up.
    for (const std::string& name : colors.keys()) colors_[name] = resolve(colors.at(name.c_str()));
}

}  // namespace resgen
