#pragma once
// A dynamic value (integer, float, bool, string, vector, map) and XML property lists.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>; // keys in a stable (sorted) order

class Value {
public:
    enum class Type { None, Integer, Float, Bool, String, Vector, Map };
    Value() = default;
    Value(int v) : type_(Type::Integer), int_(v) {}
    Value(std::int64_t v) : type_(Type::Integer), int_(v) {}
    Value(double v) : type_(Type::Float), float_(v) {}
    Value(bool v) : type_(Type::Bool), bool_(v) {}
    Value(const char* v) : type_(Type::String), string_(v) {}
    Value(std::string v) : type_(Type::String), string_(std::move(v)) {}
    Value(ValueVector v);
    Value(ValueMap v);

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::None; }
    // Conversions: a string converts like atoi / atof; a number to its decimal text.
    int asInt() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;
    // A string value's text without a copy; empty for the other types.
    const std::string& asStringRef() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();
    bool operator==(const Value& o) const;

private:
    Type type_ = Type::None;
    std::int64_t int_ = 0;
    double float_ = 0;
    bool bool_ = false;
    std::string string_;
    std::vector<Value> vector_;
    std::map<std::string, Value> map_;
};

// Decimal text -> int like the C library's atoi (leading blanks, optional sign, digits,
// anything else stops; no digits = 0), saturating at INT_MIN / INT_MAX.
int atoiSaturating(const char* text);
inline int atoiSaturating(const std::string& text) { return atoiSaturating(text.c_str()); }
// Whether the text is one decimal integer and nothing else (blanks around it and a sign
// allowed): what atoiSaturating reads whole. "", "nan", "0x10" and "3 stars" are not.
bool isDecimalInteger(const std::string& text);

// The shortest decimal text that reads back as v, in fixed or exponent form, whichever is
// shorter (fixed on a tie): what std::to_chars(double) writes, for standard libraries that lack
// it (the browser build's). Number texts use std::to_chars where it exists.
std::string shortestDecimal(double v);

namespace plist {
// The largest file the reader takes; a writer of long lists keeps within it.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
// Reads an XML property list with a dictionary root. False when the file is missing,
// truncated, not XML, too large or deep, or its root is not a dictionary.
bool readFile(const std::string& pathOrAsset, ValueMap* out);
// The same for a file of the writable folder, without a log line: a caller that says in one line
// of its own what a damaged file means to it.
bool readFileQuietly(const std::string& fullPath, ValueMap* out);
bool parse(const std::string& xml, ValueMap* out);
// Standard header and DOCTYPE, UTF-8, keys sorted. Written atomically.
std::string serialize(const ValueMap& map);
bool writeFile(const std::string& fullPath, const ValueMap& map);
} // namespace plist

} // namespace eng
