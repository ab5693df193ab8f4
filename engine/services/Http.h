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
    bool succeeded = false;
    long status = 0;
    std::vector<char> body;
};

class HttpClient {
public:
    static HttpClient* getInstance();
    using Callback = std::function<void(const HttpResponse&)>;
    void get(const std::string& url, Callback cb);
    // Called for each answer delivered (the driver's `http` events).
    void setDeliveredObserver(std::function<void(const HttpResponse&)> fn);
    // Stops the worker; requests in flight are abandoned cleanly.
    void shutdown();
};

} // namespace eng
