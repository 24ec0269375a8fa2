/*
 * Reads a font description line by line into page names, glyphs and kerning pairs, then checks the
 * result as a whole. Each line is split into a tag and its attributes, and the tag decides which
 * numbers are read; unknown tags are ignored. The first unreadable line ends the parse with an
 * invalid font, and so does any failed check at the end. Only a font that passes everything has
 * valid_ set, so callers test isValid before using the lookups.
 */
#include "engine/scene/bitmap_font.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/base/log.h"

namespace engine {
namespace {
// More pages than this is no font the game would ship; it keeps a bad count from reserving memory.
constexpr int kMaxPages = 64;
// Kept as a float because ids are compared before they are cast to int. 1114111 is below 2^24, so
// a float holds it exactly.
constexpr float kMaxCodePoint = 0x10FFFF;

using Attributes = std::map<std::string, std::string>;

// Splits `tag key=value key="quoted value" ...` into its tag and its pairs.
std::string splitLine(const std::string& line, Attributes& attributes) {
    std::size_t at = 0;
    auto skipSpaces = [&] {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    };
    skipSpaces();
    const std::size_t tagStart = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
    const std::string tag = line.substr(tagStart, at - tagStart);
    // Each turn starts on a character that is not a space and moves past at least one, so the loop
    // ends. `a=1 b="x y"` stores 1 and `x y`; a word without '=' is stored with an empty value,
    // and a repeated key keeps its last value.
    for (skipSpaces(); at < line.size(); skipSpaces()) {
        const std::size_t keyStart = at;
        while (at < line.size() && line[at] != '=' && line[at] != ' ' && line[at] != '\t') ++at;
        const std::string key = line.substr(keyStart, at - keyStart);
        std::string value;
        if (at < line.size() && line[at] == '=') {
            ++at;
            if (at < line.size() && line[at] == '"') {
                const std::size_t close = line.find('"', at + 1);
                // A quote that is never closed takes the rest of the line as its value.
                const std::size_t end = close == std::string::npos ? line.size() : close;
                value = line.substr(at + 1, end - at - 1);
                at = close == std::string::npos ? line.size() : close + 1;
            } else {
                const std::size_t valueStart = at;
                while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
                value = line.substr(valueStart, at - valueStart);
            }
        }
        attributes[key] = value;
    }
    return tag;
}

// The number under the key; false when the key is there but holds no finite number. A missing key reads 0.
bool readNumber(const Attributes& attributes, const std::string& key, float& out) {
    const auto found = attributes.find(key);
    if (found == attributes.end()) {
        out = 0;
        return true;
    }
    const char* text = found->second.c_str();
    char* end = nullptr;
    out = std::strtof(text, &end);
    // Text with no number leaves end at the start, and `12px` leaves it at the p; both fail.
    // strtof also accepts `inf` and `nan`, which isfinite turns away.
    return end != text && *end == '\0' && std::isfinite(out);
}

}  // namespace

BitmapFont BitmapFont::parse(const std::string& text, const std::string& nameForLog) {
    BitmapFont font;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    bool readable = true;
    while (readable && std::getline(lines, line)) readable = font.readLine(line, ++lineNumber, nameForLog);
    auto fault = [&](const std::string& why) {
        Log::warning("LABEL [" + nameForLog + "]", why);
        return BitmapFont();
    };
    // readLine has already logged the reason, so no second warning is added.
    if (!readable) return BitmapFont();
    if (font.lineHeight_ <= 0) return fault("no line height in the font description");
    if (font.pageFiles_.empty()) return fault("no page picture in the font description");
    for (const std::string& page : font.pageFiles_) {
        // A slot made by the page count or by a gap in the ids stays empty until its page line
        // fills it: a count of 2 with only page 0 named stops here at slot 1.
        if (page.empty()) return fault("a page picture is not named");
    }
    if (font.glyphs_.empty()) return fault("no character in the font description");
    // Checked only after all lines are read, because a char line may come before the page line it
    // relies on.
    for (const auto& entry : font.glyphs_) {
        if (entry.second.page >= static_cast<int>(font.pageFiles_.size())) {
            return fault("character " + std::to_string(entry.first) + " is on a page that is not named");
        }
    }
    font.valid_ = true;
    return font;
}

// Returning false stops the whole parse; true also covers lines that add nothing to the font.
bool BitmapFont::readLine(const std::string& line, int lineNumber, const std::string& nameForLog) {
    Attributes attributes;
    const std::string tag = splitLine(line, attributes);
    auto number = [&](const char* key, float& out) {
        if (readNumber(attributes, key, out)) return true;
        Log::warning("LABEL [" + nameForLog + "]",
                     "line " + std::to_string(lineNumber) + ": \"" + key + "\" is not a number");
        return false;
    };
    if (tag == "common") {
        float pages = 0;
        if (!number("lineHeight", lineHeight_) || !number("base", base_) || !number("pages", pages))
            return false;
        // The count only presizes the list. One out of range is ignored, since page lines grow the
        // list themselves.
        if (pages >= 1 && pages <= kMaxPages) pageFiles_.resize(static_cast<std::size_t>(pages));
    } else if (tag == "page") {
        float id = 0;
        if (!number("id", id)) return false;
        // The range is tested on the float, before the cast: a negative value has no defined
        // result as an unsigned index.
        if (!(id >= 0 && id < kMaxPages)) {
            Log::warning("LABEL [" + nameForLog + "]",
                         "line " + std::to_string(lineNumber) + ": bad page id");
            return false;
        }
        const auto index = static_cast<std::size_t>(id);
        // Page lines may come in any order; page 2 first makes three slots.
        if (index >= pageFiles_.size()) pageFiles_.resize(index + 1);
        pageFiles_[index] = attributes["file"];
    } else if (tag == "char") {
        float id = 0, x = 0, y = 0, width = 0, height = 0, page = 0;
        BitmapGlyph glyph;
        if (!number("id", id) || !number("x", x) || !number("y", y) || !number("width", width) ||
            !number("height", height) || !number("xoffset", glyph.xOffset) ||
            !number("yoffset", glyph.yOffset) || !number("xadvance", glyph.xAdvance) ||
            !number("page", page)) {
            return false;
        }
        if (!(id >= 0 && id <= kMaxCodePoint && page >= 0 && page < kMaxPages)) {
            Log::warning("LABEL [" + nameForLog + "]",
                         "line " + std::to_string(lineNumber) + ": bad char id or page");
            return false;
        }
        glyph.rect = Rect(x, y, width, height);
        glyph.page = static_cast<int>(page);
        // A repeated id replaces the earlier glyph.
        glyphs_[static_cast<int>(id)] = glyph;
    } else if (tag == "kerning") {
        float first = 0, second = 0, amount = 0;
        if (!number("first", first) || !number("second", second) || !number("amount", amount)) return false;
        // A pair outside Unicode can never be drawn; it is skipped.
        if (!(first >= 0 && first <= kMaxCodePoint && second >= 0 && second <= kMaxCodePoint)) return true;
        kernings_[{static_cast<int>(first), static_cast<int>(second)}] = amount;
    }
    return true;
}

// The pointer leads into this font's own map, so it must not be used after the font is gone.
const BitmapGlyph* BitmapFont::findGlyph(int codePoint) const {
    const auto found = glyphs_.find(codePoint);
    return found == glyphs_.end() ? nullptr : &found->second;
}

// The pair is ordered: kerning for (A, V) says nothing about (V, A).
float BitmapFont::getKerning(int first, int second) const {
    const auto found = kernings_.find({first, second});
    return found == kernings_.end() ? 0 : found->second;
}

}  // namespace engine
