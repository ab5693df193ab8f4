/*
 * Checks the Value type and two number helpers. atoiSaturating() is held against the C library's
 * atoi where that has a defined result, and against fixed limits where it has none. The Value
 * tests cover conversion between kinds, access to containers, and equality. The last test compares
 * shortestDecimal() with std::to_chars, on chosen numbers and on random ones from a fixed seed.
 */
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/Value.h"

using eng::atoiSaturating;
using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

// Inputs on which atoi is defined: the results must be atoi's own.
TEST(AtoiSaturating, AgreesWithAtoiWhereverAtoiIsDefined)
{
    // Both ends of the int range are included, the last values atoi can return without overflow.
    // The digits outside ASCII must give 0, as their UTF-8 bytes are no decimal digits. The
    // control character and its 5 are separate literals because a hex escape would otherwise take
    // in the 5.
    const char* cases[] = {"0",
                           "7",
                           "-7",
                           "+7",
                           "  42",
                           "\t\n\v\f\r 13",
                           "12abc",
                           "3,12",
                           "-0",
                           "+0",
                           "",
                           " ",
                           "abc",
                           "-",
                           "+",
                           "+-1",
                           "-+1",
                           "--1",
                           " - 1",
                           "1 2",
                           "0x1A",
                           "007",
                           "2147483647",
                           "-2147483648",
                           "  -2147483647xyz",
                           "1e5",
                           "3.9",
                           "-3.9",
                           ("\x01"
                            "5"),
                           "١٢",
                           "٣"};
    for (const char* c : cases)
        EXPECT_EQ(atoiSaturating(c), std::atoi(c)) << '"' << c << '"';
}

TEST(AtoiSaturating, SaturatesInsteadOfOverflowing)
{
    // 4294967296 is 2^32, which would wrap to 0 in 32 bits, so INT_MAX shows that the value is
    // clamped and not cut. The rows with leading zeros show that the size of the number decides,
    // not its count of digits.
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999", INT_MIN},
        {"  +4294967296tail", INT_MAX},
        {"000000000000000000000000000012", 12},
        {"-000000000000000000002147483648", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(atoiSaturating(c.text), c.expected) << c.text;
    // Null gives 0, like empty text. atoi has no defined result for it, so it cannot stand among
    // the cases compared above.
    EXPECT_EQ(atoiSaturating(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(atoiSaturating(std::string("55")), 55);
}

TEST(Value, ConversionsBetweenKinds)
{
    EXPECT_EQ(Value("12,3").asInt(), 12);
    EXPECT_EQ(Value("junk").asInt(), 0);
    // 2^40 does not fit an int: integers and reals are clamped just as text is, and a real within
    // range loses its fraction.
    EXPECT_EQ(Value(std::int64_t(1) << 40).asInt(), INT_MAX);
    EXPECT_EQ(Value(-1e12).asInt(), INT_MIN);
    EXPECT_EQ(Value(2.9).asInt(), 2);
    EXPECT_EQ(Value(true).asInt(), 1);
    EXPECT_EQ(Value(5).asString(), "5");
    EXPECT_EQ(Value(1.5).asString(), "1.5");
    EXPECT_EQ(Value(false).asString(), "false");
    EXPECT_DOUBLE_EQ(Value("2.25").asDouble(), 2.25);
    // Text is judged by what it says, not by being non-empty: "0" and "false" are both false.
    EXPECT_TRUE(Value("1").asBool());
    EXPECT_FALSE(Value("0").asBool());
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_FALSE(Value("").asBool());
    EXPECT_FALSE(Value().asBool());
    EXPECT_TRUE(Value().isNull());
    EXPECT_EQ(Value().asString(), "");
}

TEST(Value, ContainersAndEquality)
{
    Value v(ValueMap{{"a", Value(ValueVector{Value(1), Value("x")})}});
    EXPECT_EQ(v.getType(), Value::Type::Map);
    ASSERT_EQ(v.asValueMap().count("a"), 1u);
    EXPECT_EQ(v.asValueMap().at("a").asValueVector().size(), 2u);
    EXPECT_TRUE(Value("x").asValueVector().empty()); // wrong kind reads as empty

    EXPECT_EQ(Value(1), Value(1));
    EXPECT_FALSE(Value(1) == Value(1.0)); // kinds differ
    EXPECT_FALSE(Value("1") == Value(1));
    EXPECT_FALSE(Value(ValueVector{Value(1)}) == Value(ValueVector{Value(2)}));
    Value copy = v;
    EXPECT_EQ(copy, v);
    // Changes the copy only; v must keep its single key, so the two cannot share one map.
    copy.asValueMap()["b"] = Value(true);
    EXPECT_FALSE(copy == v);

    Value fill("not a map");
    // Asking a text value for its map, to write into it, turns the value itself into a map and the
    // text is gone. An entry put into some temporary would fail the checks below.
    fill.asValueMap()["k"] = Value(3);
    EXPECT_EQ(fill.getType(), Value::Type::Map);
    EXPECT_EQ(fill.asValueMap().at("k").asInt(), 3);
}

// The browser build's library has no std::to_chars for doubles; its stand-in writes the same text.
TEST(ShortestDecimal, WritesWhatToCharsWrites)
{
    std::vector<double> values = {0.0, -0.0,    1.0,   -1.5,   0.1,   0.0001, 0.001,   1e-5,     123456.0,
                                  1e5, 1e15,    1e16,  1e21,   1e22,  1e300,  5e-324,  2.5e-308, 1.7976931348623157e308,
                                  0.3, 2.0 / 3, 100.0, 1234.5, 120.0, 1.2e-7, 65536.0, 99.99};
    std::mt19937_64 bits(17);
    for (int i = 0; i < 3000; ++i) {
        std::uint64_t b = bits();
        double d;
        // Copying the bytes reads the 64 random bits as a double without breaking the aliasing
        // rules. Such values spread over the whole exponent range, and some are infinities or
        // NaNs, which are left out.
        std::memcpy(&d, &b, sizeof d);
        if (std::isfinite(d))
            values.push_back(d);
        // Adds numbers that raw bits would hardly ever give: at i = 59 the shift leaves 5 bits, so
        // at most 31, divided by 2^19.
        values.push_back(double(std::int64_t(b >> (i % 60))) / double(1 << (i % 20)));
    }
    for (double v : values) {
        char buf[64];
        // Without a format or precision, to_chars writes the shortest text that reads back as the
        // same double. It adds no NUL, so res.ptr marks the end.
        const auto res = std::to_chars(buf, buf + sizeof buf, v);
        ASSERT_EQ(eng::shortestDecimal(v), std::string(buf, res.ptr)) << v;
    }
    EXPECT_EQ(eng::shortestDecimal(std::numeric_limits<double>::infinity()), "inf");
}
