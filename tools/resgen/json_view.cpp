/*
 * Wraps RapidJSON values in checked accessors. Each step down, by at, find or element, returns a
 * new view with a longer path, and each failed check ends in fail, which puts that path before the
 * message. A view holds only a pointer to its value, so the document must outlive it and stay
 * unmodified while views are in use.
 */
#include "tools/resgen/json_view.h"

#include <algorithm>
#include <cmath>

#include "tools/resgen/build_error.h"

namespace resgen {
namespace {

std::string memberPath(const std::string& path, const char* key) {
    // Members of the document itself get no leading dot: "shapes", then "shapes[2]" from element,
    // then "shapes[2].fill".
    return path.empty() ? std::string(key) : path + "." + key;
}

}  // namespace

void JsonView::fail(const std::string& message) const {
    throw BuildError((path_.empty() ? std::string("top level") : path_) + ": " + message);
}

void JsonView::requireObject() const {
    if (!value_->IsObject()) fail("expected an object");
}

bool JsonView::has(const char* key) const {
    // Unlike find, this answers false for a value that is not an object instead of throwing.
    return value_->IsObject() && value_->HasMember(key);
}

JsonView JsonView::at(const char* key) const {
    // RapidJSON requires an object for a member lookup, so the type is checked first.
    requireObject();
    auto member = value_->FindMember(key);
    if (member == value_->MemberEnd()) fail(std::string("missing \"") + key + "\"");
    return JsonView(member->value, memberPath(path_, key));
}

std::optional<JsonView> JsonView::find(const char* key) const {
    requireObject();
    auto member = value_->FindMember(key);
    if (member == value_->MemberEnd()) return std::nullopt;
    return JsonView(member->value, memberPath(path_, key));
}

JsonView JsonView::element(std::size_t index) const {
    // Calling size also rejects a value that is not an array before it is indexed.
    if (index >= size()) fail("no element " + std::to_string(index));
    return JsonView((*value_)[static_cast<rapidjson::SizeType>(index)],
                    path_ + "[" + std::to_string(index) + "]");
}

std::size_t JsonView::size() const {
    if (!value_->IsArray()) fail("expected an array");
    return value_->Size();
}

std::vector<std::string> JsonView::keys() const {
    requireObject();
    std::vector<std::string> names;
    for (auto it = value_->MemberBegin(); it != value_->MemberEnd(); ++it)
        names.emplace_back(it->name.GetString());
    return names;
}

double JsonView::asNumber() const {
    if (!value_->IsNumber()) fail("expected a number");
    return value_->GetDouble();
}

int JsonView::asInt() const {
    const double value = asNumber();
    // Accepts 3.0 but not 3.5. The limit of 1e9 keeps the cast below within the range of a 32-bit
    // int.
    if (value != std::floor(value) || std::fabs(value) > 1e9) fail("expected a whole number");
    return static_cast<int>(value);
}

bool JsonView::asBool() const {
    if (!value_->IsBool()) fail("expected true or false");
    return value_->GetBool();
}

std::string JsonView::asString() const {
    if (!value_->IsString()) fail("expected a string");
    // Passing the length keeps any zero bytes inside the string.
    return std::string(value_->GetString(), value_->GetStringLength());
}

std::vector<double> JsonView::asNumbers(std::size_t count) const {
    // A wrong length is reported at the array's path, a wrong element at its own, such as "at[1]".
    if (!value_->IsArray() || value_->Size() != count) fail("expected " + std::to_string(count) + " numbers");
    std::vector<double> numbers;
    for (std::size_t i = 0; i < count; ++i) numbers.push_back(element(i).asNumber());
    return numbers;
}

double JsonView::number(const char* key, double fallback) const {
    auto member = find(key);
    // The fallback covers only an absent key; a member of the wrong type, null included, still
    // throws. The integer, boolean and string forms below work the same way.
    return member ? member->asNumber() : fallback;
}

int JsonView::integer(const char* key, int fallback) const {
    auto member = find(key);
    return member ? member->asInt() : fallback;
}

bool JsonView::boolean(const char* key, bool fallback) const {
    auto member = find(key);
    return member ? member->asBool() : fallback;
}

std::string JsonView::string(const char* key, const std::string& fallback) const {
    auto member = find(key);
    return member ? member->asString() : fallback;
}

void JsonView::requireKeys(const std::vector<std::string>& allowed) const {
    // Since keys insists on an object, this also rejects any other kind of value.
    for (const std::string& name : keys()) {
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            fail("unknown key \"" + name + "\"");
        }
    }
}

}  // namespace resgen
