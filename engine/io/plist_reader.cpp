/*
 * Turns the XML text of a property list into a tree of values. The file readers go through
 * readFile, which fetches the text and hands it to readString; that parses the XML, checks the
 * <plist> wrapper and lets a Converter walk the elements recursively. The Converter records its
 * first fault and unwinds, and readString logs that fault and returns null, so a half-built tree
 * does not reach the caller. The readers for a dict or an array add a check of the root's type on
 * top.
 */
#include "engine/io/plist_reader.h"

#include <charconv>
#include <cstring>
#include <pugixml.hpp>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/io/base64.h"
#include "engine/io/file_utils.h"

namespace engine {
namespace {

constexpr char kSubsystem[] = "PLIST";
// Deeper documents are refused rather than risk the stack on hostile input.
constexpr int kMaxDepth = 256;

void logFault(const std::string& name, const std::string& fault) {
    Log::warning(kSubsystem, "[" + name + "]: " + fault);
}

std::string trimmed(const char* text) {
    std::string s(text);
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t begin = 0;
    while (begin < s.size() && isBlank(s[begin])) ++begin;
    std::size_t end = s.size();
    while (end > begin && isBlank(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

// Accepts a number only when it fills the whole text: "12px" stops at 'p' and fails, and a value
// too large for the type fails through result.ec. from_chars takes no leading '+' and no blanks,
// so callers remove both first.
template <class Number>
bool parseWhole(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Turns an element tree into a value, stopping at the first fault.
class Converter final {
public:
    Value convert(const pugi::xml_node& node, int depth);
    const std::string& fault() const { return fault_; }

private:
    using Handler = Value (Converter::*)(const pugi::xml_node&, int);

    // Keeps the first fault, so an outer level cannot overwrite the message from the place where
    // the trouble began. The null it returns is a filler; callers test fault_, not the value.
    Value fail(std::string fault) {
        if (fault_.empty()) fault_ = std::move(fault);
        return Value();
    }
    Value dict(const pugi::xml_node& node, int depth);
    Value array(const pugi::xml_node& node, int depth);
    // Left untrimmed, unlike dates and numbers, because blanks belong to a string's value.
    Value string(const pugi::xml_node& node, int) { return Value(std::string(node.text().get())); }
    Value date(const pugi::xml_node& node, int) { return Value::date(trimmed(node.text().get())); }
    // The element name alone carries the value of a bool; content inside it is ignored.
    Value yes(const pugi::xml_node&, int) { return Value(true); }
    Value no(const pugi::xml_node&, int) { return Value(false); }
    Value integer(const pugi::xml_node& node, int);
    Value real(const pugi::xml_node& node, int);
    Value data(const pugi::xml_node& node, int);

    std::string fault_;
};

// Dispatches on the element name, which is case-sensitive. dict and array call back in here with
// depth + 1, which makes the conversion recursive. The root value has depth 0, so an element at
// depth 256 is still converted and one at 257 is refused, before its handler runs.
Value Converter::convert(const pugi::xml_node& node, int depth) {
    static const std::unordered_map<std::string, Handler> kHandlers = {
        {"dict", &Converter::dict},       {"array", &Converter::array}, {"string", &Converter::string},
        {"integer", &Converter::integer}, {"real", &Converter::real},   {"true", &Converter::yes},
        {"false", &Converter::no},        {"date", &Converter::date},   {"data", &Converter::data},
    };
    if (depth > kMaxDepth) return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    const auto handler = kHandlers.find(node.name());
    if (handler == kHandlers.end()) return fail(std::string("unknown element <") + node.name() + ">");
    return (this->*handler->second)(node, depth);
}

// Reads children as alternating keys and values; a null key means that a <key> must come next.
// After <key>a</key> a second <key> is passed to convert and fails as an unknown element, and a
// key left over at the end is a fault too. For a repeated key the later value replaces the earlier
// one.
Value Converter::dict(const pugi::xml_node& node, int depth) {
    ValueMap entries;
    const char* key = nullptr;
    for (const pugi::xml_node& child : node.children()) {
        // Stray text between elements is skipped here, not treated as a fault.
        if (child.type() != pugi::node_element) continue;
        if (key == nullptr) {
            if (std::strcmp(child.name(), "key") != 0)
                return fail(std::string("<") + child.name() + "> without a key");
            // Points into the parsed document's memory, so the document must outlive the
            // conversion; readString holds both in the same scope.
            key = child.text().get();
            continue;
        }
        Value item = convert(child, depth + 1);
        if (!fault_.empty()) return Value();
        entries[key] = std::move(item);
        key = nullptr;
    }
    if (key != nullptr) return fail(std::string("key \"") + key + "\" has no value");
    return Value(std::move(entries));
}

Value Converter::array(const pugi::xml_node& node, int depth) {
    ValueVector items;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        items.push_back(convert(child, depth + 1));
        // The filler null pushed for a failed item is dropped together with the whole list.
        if (!fault_.empty()) return Value();
    }
    return Value(std::move(items));
}

// "+42" becomes 42. "0x10" fails because parsing stops at 'x', and 9223372036854775808 fails
// because it is one past the 64-bit maximum.
Value Converter::integer(const pugi::xml_node& node, int) {
    std::string text = trimmed(node.text().get());
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    std::int64_t value = 0;
    return parseWhole(text, value) ? Value(value) : fail("bad integer \"" + text + "\"");
}

// Follows the same steps as integer, but also takes fractions and exponents: "1.5e3" gives 1500.
// The parsing does not depend on the locale's decimal separator.
Value Converter::real(const pugi::xml_node& node, int) {
    std::string text = trimmed(node.text().get());
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    double value = 0.0;
    return parseWhole(text, value) ? Value(value) : fail("bad real \"" + text + "\"");
}

Value Converter::data(const pugi::xml_node& node, int) {
    auto bytes = Base64::decode(node.text().get());
    return bytes ? Value::data(std::move(*bytes)) : fail("bad base64 in <data>");
}

// Gives the first element inside <plist>, passing over text before it; further elements are
// ignored. An empty node means that fault has been set. The returned node is a handle into the
// document and is valid only while that lives.
pugi::xml_node rootElement(const pugi::xml_document& document, std::string& fault) {
    const pugi::xml_node plist = document.document_element();
    if (std::strcmp(plist.name(), "plist") != 0) {
        fault = std::string("root element is <") + plist.name() + ">, not <plist>";
        return {};
    }
    const pugi::xml_node root =
        plist.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!root) fault = "<plist> holds no value";
    return root;
}

// Shared body of readMap and readArray: type is the kind required and get is the accessor matching
// it, so the two must agree. The result is copied out because root is local.
template <class Kind>
Kind rootOfKind(const std::string& name, Value::Type type, const Kind& (Value::*get)() const) {
    const Value root = PlistReader::readFile(name);
    // No log line here, since readFile has already reported why the value is null.
    if (root.isNull()) return Kind();
    if (root.getType() != type) {
        logFault(name, std::string("root is ") + Value::typeName(root.getType()) + ", not " +
                           Value::typeName(type));
        return Kind();
    }
    return (root.*get)();
}

}  // namespace

Value PlistReader::readString(const std::string& xml, const std::string& nameForLog) {
    pugi::xml_document document;
    // Keeps "<string> </string>" as a blank rather than empty.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), options);
    if (!parsed) {
        logFault(nameForLog, std::string("malformed XML at byte ") + std::to_string(parsed.offset) + ": " +
                                 parsed.description());
        return Value();
    }
    std::string fault;
    const pugi::xml_node root = rootElement(document, fault);
    if (!root) {
        logFault(nameForLog, fault);
        return Value();
    }
    Converter converter;
    Value value = converter.convert(root, 0);
    // The fault text decides between success and failure; the value returned by a failed
    // conversion carries no reason.
    if (!converter.fault().empty()) {
        logFault(nameForLog, converter.fault());
        return Value();
    }
    return value;
}

// Checks existence first so that a missing file gets its own message. A file that exists but
// cannot be read comes back as empty text and is reported by readString as malformed XML.
Value PlistReader::readFile(const std::string& name) {
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(name)) {
        logFault(name, "file not found");
        return Value();
    }
    return readString(files.getStringFromFile(name), name);
}

ValueMap PlistReader::readMap(const std::string& name) {
    return rootOfKind<ValueMap>(name, Value::Type::Map, &Value::asValueMap);
}

ValueVector PlistReader::readArray(const std::string& name) {
    return rootOfKind<ValueVector>(name, Value::Type::Vector, &Value::asValueVector);
}

}  // namespace engine
