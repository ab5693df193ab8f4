/*
 * Converts a dynamic value between its types, compares values, and reads and writes decimal number
 * text. The type tag decides which member holds the content: each conversion switches on it and
 * reads just that member, so the others keep their defaults. Conversions report no failure; a type
 * with no sensible reading gives zero, false or something empty. Doubles become text through
 * std::to_chars or, where the library lacks it, shortestDecimal(), while text becomes an int
 * through atoiSaturating().
 */
#include "engine/services/Value.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

Value::Value(ValueVector v) : type_(Type::Vector), vector_(std::move(v)) {}
Value::Value(ValueMap v) : type_(Type::Map), map_(std::move(v)) {}

namespace {

// Saturates instead of wrapping: 3000000000 becomes 2147483647, not a negative number.
int clampToInt(std::int64_t v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

std::string formatDouble(double v)
{
#if defined(__cpp_lib_to_chars)
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the end of the text has to come from res.ptr.
    return std::string(buf, res.ptr);
#else
    return shortestDecimal(v);
#endif
}

} // namespace

std::string shortestDecimal(double v)
{
    if (std::isnan(v))
        return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v))
        return v < 0 ? "-inf" : "inf";
    // signbit sees the sign of a negative zero, which v < 0 would miss: -0.0 gives "-0".
    const std::string sign = std::signbit(v) ? "-" : "";
    if (v == 0)
        return sign + "0";
    // The fewest significant digits that read back exactly, as d.ddde[+-]x.
    char sci[40];
    // Seventeen significant digits identify any double, so the last pass reads back exactly if no
    // earlier one did. 0.1 already stops at one digit, with "1e-01".
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, std::fabs(v));
        if (std::strtod(sci, nullptr) == std::fabs(v))
            break;
    }
    const char* e = std::strchr(sci, 'e');
    const std::string mantissa(static_cast<const char*>(sci), e);
    const int exponent = std::atoi(e + 1);
    std::string significant;
    for (char c : mantissa)
        if (c != '.')
            significant += c;
    const int count = int(significant.size());

    std::string fixed;
    if (exponent >= count - 1) {
        // A whole number: fixed form gives all of its digits exactly, as to_chars does.
        char whole[320];
        // The largest double has 309 digits before the point, which fits the buffer.
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(v));
        fixed = whole;
    } else if (exponent >= 0) {
        // The point goes after exponent + 1 digits: 12.5 has the digits "125" and exponent 1,
        // giving "12" and "5".
        fixed = significant.substr(0, std::size_t(exponent + 1)) + "." + significant.substr(std::size_t(exponent + 1));
    } else {
        // One zero fewer than the exponent's size follows the point: 0.05 has exponent -2, so one
        // zero and then "5".
        fixed = "0." + std::string(std::size_t(-exponent - 1), '0') + significant;
    }

    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    const std::string scientific = mantissa + exp;
    // 10000 ties with "1e+04" at five characters and stays fixed; 100000 is one longer than
    // "1e+05" and takes the exponent form.
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

int Value::asInt() const
{
    switch (type_) {
    case Type::Integer:
        return clampToInt(int_);
    case Type::Float:
        // NaN fails both range tests below and would reach the cast, which is undefined for it.
        if (std::isnan(float_))
            return 0;
        // The limits are tested before the cast because converting an out-of-range double is
        // undefined. In range, the cast drops the fraction: -2.9 gives -2.
        if (float_ >= static_cast<double>(INT_MAX))
            return INT_MAX;
        if (float_ <= static_cast<double>(INT_MIN))
            return INT_MIN;
        return static_cast<int>(float_);
    case Type::Bool:
        return bool_ ? 1 : 0;
    case Type::String:
        return atoiSaturating(string_);
    default:
        return 0;
    }
}

double Value::asDouble() const
{
    switch (type_) {
    case Type::Integer:
        return static_cast<double>(int_);
    case Type::Float:
        return float_;
    case Type::Bool:
        return bool_ ? 1.0 : 0.0;
    case Type::String:
        return std::strtod(string_.c_str(), nullptr);
    default:
        return 0;
    }
}

bool Value::asBool() const
{
    switch (type_) {
    case Type::Integer:
        return int_ != 0;
    case Type::Float:
        return float_ != 0;
    case Type::Bool:
        return bool_;
    case Type::String:
        // The match is exact, so "False", "0.0" and " 0" all count as true.
        return !(string_.empty() || string_ == "0" || string_ == "false");
    default:
        return false;
    }
}

std::string Value::asString() const
{
    switch (type_) {
    case Type::Integer:
        return std::to_string(int_);
    case Type::Float:
        return formatDouble(float_);
    case Type::Bool:
        return bool_ ? "true" : "false";
    case Type::String:
        return string_;
    default:
        return {};
    }
}

const std::string& Value::asStringRef() const
{
    // The caller gets a reference, so the empty answer must outlive the call; one static object
    // serves all mismatched types.
    static const std::string empty;
    return type_ == Type::String ? string_ : empty;
}

const ValueVector& Value::asValueVector() const
{
    static const ValueVector empty;
    return type_ == Type::Vector ? vector_ : empty;
}

const ValueMap& Value::asValueMap() const
{
    static const ValueMap empty;
    return type_ == Type::Map ? map_ : empty;
}

// A non-vector becomes an empty vector, so callers can fill it in place.
ValueVector& Value::asValueVector()
{
    // The former content is lost: asking an integer 5 for its vector leaves an empty vector in its
    // place.
    if (type_ != Type::Vector)
        *this = Value(ValueVector{});
    return vector_;
}

ValueMap& Value::asValueMap()
{
    // As with the vector, a value of another type is replaced by an empty map.
    if (type_ != Type::Map)
        *this = Value(ValueMap{});
    return map_;
}

bool Value::operator==(const Value& o) const
{
    // No conversion takes place: integer 1 and float 1.0 are unequal.
    if (type_ != o.type_)
        return false;
    switch (type_) {
    case Type::None:
        return true;
    case Type::Integer:
        return int_ == o.int_;
    case Type::Float:
        // Two NaNs count as equal here, so a value holding one still equals its copy.
        return float_ == o.float_ || (std::isnan(float_) && std::isnan(o.float_));
    case Type::Bool:
        return bool_ == o.bool_;
    case Type::String:
        return string_ == o.string_;
    case Type::Vector:
        return vector_ == o.vector_;
    case Type::Map:
        return map_ == o.map_;
    }
    return false;
}

int atoiSaturating(const char* text)
{
    if (!text)
        return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    // The C locale's isspace set.
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    // Just one sign is taken; "+-5" then meets no digit and gives 0.
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    std::int64_t value = 0;
    // The negative limit is 2147483648, one more than INT_MAX, so that INT_MIN itself can be read.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
    while (*p >= '0' && *p <= '9') {
        // Below the limit, ten times the value plus a digit fits easily in 64 bits. At the limit
        // the value stays put while the remaining digits are skipped.
        if (value < limit)
            value = std::min<std::int64_t>(value * 10 + (*p - '0'), limit);
        ++p;
    }
    return static_cast<int>(negative ? -value : value);
}

bool isDecimalInteger(const std::string& text)
{
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t i = 0;
    while (i < text.size() && blank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    // A lone sign or blank text moved past no digit and is refused.
    if (i == digits)
        return false;
    while (i < text.size() && blank(text[i]))
        ++i;
    // Size is not checked: a number too long for an int passes, and atoiSaturating() clamps it.
    return i == text.size();
}

} // namespace eng
