// The stand-in host's entry point in the browser page: the one program run (host/ProgramRun.h)
// a turn at a time. The page hands over the options of its address as the command line
// (index.html: ?start=classic&seed=1&script=run.txt&events=-), which is parsed and checked as on
// the desktop. Then the page reads the saved files and decodes the pictures; when that is done
// (varnel_web_prepared) the game opens on the canvas. With a script it runs on virtual time as
// headless does, one script line a main-loop turn, writing the same event lines to the console;
// without one a person plays on the browser's animation frames. The last console line is
// "varnel-exit STATUS".
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "host/HostOutlets.h"
#include "host/ProgramRun.h"
#include "platform/web/Browser.h"
#include "platform/web/WebPlatform.h"

// The page's outlets: the browser's share sheet where it has one, the clipboard, a new tab.
EM_JS(int, varnel_web_share, (const char* text), {
    if (!navigator.share)
        return 0;
    navigator.share({text : UTF8ToString(text)}).catch(function(e) { console.warn('share: ' + e); });
    return 1;
});
EM_JS(int, varnel_web_clipboard, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText)
        return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) { console.warn('clipboard: ' + e); });
    return 1;
});
// With "noopener" window.open answers null even when the tab opened, so only a thrown error says no.
EM_JS(int, varnel_web_open, (const char* url), {
    try {
        window.open(UTF8ToString(url), '_blank', 'noopener');
        return 1;
    } catch (e) {
        console.warn('open: ' + e);
        return 0;
    }
});

namespace {

hostout::Outlets pageOutlets()
{
    hostout::Outlets outlets;
    outlets.share = [](const std::string& text) { return varnel_web_share(text.c_str()) != 0; };
    outlets.clipboard = [](const std::string& text) { return varnel_web_clipboard(text.c_str()) != 0; };
    outlets.openLink = [](const std::string& url) { return varnel_web_open(url.c_str()) != 0; };
    return outlets;
}

constexpr const char* kAssets = "/assets"; // where the page's data package puts them

struct PageTurns {
    bool begun = false;
    int lineNumber = 0;
};

ProgramRun* gRun = nullptr;
PageTurns gTurns;

web::WebPlatform& platform() { return static_cast<web::WebPlatform&>(gRun->platform()); }

void exitWith(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
    varnel_web_exit(status);
}

void finish(int status)
{
    emscripten_cancel_main_loop();
    exitWith(gRun->end(status));
}

// One script line a turn, its frames on virtual time; the frame is shown after each line, and
// the next waits while a screenshot is being taken.
void scriptTurn()
{
    Driver& driver = gRun->driver();
    if (platform().screenshotPending())
        return;
    if (!gTurns.begun) {
        gTurns.begun = true;
        driver.begin();
        platform().showFrame();
        return;
    }
    std::string line;
    Driver::Outcome last = Driver::Outcome::Continue;
    if (!driver.ended() && std::getline(*gRun->startup().script, line)) {
        last = driver.runLine(line, ++gTurns.lineNumber);
        platform().showFrame();
        if (last == Driver::Outcome::Continue)
            return;
    }
    finish(driver.conclude(last));
}

// One frame an animation frame, on real time; the script time of a frame stepped is kept for
// measurements (a turn in which the loop rests steps none).
void playTurn()
{
    Driver& driver = gRun->driver();
    const double began = emscripten_get_now();
    const unsigned long frames = eng::Director::getInstance()->frameCount();
    bool running = true;
    if (!gTurns.begun) {
        gTurns.begun = true;
        running = driver.begin();
    } else {
        running = driver.advance(1);
    }
    if (eng::Director::getInstance()->frameCount() != frames)
        varnel_web_frame_time(emscripten_get_now() - began);
    if (!running)
        finish(driver.conclude(Driver::Outcome::Ended));
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void varnel_web_prepared()
{
    const CommandLine& cl = gRun->commandLine();
    const bool scripted = gRun->scripted();
    if (!scripted)
        hostout::setOutlets(pageOutlets());
    const int status = gRun->start(
        std::make_unique<web::WebPlatform>(scripted ? web::Pacing::Virtual : web::Pacing::AnimationFrames, cl.frame),
        "this browser cannot show the game (no WebGL)");
    if (status != ProgramRun::kRunning) {
        finish(status);
        return;
    }
    if (scripted) {
        emscripten_set_main_loop(scriptTurn, 0, 0);
        // Virtual time: as fast as the browser turns its loop, not at the screen's rate.
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    } else {
        emscripten_set_main_loop(playTurn, 0, 0);
    }
}

int main(int argc, char** argv)
{
    StartupRules rules;
    rules.defaultAssets = kAssets;
    rules.scriptNeedsHeadless = false; // the page runs a script on its canvas
    rules.scriptFromStdin = false;
    gRun = new ProgramRun(rules);
    const int status = gRun->parse(argc, argv);
    if (status != ProgramRun::kRunning) {
        exitWith(status);
        return 0;
    }
    // The user's data directory is kept in IndexedDB (the writable directory is a folder in it).
    const char* home = std::getenv("HOME");
    const std::string storage = std::string(home && *home ? home : "/home/web_user") + "/.local/share";
    varnel_web_prepare(storage.c_str(), gRun->startup().assets.c_str());
    return 0; // the page runs on: varnel_web_prepared() comes when the browser is done
}
