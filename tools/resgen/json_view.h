#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <vector>

namespace resgen {

/// Read access to one JSON value that knows where it sits ("shapes[2].fill"), so faults can say so.
class JsonView final {
public:
    JsonView(const rapidjson::Value& value, std::string path) : value_(&value), path_(std::move(path)) {}

    /// The value itself.
    const rapidjson::Value& raw() const { return *value_; }
    /// Where it sits, as "pictures[0].shapes[2].fill"; empty for the document.
    const std::string& path() const { return path_; }

    /// Whether the value is an object.
    bool isObject() const { return value_->IsObject(); }
    /// Whether the value is an array.
    bool isArray() const { return value_->IsArray(); }
    /// Whether the value is a string.
    bool isString() const { return value_->IsString(); }
    /// Whether the value is a number.
    bool isNumber() const { return value_->IsNumber(); }
    /// Whether the value is an object with that member.
    bool has(const char* key) const;

    /// The member; throws BuildError when absent.
    JsonView at(const char* key) const;
    /// The member, or nothing when absent.
    std::optional<JsonView> find(const char* key) const;
    /// The element of an array; throws BuildError when out of range.
    JsonView element(std::size_t index) const;
    /// Elements of an array (throws when not an array).
    std::size_t size() const;
    /// Member names of an object in file order (throws when not an object).
    std::vector<std::string> keys() const;

    /// The number; throws BuildError when it is none.
    double asNumber() const;
    /// The whole number; throws BuildError when it is none or has a fraction.
    int asInt() const;
    /// The boolean; throws BuildError when it is none.
    bool asBool() const;
    /// The string; throws BuildError when it is none.
    std::string asString() const;
    /// A fixed-length array of numbers, e.g. a point [x, y].
    std::vector<double> asNumbers(std::size_t count) const;

    /// A member that must be a number.
    double number(const char* key) const { return at(key).asNumber(); }
    /// A number member, or the fallback when absent.
    double number(const char* key, double fallback) const;
    /// A whole-number member, or the fallback when absent.
    int integer(const char* key, int fallback) const;
    /// A boolean member, or the fallback when absent.
    bool boolean(const char* key, bool fallback) const;
    /// A member that must be a string.
    std::string string(const char* key) const { return at(key).asString(); }
    /// A string member, or the fallback when absent.
    std::string string(const char* key, const std::string& fallback) const;

    /// Throws BuildError with this value's path.
    [[noreturn]] void fail(const std::string& message) const;
    /// Throws unless every member name is one of the allowed ones, so a misspelt key is caught.
    void requireKeys(const std::vector<std::string>& allowed) const;

private:
    void requireObject() const;

    const rapidjson::Value* value_;
    std::string path_;
};

}  // namespace resgen
