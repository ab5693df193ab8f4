// The client's own part: the scheme check, the user agent, and delivery on the engine thread.
// The transfers themselves belong to the platform's transport.
#include "engine/services/Http.h"

#include <strings.h>

#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr const char* kTag = "http";

bool hasWebScheme(const std::string& url)
{
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

} // namespace

HttpClient* HttpClient::getInstance()
{
    // The director outlives the client, so a transport never posts into a destroyed scheduler.
    Director::getInstance();
    static HttpClient instance;
    return &instance;
}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::setTransport(std::unique_ptr<HttpTransport> transport)
{
    if (transport_.get())
        transport_.get()->shutdown();
    transport_.set(std::move(transport));
}

void HttpClient::deliver(HttpResponse response, Callback cb, std::string problem)
{
    Director::getInstance()->getScheduler()->postToEngineThread(
        [this, response = std::move(response), cb = std::move(cb), problem = std::move(problem)]() {
            if (!problem.empty())
                logWarn(kTag, "%s: %s", response.url.c_str(), problem.c_str());
            if (cb)
                cb(response);
            if (observer_)
                observer_(response);
        });
}

void HttpClient::get(const std::string& url, Callback cb)
{
    if (!hasWebScheme(url)) {
        logWarn(kTag, "%s: only http and https are fetched", url.c_str());
        deliver(HttpResponse{url, false, 0, {}}, std::move(cb), {});
        return;
    }
    HttpTransport* transport = transport_.getOrLog(kTag, "no HTTP transport installed: requests fail");
    if (!transport) {
        deliver(HttpResponse{url, false, 0, {}}, std::move(cb), {});
        return;
    }
    transport->start(HttpRequest{url, userAgent_},
                     [this, cb = std::move(cb)](HttpResponse r, std::string problem) mutable {
                         deliver(std::move(r), std::move(cb), std::move(problem));
                     });
}

void HttpClient::shutdown()
{
    if (transport_.get())
        transport_.get()->shutdown();
}

} // namespace eng
