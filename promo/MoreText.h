#pragma once
// Texts of the catalogue: ids and keywords compare without letter case, and what came from the
// network is cleaned before a log line shows it.
#include <strings.h>

#include <string>

namespace moretext {

// Same length and the same letters, case ignored.
inline bool sameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// At most 80 bytes, anything but printable ASCII as '?'.
inline std::string printable(const std::string& text)
{
    constexpr std::size_t kShown = 80;
    std::string out = text.substr(0, kShown);
    for (char& c : out)
        if (c < 0x20 || c > 0x7e)
            c = '?';
    return text.size() > kShown ? out + "..." : out;
}

} // namespace moretext
