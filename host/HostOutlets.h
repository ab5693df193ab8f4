#pragma once
// Where the stand-in host's answers leave the game: the clipboard, the share sheet and the
// system's browser. A window and the page install their own outlets; headless runs have none,
// and every answer is also reported to the observer (the event stream's "clipboard", "share"
// and "link" events), so a script can see what a player would.
#include <functional>
#include <string>

namespace hostout {

struct Outlets {
    // Puts the text in the clipboard; false when it could not.
    std::function<bool(const std::string& text)> clipboard;
    // Offers the text to the system's share sheet; false when there is none (the clipboard is
    // used then).
    std::function<bool(const std::string& text)> share;
    // Opens a checked https: address in the system's browser; false when it could not.
    std::function<bool(const std::string& url)> openLink;
};

void setOutlets(Outlets outlets);
// kind: "clipboard", "share" or "link"; text: what went out.
void setObserver(std::function<void(const char* kind, const std::string& text)> observer);

// Whether the address may be opened: "https://", a host name of letters, digits, dots and
// dashes (an optional port), then an optional path of printable ASCII without blanks, quotes,
// angle brackets or backslashes; at most 2000 bytes.
bool isSafeLink(const std::string& url);
// Whether a safe link's host lies under a name reserved never to exist (".example", ".invalid",
// ".test"): a placeholder that no request need be sent for, not even a name look-up.
bool isPlaceholderLink(const std::string& url);

// Opens the address stored in the setting `key` (the game's own settings, with the shipped
// defaults); an address that is not safe is refused with one log line. True when it went out
// (headless: when it was reported).
bool openSettingLink(const char* key);

// The share answer: the share sheet where there is one, else the clipboard; true when the
// clipboard took it (the caller then says so).
bool shareText(const std::string& text);

// The outlets of a desktop window: SDL's clipboard and `xdg-open ADDRESS` run without a shell.
Outlets desktopOutlets();

} // namespace hostout
