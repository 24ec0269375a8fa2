/*
 * Feeds JSON text through RapidJSON's event reader into a document, with a filter in between that
 * counts nesting. The filter forwards each event and refuses the one that opens a level beyond the
 * limit, which makes the reader stop. The parse then tells that refusal apart from a real syntax
 * or encoding error.
 */
#include "engine/io/bounded_json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstdint>

namespace engine {
namespace {

// Iterative parsing keeps the open levels on the reader's own heap stack instead of the call
// stack.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

// Hands every event on to the document, and stops the reader at the first level too deep.
class DepthLimit {
public:
    DepthLimit(rapidjson::Document& document, std::size_t maxDepth)
        : document_(document), maxDepth_(maxDepth) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool value) { return document_.Bool(value); }
    bool Int(int value) { return document_.Int(value); }
    bool Uint(unsigned value) { return document_.Uint(value); }
    bool Int64(std::int64_t value) { return document_.Int64(value); }
    bool Uint64(std::uint64_t value) { return document_.Uint64(value); }
    bool Double(double value) { return document_.Double(value); }
    // RapidJSON calls this only when numbers are parsed as strings, a flag kParseFlags doesn't
    // set.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.Key(text, length, copy);
    }
    // The depth check comes first, so a refused level never reaches the document.
    bool StartObject() { return enter() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return enter() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return document_.EndArray(elements);
    }

    bool tooDeep() const { return tooDeep_; }

private:
    // With a limit of 2, "[[1]]" passes, while the third bracket of "[[[" raises the depth to 3
    // and returns false.
    bool enter() {
        if (++depth_ <= maxDepth_) return true;
        tooDeep_ = true;
        return false;
    }

    rapidjson::Document& document_;
    std::size_t maxDepth_;
    std::size_t depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

BoundedJson::Outcome BoundedJson::parse(rapidjson::Document& document, const char* text, std::size_t length,
                                        std::string& why, std::size_t maxDepth) {
    rapidjson::ParseResult result;
    bool tooDeep = false;
    // Populate takes over the built value only when this returns true; otherwise the document
    // keeps the null set before the call.
    auto generate = [&](rapidjson::Document& target) {
        DepthLimit limit(target, maxDepth);
        // Reading is bounded by the length, so the text needs no terminating zero.
        rapidjson::MemoryStream bytes(text, length);
        rapidjson::Reader reader;
        result = reader.Parse<kParseFlags>(bytes, limit);
        tooDeep = limit.tooDeep();
        return !result.IsError();
    };
    document.SetNull();
    document.Populate(generate);
    // Must be tested before the general error: a refused event also leaves an error in the result,
    // and would otherwise be reported as Invalid.
    if (tooDeep) {
        document.SetNull();
        why = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return Outcome::TooDeep;
    }
    if (result.IsError()) {
        document.SetNull();
        why = std::string(rapidjson::GetParseError_En(result.Code())) + " at byte " +
              std::to_string(result.Offset());
        return Outcome::Invalid;
    }
    return Outcome::Parsed;
}

}  // namespace engine
