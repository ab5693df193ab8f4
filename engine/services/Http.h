#pragma once
// Asynchronous HTTP GET through the transport the platform installs (libcurl on a worker thread
// natively, the browser's fetch in the page). The answer is delivered on the engine thread in a
// later frame. Only http and https; bodies over 8 MiB fail; connect time-out 10 s, whole
// request 30 s (a request queued behind the connection caps counts its wait too).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Installed.h"

namespace eng {

struct HttpResponse {
    std::string url;
    // The transfer completed without a transport error and the status is 2xx (the client
    // decides, for every transport). A completed non-2xx answer keeps its status and body; a
    // transport failure has an empty body.
    bool succeeded = false;
    long status = 0;
    std::vector<char> body;
};

struct HttpRequest {
    std::string url;       // http or https, checked by the client
    std::string userAgent; // empty: none sent
};

// What every transport keeps to.
struct HttpLimits {
    static constexpr std::size_t kMaxBody = 8 * 1024 * 1024;
    static constexpr long kConnectTimeoutSeconds = 10;
    static constexpr long kTotalTimeoutSeconds = 30;
    static constexpr long kMaxRedirects = 5; // to http or https only
    // Open connections, as a browser keeps them: more requests than these wait for a free
    // connection, so that a slow server cannot take every file descriptor from the saves.
    static constexpr long kMaxConnectionsPerHost = 6;
    static constexpr long kMaxConnections = 16;
};

// What a transport reports of one request. The client makes the HttpResponse from it.
struct HttpTransfer {
    std::string url;
    bool completed = false; // the whole answer arrived, without a transport error
    long status = 0;
    std::vector<char> body; // taken only when completed
    std::string problem;    // why it did not complete, for the log
};

// How requests reach the network. `done` may be called on any thread, exactly once a request,
// unless shutdown() drops the request first.
class HttpTransport {
public:
    using Done = std::function<void(HttpTransfer transfer)>;
    virtual ~HttpTransport() = default;
    virtual void start(HttpRequest request, Done done) = 0;
    // Drops every request in flight or queued, without answering them. Safe to call twice; a
    // later start() works again.
    virtual void shutdown() = 0;
};

class HttpClient {
public:
    static HttpClient* getInstance();
    ~HttpClient();
    using Callback = std::function<void(const HttpResponse&)>;
    // The platform's transport (installed at start). Without one every request fails in the
    // next frame, and one log line says why.
    void setTransport(std::unique_ptr<HttpTransport> transport);
    // Engine thread only. Every request is answered exactly once (a bad scheme fails in
    // the next frame), unless shutdown() abandons it first.
    void get(const std::string& url, Callback cb);
    // Engine thread only: the User-Agent of later requests (the application's identity);
    // empty sends none.
    void setUserAgent(const std::string& agent) { userAgent_ = agent; }
    // Called for each answer delivered (the driver's `http` events).
    void setDeliveredObserver(std::function<void(const HttpResponse&)> fn) { observer_ = std::move(fn); }
    // Stops the transport; requests in flight are abandoned cleanly and never answered. Safe to
    // call twice; runs again at process exit. A later get() works again.
    void shutdown();

private:
    // Posts the answer to the engine thread; the problem, if any, is logged there.
    void deliver(HttpTransfer transfer, Callback cb);

    Installed<HttpTransport> transport_;
    std::function<void(const HttpResponse&)> observer_;
    std::string userAgent_;
};

} // namespace eng
