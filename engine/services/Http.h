#pragma once
// Asynchronous HTTP GET (libcurl on a worker thread). The answer is delivered on the engine
// thread in a later frame. Only http and https; bodies over 8 MiB fail; connect time-out
// 10 s, whole request 30 s.
#include <functional>
#include <string>
#include <vector>

namespace eng {

struct HttpResponse {
    std::string url;
    // The transfer completed without a transport error and the status is 2xx. A completed
    // non-2xx answer keeps its status and body; a transport failure has an empty body.
    bool succeeded = false;
    long status = 0;
    std::vector<char> body;
};

class HttpClient {
public:
    static HttpClient* getInstance();
    using Callback = std::function<void(const HttpResponse&)>;
    // Engine thread only. Every request is answered exactly once (a bad scheme fails in
    // the next frame), unless shutdown() abandons it first.
    void get(const std::string& url, Callback cb);
    // Engine thread only: the User-Agent of later requests (the application's identity);
    // empty sends none.
    void setUserAgent(const std::string& agent);
    // Called for each answer delivered (the driver's `http` events).
    void setDeliveredObserver(std::function<void(const HttpResponse&)> fn);
    // Stops the worker; requests in flight are abandoned cleanly and never answered. Safe to
    // call twice; runs again at process exit. A later get() starts a new worker.
    void shutdown();
};

} // namespace eng
