/*
 * Pins down how a Value converts between kinds, when it falls back to the caller's default, and
 * how it copies, moves and compares. A table runs each sample through four conversions with fixed
 * defaults, and two further tests cover extreme reals and containers. No state is shared between
 * the tests, so their order does not matter.
 */
#include "engine/io/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// None of the three defaults equals a genuine result in the table, so a fallback can be told from
// a conversion. For bool that is impossible: with a default of true, the rows expecting false are
// the ones that prove a conversion.
constexpr int kIntDefault = -1;
constexpr double kRealDefault = -1.5;
const char* const kTextDefault = "fallback";
constexpr int kIntMax = std::numeric_limits<int>::max();

struct ConversionCase {
    const char* name;
    Value value;
    int asInt;
    double asDouble;
    bool asBool;  // asked with a default of true
    std::string asString;
};

TEST(ValueTest, ConvertsBetweenKindsAndFallsBackToTheDefault) {
    // Numbers in text are read from the front and end at the first character that does not fit:
    // "12abc" gives 12, and "0x10" gives 0 because reading stops at the x. Values too large for an
    // int stop at its limit and do not wrap, so 5000000000 gives 2147483647 while asDouble still
    // gives 5e9. The word "false" is understood by asBool alone, and asInt returns its default for
    // it.
    const ConversionCase cases[] = {
        {"null", Value(), kIntDefault, kRealDefault, true, kTextDefault},
        {"bool", Value(true), 1, 1.0, true, "true"},
        {"zero", Value(0), 0, 0.0, false, "0"},
        {"int", Value(42), 42, 42.0, true, "42"},
        {"int past 32 bits", Value(std::int64_t{5000000000}), kIntMax, 5e9, true, "5000000000"},
        {"real truncates", Value(3.75), 3, 3.75, true, "3.75"},
        {"negative real truncates toward zero", Value(-2.5), -2, -2.5, true, "-2.5"},
        {"huge real clamps", Value(1e300), kIntMax, 1e300, true, "1e+300"},
        {"leading number", Value("12abc"), 12, 12.0, true, "12abc"},
        {"blanks and a fraction", Value("  -7.5px"), -7, -7.5, true, "  -7.5px"},
        {"plus sign", Value("+5"), 5, 5.0, true, "+5"},
        {"exponent", Value("1e3"), 1000, 1000.0, true, "1e3"},
        {"fraction only", Value(".5"), 0, 0.5, true, ".5"},
        {"number past 64 bits", Value("99999999999999999999"), kIntMax, 1e20, true, "99999999999999999999"},
        {"hex is not read", Value("0x10"), 0, 0.0, false, "0x10"},
        {"no number", Value("abc"), kIntDefault, kRealDefault, true, "abc"},
        {"words are not numbers", Value("inf"), kIntDefault, kRealDefault, true, "inf"},
        {"empty text", Value(""), kIntDefault, kRealDefault, true, ""},
        {"true text", Value("true"), kIntDefault, kRealDefault, true, "true"},
        {"false text", Value("false"), kIntDefault, kRealDefault, false, "false"},
        {"zero text", Value("0"), 0, 0.0, false, "0"},
        {"date keeps its text only", Value::date("2024-05-01T10:00:00Z"), kIntDefault, kRealDefault, true,
         "2024-05-01T10:00:00Z"},
        {"data", Value::data({1, 2}), kIntDefault, kRealDefault, true, kTextDefault},
        {"array", Value(ValueVector{Value(1)}), kIntDefault, kRealDefault, true, kTextDefault},
        {"map", Value(ValueMap{{"a", Value(1)}}), kIntDefault, kRealDefault, true, kTextDefault},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asInt(kIntDefault), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(kRealDefault), c.asDouble);
        EXPECT_EQ(c.value.asBool(true), c.asBool);
        EXPECT_EQ(c.value.asString(kTextDefault), c.asString);
    }
}

TEST(ValueTest, EdgeRealsNeverBreakIntegerOrFloatConversion) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN has no place in the integer range, so it is treated as not convertible, whereas the huge
    // negative real below is clamped to the lowest integer.
    EXPECT_EQ(Value(nan).asInt(kIntDefault), kIntDefault);
    EXPECT_EQ(Value(-1e300).asInt64(), std::numeric_limits<std::int64_t>::min());
    // Float overflow goes to infinity with its sign kept, unlike integer conversion, which clamps.
    // Text such as "1e999" follows the same rule when it is too large for a double.
    EXPECT_EQ(Value(1e300).asFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Value("-1e300").asFloat(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Value("1e999").asDouble(), std::numeric_limits<double>::infinity());
    EXPECT_FLOAT_EQ(Value(std::int64_t{7}).asFloat(), 7.0f);
    EXPECT_EQ(Value(0.1).asString(), "0.1");  // shortest text that reads back the same real
}

TEST(ValueTest, ContainersCopyDeeplyAndWrongKindsReadEmpty) {
    const Value tree(ValueMap{{"list", Value(ValueVector{Value("a"), Value(ValueMap{{"n", Value(1)}})})}});
    Value copy = tree;
    EXPECT_EQ(copy, tree);
    // Replacing the copy's content has to leave the original alone, so the lookup below still
    // walks the old tree down to n = 1.
    copy = Value(ValueMap{{"list", Value(ValueVector{})}});
    EXPECT_NE(copy, tree);
    EXPECT_EQ(tree.asValueMap().at("list").asValueVector().at(1).asValueMap().at("n").asInt(), 1);

    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());  // a moved-from value is left null
    EXPECT_TRUE(moved.isValueMap());

    // Asking for the wrong container kind gives an empty one and does not throw, so callers can
    // iterate over the result without testing the kind first.
    EXPECT_TRUE(Value(3).asValueMap().empty());
    EXPECT_TRUE(tree.asValueVector().empty());
    EXPECT_TRUE(Value("x").asData().empty());
    EXPECT_NE(Value(1), Value(1.0));  // kinds differ
    EXPECT_NE(Value("2024"), Value::date("2024"));
}

}  // namespace
