// The browser's HTTP transport under the engine's HTTP client, in a page of its own: a few GETs
// against the server that serves the page (its address is the program's one argument), each
// answer printed as one line "http URL ok STATUS BYTES" once the client delivers it, then
// "varnel-exit 0". tests/web/page_test.py checks the lines.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/services/Http.h"
#include "platform/web/FetchTransport.h"

namespace {

int gPending = 0;
int gDrainFrames = -1; // after the shutdown: frames left in which a dropped answer could show

void ask(const std::string& url)
{
    ++gPending;
    eng::HttpClient::getInstance()->get(url, [url](const eng::HttpResponse& r) {
        std::printf("http %s %s %ld %zu\n", url.c_str(), r.succeeded ? "ok" : "failed", r.status, r.body.size());
        --gPending;
    });
}

void frame()
{
    eng::Director::getInstance()->stepFrame(1 / 60.f);
    if (gDrainFrames > 0 && --gDrainFrames == 0) {
        emscripten_cancel_main_loop();
        std::printf("varnel-exit 0\n");
    }
    if (gPending > 0 || gDrainFrames >= 0)
        return;
    // Dropped on shutdown: asked, stopped, never answered (a refused connection fails at once).
    eng::HttpClient::getInstance()->get(
        "http://127.0.0.1:9/never", [](const eng::HttpResponse&) { std::printf("http answered after shutdown\n"); });
    eng::HttpClient::getInstance()->shutdown();
    gDrainFrames = 60;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::printf("varnel-exit 2\n");
        return 0;
    }
    const std::string origin = argv[1];
    eng::HttpClient::getInstance()->setTransport(std::make_unique<web::FetchTransport>());
    for (const char* path : {"/ok.txt", "/missing.txt", "/exact.bin", "/big.bin"})
        ask(origin + path);
    ask("ftp://127.0.0.1/x");
    ask("http://127.0.0.1:1/closed");
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
