/*
 * Sends requests through the page and matches each answer to its callback by number. The table of
 * open requests and the counter are shared by every transport object, so shutting one down drops
 * the requests of all.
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
    // Entered before the fetch starts, so that its answer finds the entry.
    pending().emplace(id, Pending{request.url, std::move(done)});
    varnel_web_fetch(id, request.url.c_str());
}

// Dropped requests get no call to their callbacks.
void FetchTransport::shutdown()
{
    varnel_web_fetch_cancel_all();
    pending().clear();
}

void FetchTransport::answer(int id, bool completed, long status, const char* body, std::size_t size,
                            const char* problem)
{
    auto found = pending().find(id);
    if (found == pending().end())
        return; // dropped by a shutdown
    // Taken out before the callback runs, so the callback may itself start requests or shut down.
    Pending p = std::move(found->second);
    pending().erase(found);
    eng::HttpTransfer transfer;
    transfer.url = p.url;
    transfer.completed = completed;
    transfer.status = status;
    if (completed && body)
        transfer.body.assign(body, body + size);
    transfer.problem = problem ? problem : "";
    p.done(std::move(transfer));
}

} // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void varnel_web_fetch_done(int id, int completed, int status, char* body, int size,
                                                           char* problem)
{
    // The callback has run by the time answer returns; only then are the page's buffers freed.
    web::FetchTransport::answer(id, completed != 0, status, body, size > 0 ? std::size_t(size) : 0, problem);
    std::free(body);
    std::free(problem);
}
