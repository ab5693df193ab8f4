#pragma once
// HTTP through the browser's fetch. The browser follows redirects (to http and https only) and
// sets its own User-Agent; the body cap and the whole-request time-out are kept by the page.
// Answers come on the engine's one thread, between frames.
#include <map>

#include "engine/services/Http.h"

namespace web {

class FetchTransport : public eng::HttpTransport {
public:
    ~FetchTransport() override;
    void start(eng::HttpRequest request, Done done) override;
    void shutdown() override;

    // The page's answer to request `id` (body bytes and problem text are the caller's).
    static void answer(int id, bool completed, long status, const char* body, std::size_t size, const char* problem);

private:
    struct Pending {
        std::string url;
        Done done;
    };
    static std::map<int, Pending>& pending();
    static int nextId_;
};

} // namespace web
