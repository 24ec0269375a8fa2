/*
 * Stores, converts and compares tree values. A type tag says which field carries the content;
 * constructors and factories set the two together, and copies and moves share helpers that carry
 * the fields over. The readers switch on the tag, or test the box of an array or map, and fall
 * back to a default or a shared empty container when the kind does not fit. Strings read as
 * numbers pass through the helpers at the top, which take the number at the front and ignore what
 * follows it.
 */
#include "engine/io/value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace engine {
namespace {

constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63, the first real past the int64 range

// Handed out by reference when a value is of another kind, so the object must outlive the call; a
// static does. The two functions below work the same way.
const ValueData& emptyData() {
    static const ValueData empty;
    return empty;
}

const ValueVector& emptyVector() {
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The start of the number at the front of a text: blanks and a '+' skipped; null when no digit begins it.
const char* numberStart(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    // std::from_chars accepts no leading plus, so it is stepped over here.
    if (p != end && *p == '+') ++p;
    const char* digits = (p != end && *p == '-') ? p + 1 : p;
    if (digits != end && *digits == '.') ++digits;
    // from_chars would also read "inf" and "nan"; asking for a digit after the optional minus and
    // point keeps such words out. "-.5" passes, "-x" does not.
    if (digits == end || !isDigit(*digits)) return nullptr;
    return p;
}

std::optional<double> leadingReal(const std::string& text) {
    const char* start = numberStart(text);
    if (start == nullptr) return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(start, text.data() + text.size(), value);
    if (result.ec == std::errc::invalid_argument) return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        return *start == '-' ? -std::numeric_limits<double>::infinity()
                             : std::numeric_limits<double>::infinity();
    }
    return value;
}

// Casting a real outside the int64 range is undefined, so both ends are cut first; the rest
// truncates toward zero, -3.7 to -3. NaN fails both comparisons, so callers must rule it out.
std::int64_t clampToInt64(double value) {
    if (value >= kInt64Limit) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kInt64Limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// Parses twice and keeps the integer reading unless it overflows or the real one consumes more
// text. "12px" gives 12; "1e3" stops after one character as an integer but after three as a real,
// and gives 1000; "99999999999999999999" overflows and is clamped to 9223372036854775807.
std::optional<std::int64_t> leadingInteger(const std::string& text) {
    const char* start = numberStart(text);
    if (start == nullptr) return std::nullopt;
    const char* end = text.data() + text.size();
    std::int64_t value = 0;
    const auto integer = std::from_chars(start, end, value);
    double real = 0.0;
    const auto asReal = std::from_chars(start, end, real);
    // "1e3", "0.5" and numbers past 64 bits read better as reals.
    const bool realReadsFurther = asReal.ec != std::errc::invalid_argument && asReal.ptr > integer.ptr;
    // Whole numbers leave here without passing through double, which cannot hold 9007199254740993
    // exactly.
    if (integer.ec == std::errc() && !realReadsFurther) return value;
    const std::optional<double> leading = leadingReal(text);
    if (!leading || std::isnan(*leading)) return std::nullopt;
    return clampToInt64(*leading);
}

// Without a precision, to_chars writes the shortest text that reads back as the same double,
// whatever the locale: 0.1 gives "0.1". Such text needs at most 24 characters.
std::string realText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace

Value::Value(bool value) : type_(Type::Bool), bool_(value) {}
Value::Value(int value) : type_(Type::Integer), integer_(value) {}
Value::Value(std::int64_t value) : type_(Type::Integer), integer_(value) {}
Value::Value(float value) : type_(Type::Double), double_(value) {}
Value::Value(double value) : type_(Type::Double), double_(value) {}
// Without this overload a string literal would convert to bool. A null pointer gives an empty
// string, not a null value.
Value::Value(const char* value) : type_(Type::String), text_(value != nullptr ? value : "") {}
Value::Value(std::string value) : type_(Type::String), text_(std::move(value)) {}
// The box exists only while the kind is Vector, as map_ does for Map; asValueVector and asValueMap
// rely on that when they test the pointer.
Value::Value(ValueVector value)
    : type_(Type::Vector), vector_(std::make_unique<ValueVector>(std::move(value))) {}
Value::Value(ValueMap value) : type_(Type::Map), map_(std::make_unique<ValueMap>(std::move(value))) {}

Value::Value(const Value& other) {
    copyFrom(other);
}
Value::Value(Value&& other) noexcept {
    moveFrom(other);
}
Value::~Value() = default;

// Copying first lets the source live inside this value, such as an element of its own array, which
// clear() would destroy before it was read. If the copy throws, this value is unchanged.
Value& Value::operator=(const Value& other) {
    if (this != &other) {
        Value copy(other);
        clear();
        moveFrom(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        clear();
        moveFrom(other);
    }
    return *this;
}

Value Value::date(std::string isoText) {
    Value value(std::move(isoText));
    value.type_ = Type::Date;
    return value;
}

Value Value::data(ValueData bytes) {
    Value value;
    value.type_ = Type::Data;
    value.data_ = std::move(bytes);
    return value;
}

// Expects a freshly constructed target: a box is written only when the source has one, so an old
// one would stay. Nested values are cloned, not shared.
void Value::copyFrom(const Value& other) {
    type_ = other.type_;
    bool_ = other.bool_;
    integer_ = other.integer_;
    double_ = other.double_;
    text_ = other.text_;
    data_ = other.data_;
    if (other.vector_) vector_ = std::make_unique<ValueVector>(*other.vector_);
    if (other.map_) map_ = std::make_unique<ValueMap>(*other.map_);
}

void Value::moveFrom(Value& other) noexcept {
    type_ = other.type_;
    bool_ = other.bool_;
    integer_ = other.integer_;
    double_ = other.double_;
    text_ = std::move(other.text_);
    data_ = std::move(other.data_);
    vector_ = std::move(other.vector_);
    map_ = std::move(other.map_);
    // A moved-from string is left unspecified and the tag was merely copied; clearing makes the
    // source a proper null value.
    other.clear();
}

void Value::clear() noexcept {
    type_ = Type::Null;
    bool_ = false;
    integer_ = 0;
    double_ = 0.0;
    text_.clear();
    data_.clear();
    vector_.reset();
    map_.reset();
}

// The words match in lower case only; other text counts by its leading number, so "0.0" is false,
// "2 lives" true and "yes" the default.
bool Value::asBool(bool defaultValue) const {
    switch (type_) {
        case Type::Bool:
            return bool_;
        case Type::Integer:
            return integer_ != 0;
        case Type::Double:
            return double_ != 0.0;
        case Type::String: {
            if (text_ == "true") return true;
            if (text_ == "false") return false;
            const std::optional<double> number = leadingReal(text_);
            return number ? *number != 0.0 : defaultValue;
        }
        default:
            return defaultValue;
    }
}

std::int64_t Value::asInt64(std::int64_t defaultValue) const {
    switch (type_) {
        case Type::Bool:
            return bool_ ? 1 : 0;
        case Type::Integer:
            return integer_;
        case Type::Double:
            return std::isnan(double_) ? defaultValue : clampToInt64(double_);
        case Type::String:
            return leadingInteger(text_).value_or(defaultValue);
        default:
            return defaultValue;
    }
}

// Narrows the asInt64 result by clamping instead of wrapping: 3000000000 becomes 2147483647.
int Value::asInt(int defaultValue) const {
    if (!isBool() && !isNumber() && !isString()) return defaultValue;
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    const std::int64_t wide = asInt64(defaultValue);
    return static_cast<int>(wide < kMin ? kMin : (wide > kMax ? kMax : wide));
}

double Value::asDouble(double defaultValue) const {
    switch (type_) {
        case Type::Bool:
            return bool_ ? 1.0 : 0.0;
        case Type::Integer:
            return static_cast<double>(integer_);
        case Type::Double:
            return double_;
        case Type::String:
            return leadingReal(text_).value_or(defaultValue);
        default:
            return defaultValue;
    }
}

float Value::asFloat(float defaultValue) const {
    if (!isBool() && !isNumber() && !isString()) return defaultValue;
    const double wide = asDouble(defaultValue);
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    // Out-of-range reals become infinities rather than an undefined conversion.
    if (wide > kFloatMax) return std::numeric_limits<float>::infinity();
    if (wide < -kFloatMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(wide);
}

std::string Value::asString(const std::string& defaultValue) const {
    switch (type_) {
        case Type::Bool:
            return bool_ ? "true" : "false";
        case Type::Integer:
            return std::to_string(integer_);
        case Type::Double:
            return realText(double_);
        case Type::String:
        case Type::Date:
            return text_;
        default:
            return defaultValue;
    }
}

const ValueData& Value::asData() const {
    return isData() ? data_ : emptyData();
}

// The reference points into the box, so it dangles once this value is given another content or
// destroyed.
const ValueVector& Value::asValueVector() const {
    return vector_ ? *vector_ : emptyVector();
}

const ValueMap& Value::asValueMap() const {
    return map_ ? *map_ : emptyMap();
}

// Kinds are not converted: integer 1 differs from real 1.0. Arrays and maps compare element by
// element through this same operator, and a real NaN is unequal even to its own copy.
bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Bool:
            return bool_ == other.bool_;
        case Type::Integer:
            return integer_ == other.integer_;
        case Type::Double:
            return double_ == other.double_;
        case Type::String:
        case Type::Date:
            return text_ == other.text_;
        case Type::Data:
            return data_ == other.data_;
        case Type::Vector:
            return asValueVector() == other.asValueVector();
        case Type::Map:
            return asValueMap() == other.asValueMap();
    }
    return false;
}

// The enum's number is the index, so the names must keep the order of Type: Date is 5 and yields
// "date".
const char* Value::typeName(Type type) {
    static constexpr const char* kNames[] = {"null", "bool", "integer", "real", "string",
                                             "date", "data", "array",   "map"};
    return kNames[static_cast<int>(type)];
}

}  // namespace engine
