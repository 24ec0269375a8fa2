/*
 * Keeps named JSON values in a document of its own and puts them into recipes in two ways: apply
 * swaps a whole "$name" string for a copy of the value, whatever its type, while expand pastes
 * values as text into "{name}" places. Values are copied with the allocator of the document that
 * receives them, both on loading and on use.
 */
#include "tools/resgen/parameter_scope.h"

#include <cmath>
#include <cstdio>

#include "tools/resgen/build_error.h"
#include "tools/resgen/json_view.h"

namespace resgen {

// A rapidjson document has no usable copy constructor, so the copy starts as the empty object of
// the member's initializer and is filled by the assignment.
ParameterScope::ParameterScope(const ParameterScope& other) {
    *this = other;
}

ParameterScope& ParameterScope::operator=(const ParameterScope& other) {
    // CopyFrom does not accept the value itself as its source, hence the check.
    if (this != &other) values_.CopyFrom(other.values_, values_.GetAllocator());
    return *this;
}

void ParameterScope::load(const JsonView& values) {
    auto& allocator = values_.GetAllocator();
    for (const std::string& name : values.keys()) {
        rapidjson::Value copy(values.at(name.c_str()).raw(), allocator);
        // AddMember does not look for an existing name, and FindMember returns the first match, so
        // simply adding would leave the old value in force.
        auto existing = values_.FindMember(name.c_str());
        if (existing != values_.MemberEnd()) {
            // Assignment in rapidjson moves the value and leaves copy null; no second deep copy is
            // made.
            existing->value = copy;
        } else {
            values_.AddMember(rapidjson::Value(name.c_str(), allocator), copy, allocator);
        }
    }
}

rapidjson::Value ParameterScope::apply(const JsonView& source,
                                       rapidjson::Document::AllocatorType& allocator) const {
    const rapidjson::Value& raw = source.raw();
    if (raw.IsString() && raw.GetStringLength() > 1 && raw.GetString()[0] == '$') {
        const std::string name = raw.GetString() + 1;
        // The first "$" is already cut off, so "$$x" comes out as the plain string "$x".
        if (name[0] == '$') return rapidjson::Value(name.c_str(), allocator);
        auto found = values_.FindMember(name.c_str());
        if (found == values_.MemberEnd()) source.fail("no parameter named \"" + name + "\"");
        // The value is not resolved again: a parameter that holds "$other" yields that very
        // string.
        return rapidjson::Value(found->value, allocator);
    }
    if (raw.IsArray()) {
        rapidjson::Value copy(rapidjson::kArrayType);
        for (std::size_t i = 0; i < source.size(); ++i)
            copy.PushBack(apply(source.element(i), allocator), allocator);
        return copy;
    }
    if (raw.IsObject()) {
        rapidjson::Value copy(rapidjson::kObjectType);
        for (const std::string& name : source.keys()) {
            copy.AddMember(rapidjson::Value(name.c_str(), allocator),
                           apply(source.at(name.c_str()), allocator), allocator);
        }
        return copy;
    }
    return rapidjson::Value(raw, allocator);
}

std::string ParameterScope::text(const rapidjson::Value& value) {
    if (value.IsString()) return value.GetString();
    if (value.IsNumber()) {
        const double number = value.GetDouble();
        // Whole numbers are written without a fraction, so 3 and 3.0 both give "3", while 0.25
        // gives "0.25". Other numbers keep six significant digits.
        if (number == std::floor(number)) return std::to_string(static_cast<long long>(number));
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", number);
        return buffer;
    }
    throw BuildError("a parameter used in a name must be a string or a number");
}

std::string ParameterScope::expand(const std::string& pattern) const {
    // With n = 3, "star_{n}.csb" is built from "star_", "3" and ".csb". The inserted text is not
    // searched for further braces, and a "}" without an opening brace before it stays as it is.
    std::string result;
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const std::size_t open = pattern.find('{', pos);
        if (open == std::string::npos) {
            result += pattern.substr(pos);
            break;
        }
        const std::size_t close = pattern.find('}', open);
        if (close == std::string::npos) throw BuildError("unclosed \"{\" in \"" + pattern + "\"");
        result += pattern.substr(pos, open - pos);
        const std::string name = pattern.substr(open + 1, close - open - 1);
        auto found = values_.FindMember(name.c_str());
        if (found == values_.MemberEnd()) {
            throw BuildError("no parameter named \"" + name + "\" for \"" + pattern + "\"");
        }
        result += text(found->value);
        pos = close + 1;
    }
    return result;
}

}  // namespace resgen
