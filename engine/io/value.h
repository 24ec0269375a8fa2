#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;
using ValueData = std::vector<unsigned char>;

/// A tree value as property lists hold it: null, bool, integer, real, string, date, data, array or map.
class Value final {
public:
    enum class Type { Null, Bool, Integer, Double, String, Date, Data, Vector, Map };

    Value() = default;
    Value(bool value);
    Value(int value);
    Value(std::int64_t value);
    Value(float value);
    Value(double value);
    Value(const char* value);
    Value(std::string value);
    Value(ValueVector value);
    Value(ValueMap value);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    /// A date, kept as its ISO 8601 text ("2024-05-01T10:00:00Z").
    static Value date(std::string isoText);
    /// Raw bytes.
    static Value data(ValueData bytes);

    /// The kind of value held.
    Type getType() const { return type_; }
    /// Whether nothing is held.
    bool isNull() const { return type_ == Type::Null; }
    /// Kind tests.
    bool isBool() const { return type_ == Type::Bool; }
    bool isInteger() const { return type_ == Type::Integer; }
    bool isDouble() const { return type_ == Type::Double; }
    /// Whether an integer or a real is held.
    bool isNumber() const { return isInteger() || isDouble(); }
    bool isString() const { return type_ == Type::String; }
    bool isDate() const { return type_ == Type::Date; }
    bool isData() const { return type_ == Type::Data; }
    bool isValueVector() const { return type_ == Type::Vector; }
    bool isValueMap() const { return type_ == Type::Map; }

    /// Truth of a bool, non-zero of a number, "true"/"false" or a leading number of a string; else the
    /// default.
    bool asBool(bool defaultValue = false) const;
    /// Integer of a number (reals truncated, clamped to the int range) or of a string's leading number.
    int asInt(int defaultValue = 0) const;
    /// As asInt, in 64 bits.
    std::int64_t asInt64(std::int64_t defaultValue = 0) const;
    /// Real of a number or of a string's leading number; else the default.
    float asFloat(float defaultValue = 0.0f) const;
    /// As asFloat, in double precision.
    double asDouble(double defaultValue = 0.0) const;
    /// Text of a string or a date, decimal text of a number, "true"/"false" of a bool; else the default.
    std::string asString(const std::string& defaultValue = std::string()) const;
    /// The bytes of a data value; empty for any other kind.
    const ValueData& asData() const;
    /// The array held; empty for any other kind.
    const ValueVector& asValueVector() const;
    /// The map held; empty for any other kind.
    const ValueMap& asValueMap() const;

    /// Same kind and same content (reals compared exactly).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    /// Name of a kind for log lines ("integer", "map"...).
    static const char* typeName(Type type);

private:
    void copyFrom(const Value& other);
    void moveFrom(Value& other) noexcept;
    void clear() noexcept;

    Type type_ = Type::Null;
    bool bool_ = false;
    std::int64_t integer_ = 0;
    double double_ = 0.0;
    std::string text_;
    ValueData data_;
    // Boxed because the containers hold Value itself.
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

}  // namespace engine
