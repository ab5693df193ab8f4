/*
 * Turns a download address into a path in the cache folder: the text after the last slash becomes
 * the file name if it passes a strict check. Through NameClaims, the first address to claim a name
 * keeps it.
 */
#include "promo/MoreCacheName.h"

namespace morecache {

std::string lastSegment(const std::string& address)
{
    const std::size_t slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

bool isSafeName(const std::string& name)
{
    // Refusing a leading dot also rules out "." and ".." as names.
    if (name.empty() || name.size() > kMaxNameBytes || name[0] == '.')
        return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        if (!plain)
            return false;
    }
    return true;
}

std::string localPathFor(const std::string& address, const std::string& folder)
{
    const std::string name = lastSegment(address);
    return isSafeName(name) ? folder + name : std::string();
}

std::string NameClaims::claim(const std::string& address, Outcome* outcome)
{
    Outcome result = Outcome::Taken;
    std::string local = localPathFor(address, folder_);
    if (local.empty()) {
        result = Outcome::NotPlain;
    } else {
        // emplace leaves an existing entry alone, so the same address gets its path again, while
        // b/x.png is refused once a/x.png holds x.png.
        const auto [owner, fresh] = owners_.emplace(lastSegment(address), address);
        if (!fresh && owner->second != address) {
            result = Outcome::TakenByAnother;
            local.clear();
        }
    }
    if (outcome)
        *outcome = result;
    return local;
}

} // namespace morecache
