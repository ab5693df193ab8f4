// The window's outlets. Not in the page, which has outlets of its own (host/web/WebMain.cpp).
#ifndef __EMSCRIPTEN__
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "host/HostOutlets.h"

extern char** environ;

namespace hostout {

namespace {

bool toClipboard(const std::string& text)
{
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        eng::logWarn("host", "clipboard: %s", SDL_GetError());
        return false;
    }
    return true;
}

// xdg-open with the address as its one argument: no shell ever reads the address. The child is
// waited for on a thread of its own, so the frame does not wait for the browser.
bool openInBrowser(const std::string& url)
{
    std::string program = "xdg-open", address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (error != 0) {
        eng::logWarn("host", "xdg-open could not be started (%s); %s is not opened", std::strerror(error), url.c_str());
        return false;
    }
    std::thread([child, url] {
        int status = 0;
        if (waitpid(child, &status, 0) == child && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))
            eng::logWarn("host", "xdg-open %s ended with status %d", url.c_str(), status);
    }).detach();
    return true;
}

} // namespace

Outlets desktopOutlets()
{
    Outlets outlets;
    outlets.clipboard = toClipboard;
    outlets.openLink = openInBrowser;
    return outlets;
}

} // namespace hostout
#endif
