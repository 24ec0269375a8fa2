#pragma once

#include <rapidjson/document.h>

#include <map>
#include <string>

namespace resgen {

class JsonView;

/// Named values of a picture variant or a part's "with": a string "$name" in a recipe stands for the value,
/// and "{name}" in an output name for its text.
class ParameterScope final {
public:
    ParameterScope() = default;
    ParameterScope(const ParameterScope& other);
    ParameterScope& operator=(const ParameterScope& other);

    /// Adds (or replaces) the members of a {"name": value, ...} object.
    void load(const JsonView& values);
    /// A deep copy of the source with every "$name" string replaced; "$$" starts a literal "$".
    /// Throws BuildError naming the path of an unknown parameter.
    rapidjson::Value apply(const JsonView& source, rapidjson::Document::AllocatorType& allocator) const;
    /// The template with every "{name}" replaced by the parameter's text; throws on an unknown name.
    std::string expand(const std::string& pattern) const;

private:
    static std::string text(const rapidjson::Value& value);

    rapidjson::Document values_{rapidjson::kObjectType};
};

}  // namespace resgen
