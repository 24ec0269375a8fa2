/*
 * Builds an XML property list as one string and can save it through FileUtils. writeValue picks
 * the element for a value's type and calls writeArray or writeDict for containers, which call it
 * again for their items one level deeper. They all append to the same output string, and depth
 * does nothing but set the number of leading tabs. The header and footer go around the finished
 * root value.
 */
#include "engine/io/plist_writer.h"

#include "engine/base/log.h"
#include "engine/io/base64.h"
#include "engine/io/file_utils.h"
#include "engine/io/value.h"

namespace engine {
namespace {

constexpr char kHeader[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr char kFooter[] = "</plist>\n";

// Replaces the characters that would be taken as markup: "a<b & c" becomes "a&lt;b &amp; c". Other
// bytes pass unchanged, so UTF-8 text stays intact.
std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\r':
                out += "&#13;";
                break;  // a raw one would read back as a line feed
            default:
                out += c;
        }
    }
    return out;
}

// Declared ahead because the container writers below and writeValue call each other.
void writeValue(const Value& value, int depth, std::string& out);

void writeLine(int depth, const std::string& text, std::string& out) {
    out.append(static_cast<std::size_t>(depth), '\t');
    out += text;
    out += '\n';
}

// Keeps both tags and the text on one line, as a break or indent inside a <string> would become
// part of its value. Just the text is escaped, so tag must be a plain element name.
std::string element(const char* tag, const std::string& text) {
    return std::string("<") + tag + ">" + escaped(text) + "</" + tag + ">";
}

void writeArray(const ValueVector& items, int depth, std::string& out) {
    if (items.empty()) return writeLine(depth, "<array/>", out);
    writeLine(depth, "<array>", out);
    for (const Value& item : items) writeValue(item, depth + 1, out);
    writeLine(depth, "</array>", out);
}

// A key and its value are siblings at the same depth, the pairing that the reader's dict expects.
// Entries follow the map's own iteration order, so identical output for equal values rests on that
// order.
void writeDict(const ValueMap& entries, int depth, std::string& out) {
    if (entries.empty()) return writeLine(depth, "<dict/>", out);
    writeLine(depth, "<dict>", out);
    for (const auto& [key, item] : entries) {
        writeLine(depth + 1, element("key", key), out);
        writeValue(item, depth + 1, out);
    }
    writeLine(depth, "</dict>", out);
}

// There is no default case: a type without a case here would write nothing, and inside a dict that
// would leave a key without its value.
void writeValue(const Value& value, int depth, std::string& out) {
    switch (value.getType()) {
        case Value::Type::Null:
            // Writing an element even for null keeps dict keys paired and array positions
            // unchanged. It reads back as an empty string, not as null.
            return writeLine(depth, "<string></string>", out);
        case Value::Type::Bool:
            return writeLine(depth, value.asBool() ? "<true/>" : "<false/>", out);
        case Value::Type::Integer:
            return writeLine(depth, element("integer", value.asString()), out);
        case Value::Type::Double:
            return writeLine(depth, element("real", value.asString()), out);
        case Value::Type::String:
            return writeLine(depth, element("string", value.asString()), out);
        case Value::Type::Date:
            return writeLine(depth, element("date", value.asString()), out);
        case Value::Type::Data:
            return writeLine(depth, element("data", Base64::encode(value.asData())), out);
        case Value::Type::Vector:
            return writeArray(value.asValueVector(), depth, out);
        case Value::Type::Map:
            return writeDict(value.asValueMap(), depth, out);
    }
}

}  // namespace

std::string PlistWriter::toXml(const Value& root) {
    std::string out = kHeader;
    writeValue(root, 0, out);
    out += kFooter;
    return out;
}

// The whole document is built in memory before the file is touched.
bool PlistWriter::writeFile(const Value& root, const std::string& path) {
    if (FileUtils::getInstance().writeStringToFile(toXml(root), path)) return true;
    Log::warning("PLIST", "[" + path + "]: cannot write the file");
    return false;
}

}  // namespace engine
