#pragma once
// Pieces for the names of parameterised test cases. gtest accepts only letters, digits and '_'
// there, and ctest lists the name, so it has to say what the case is and stay the same from one
// build to the next.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace vtest {

// The letters and digits of a text; every run of other characters becomes one '_', none at the
// ends. An empty result is "Empty".
inline std::string identifier(std::string_view text)
{
    std::string out;
    bool gap = false;
    for (char ch : text) {
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            if (gap && !out.empty())
                out += '_';
            out += ch;
            gap = false;
        } else {
            gap = true;
        }
    }
    return out.empty() ? "Empty" : out;
}

// A number rounded to thousandths, without trailing zeros: 0.5 is "0p5", -1 is "Neg1".
inline std::string number(double value)
{
    const double rounded = std::round(value * 1000) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::fabs(rounded));
    std::string digits = text;
    while (digits.back() == '0')
        digits.pop_back();
    if (digits.back() == '.')
        digits.pop_back();
    for (char& ch : digits)
        if (ch == '.')
            ch = 'p';
    return (rounded < 0 ? "Neg" : "") + digits;
}

} // namespace vtest
