/*
 * Passes HTTP requests to the page and matches its later answers to callbacks by number. The
 * waiting requests are static, because answers arrive through a plain C function that knows no
 * transport object; a shutdown therefore drops those of all transports.
 */
#include "platform/web/FetchTransport.h"

#include <cstdlib>

#include <emscripten/emscripten.h>

#include "platform/web/Browser.h"

namespace web {

int FetchTransport::nextId_ = 1;

std::map<int, FetchTransport::Pending>& FetchTransport::pending()
{
    static std::map<int, Pending> requests;
    return requests;
}

FetchTransport::~FetchTransport() { shutdown(); }

void FetchTransport::start(eng::HttpRequest request, Done done)
{
    const int id = nextId_++;
    // Entered before the fetch starts, so an answer finds its entry however soon it comes.
    pending().emplace(id, Pending{request.url, std::move(done)});
    varnel_web_fetch(id, request.url.c_str());
}

void FetchTransport::shutdown()
{
    varnel_web_fetch_cancel_all();
    pending().clear();
}

void FetchTransport::answer(int id, bool ok, long status, const char* body, std::size_t size, const char* problem)
{
    auto found = pending().find(id);
    if (found == pending().end())
        return; // dropped by a shutdown
    // Taken out of the table before the callback runs, so the callback may start requests or shut
    // down.
    Pending p = std::move(found->second);
    pending().erase(found);
    eng::HttpResponse response;
    response.url = p.url;
    response.status = status;
    // A 404 that arrived whole is not a success, yet its body is still passed on.
    response.succeeded = ok && status >= 200 && status <= 299;
    if (ok && body)
        response.body.assign(body, body + size);
    p.done(std::move(response), problem ? problem : "");
}

} // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void varnel_web_fetch_done(int id, int ok, int status, char* body, int size,
                                                           char* problem)
{
    web::FetchTransport::answer(id, ok != 0, status, body, size > 0 ? std::size_t(size) : 0, problem);
    // Freed only after answer has returned, by which time the body and problem text have been
    // copied.
    std::free(body);
    std::free(problem);
}
