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

HttpTransfer notSent(const std::string& url)
{
    HttpTransfer t;
    t.url = url;
    return t;
}

// The one rule of success, whichever transport carried the request.
HttpResponse responseOf(HttpTransfer& t)
{
    HttpResponse r;
    r.url = std::move(t.url);
    r.status = t.status;
    r.succeeded = t.completed && t.status >= 200 && t.status <= 299;
    if (t.completed)
        r.body = std::move(t.body);
    return r;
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

void HttpClient::deliver(HttpTransfer transfer, Callback cb)
{
    std::string problem = std::move(transfer.problem);
    Director::getInstance()->getScheduler()->postToEngineThread(
        [this, response = responseOf(transfer), cb = std::move(cb), problem = std::move(problem)]() {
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
        deliver(notSent(url), std::move(cb));
        return;
    }
    HttpTransport* transport = transport_.getOrLog(kTag, "no HTTP transport installed: requests fail");
    if (!transport) {
        deliver(notSent(url), std::move(cb));
        return;
    }
    transport->start(HttpRequest{url, userAgent_},
                     [this, cb = std::move(cb)](HttpTransfer t) mutable { deliver(std::move(t), std::move(cb)); });
}

void HttpClient::shutdown()
{
    if (transport_.get())
        transport_.get()->shutdown();
}

} // namespace eng
