/*
 * Passes links and share texts from the application to the outlets the host has installed, and
 * tells one observer about them. openSettingLink() hands on only addresses that isSafeLink()
 * accepts, and shareText() tries the share outlet before the clipboard. The outlets and the
 * observer are globals set from outside; each may be empty and is tested before it is called.
 */
#include "host/HostOutlets.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/services/Settings.h"

namespace hostout {

namespace {

constexpr std::size_t kLongestLink = 2000;

Outlets g_outlets;
std::function<void(const char*, const std::string&)> g_observer;

void tell(const char* kind, const std::string& text)
{
    if (g_observer)
        g_observer(kind, text);
}

bool isHostCharacter(unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; }

// Printable ASCII without blanks, quotes, angle brackets, backslash or backtick; other characters
// have to be percent-encoded in the address.
bool isPathCharacter(unsigned char c)
{
    return c > 0x20 && c < 0x7f && c != '"' && c != '\'' && c != '<' && c != '>' && c != '\\' && c != '`';
}

} // namespace

void setOutlets(Outlets outlets) { g_outlets = std::move(outlets); }

void setObserver(std::function<void(const char*, const std::string&)> observer) { g_observer = std::move(observer); }

bool isSafeLink(const std::string& url)
{
    static constexpr std::string_view kScheme = "https://";
    if (url.size() > kLongestLink || url.compare(0, kScheme.size(), kScheme) != 0)
        return false;
    std::size_t i = kScheme.size();
    const std::size_t hostStart = i;
    while (i < url.size() && isHostCharacter(static_cast<unsigned char>(url[i])))
        ++i;
    const std::string_view host(url.data() + hostStart, i - hostStart);
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '.' || host.back() == '-' ||
        host.find("..") != std::string_view::npos)
        return false;
    if (i < url.size() && url[i] == ':') {
        const std::size_t portStart = ++i;
        while (i < url.size() && std::isdigit(static_cast<unsigned char>(url[i])))
            ++i;
        if (i == portStart || i - portStart > 5)
            return false;
    }
    if (i < url.size() && url[i] != '/')
        return false; // user names ("@"), queries without a path and other forms are not taken
    for (; i < url.size(); ++i)
        if (!isPathCharacter(static_cast<unsigned char>(url[i])))
            return false;
    return true;
}

bool isPlaceholderLink(const std::string& url)
{
    static constexpr std::string_view kScheme = "https://";
    // This check guarantees the scheme and a non-empty host, which the offsets below rely on.
    if (!isSafeLink(url))
        return false;
    std::size_t end = kScheme.size();
    while (end < url.size() && isHostCharacter(static_cast<unsigned char>(url[end])))
        ++end;
    std::string host = url.substr(kScheme.size(), end - kScheme.size());
    for (char& c : host)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The leading dot counts: shop.example matches, while myexample and a bare example do not. The
    // host was lowercased, so Shop.EXAMPLE matches too.
    for (const std::string_view reserved : {".example", ".invalid", ".test"})
        if (host.size() >= reserved.size() &&
            host.compare(host.size() - reserved.size(), reserved.size(), reserved) == 0)
            return true;
    return false;
}

bool openSettingLink(const char* key)
{
    const std::string url = eng::Settings::getInstance()->getStringForKey(key, "");
    if (!isSafeLink(url)) {
        eng::logWarn("host", "the setting %s (\"%.64s\") is no https: address; nothing is opened", key, url.c_str());
        return false;
    }
    eng::logInfo("host", "opening %s", url.c_str());
    // The observer hears of the link before it is opened, even if opening then fails. Without an
    // outlet the result is true.
    tell("link", url);
    return !g_outlets.openLink || g_outlets.openLink(url);
}

// True means the text went the clipboard way without a refusal, also when no clipboard outlet is
// set. False means that the share outlet took it or that the clipboard refused it.
bool shareText(const std::string& text)
{
    if (g_outlets.share && g_outlets.share(text)) {
        tell("share", text);
        return false;
    }
    tell("clipboard", text);
    if (g_outlets.clipboard && !g_outlets.clipboard(text)) {
        eng::logWarn("host", "the clipboard did not take the share text");
        return false;
    }
    return true;
}

} // namespace hostout
