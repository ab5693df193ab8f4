#include "platform/curl/CurlTransport.h"

#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <curl/curl.h>

namespace curl {

using eng::HttpLimits;
using eng::HttpRequest;
using eng::HttpTransfer;

namespace {

struct Request {
    HttpRequest request;
    eng::HttpTransport::Done done;
};

struct Transfer {
    Request request;
    std::vector<char> body;
    bool overCap = false;
};

HttpTransfer failed(const std::string& url, const char* problem)
{
    HttpTransfer t;
    t.url = url;
    t.problem = problem;
    return t;
}

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > HttpLimits::kMaxBody) {
        t->overCap = true;
        return 0; // aborts the transfer
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
}

CURL* makeEasy(Transfer* t)
{
    CURL* easy = curl_easy_init();
    if (!easy)
        return nullptr;
    const HttpRequest& r = t->request.request;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, HttpLimits::kConnectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, HttpLimits::kTotalTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, HttpLimits::kMaxRedirects);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    if (!r.userAgent.empty())
        curl_easy_setopt(easy, CURLOPT_USERAGENT, r.userAgent.c_str());
    return easy;
}

void finish(CURLM* multi, CURL* easy, CURLcode code)
{
    Transfer* t = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);

    HttpTransfer transfer;
    transfer.url = t->request.request.url;
    transfer.status = status;
    transfer.completed = code == CURLE_OK;
    if (code == CURLE_OK)
        transfer.body = std::move(t->body);
    else if (t->overCap)
        transfer.problem = "body larger than " + std::to_string(HttpLimits::kMaxBody) + " bytes";
    else
        transfer.problem = curl_easy_strerror(code);
    t->request.done(std::move(transfer));
    delete t;
}

} // namespace

struct CurlTransport::State {
    std::mutex mutex;
    std::deque<Request> queue;
    bool stop = false;
    CURLM* multi = nullptr; // lives while the worker runs; wakeups go through the mutex
    std::thread worker;
    // Transfers dropped by a stopping worker; their callbacks are destroyed on the thread that
    // shuts down (the engine's).
    std::vector<Transfer*> abandoned;

    void run(CURLM* multi);
    void stopWorker();
};

void CurlTransport::State::run(CURLM* m)
{
    std::map<CURL*, Transfer*> active;
    for (;;) {
        std::deque<Request> incoming;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stop)
                break;
            incoming.swap(queue);
        }
        for (Request& r : incoming) {
            auto* t = new Transfer{std::move(r), {}, false};
            CURL* easy = makeEasy(t);
            if (!easy || curl_multi_add_handle(m, easy) != CURLM_OK) {
                if (easy)
                    curl_easy_cleanup(easy);
                t->request.done(failed(t->request.request.url, "cannot start the request"));
                delete t;
                continue;
            }
            active[easy] = t;
        }
        int running = 0;
        curl_multi_perform(m, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            CURL* easy = msg->easy_handle;
            CURLcode code = msg->data.result;
            active.erase(easy);
            finish(m, easy, code);
        }
        curl_multi_poll(m, nullptr, 0, 1000, nullptr);
    }
    // Stopped: abandon what is still in flight; nobody is told.
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& [easy, t] : active) {
        curl_multi_remove_handle(m, easy);
        curl_easy_cleanup(easy);
        abandoned.push_back(t);
    }
}

void CurlTransport::State::stopWorker()
{
    CURLM* m = nullptr;
    std::deque<Request> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!multi)
            return;
        stop = true;
        dropped.swap(queue);
        curl_multi_wakeup(multi);
        m = multi;
    }
    if (worker.joinable())
        worker.join();
    std::vector<Transfer*> gone;
    {
        std::lock_guard<std::mutex> lock(mutex);
        curl_multi_cleanup(m);
        multi = nullptr;
        stop = false;
        gone.swap(abandoned);
    }
    for (Transfer* t : gone)
        delete t;
}

CurlTransport::CurlTransport() : state_(std::make_unique<State>())
{
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransport::~CurlTransport() { shutdown(); }

void CurlTransport::start(HttpRequest request, Done done)
{
    State& s = *state_;
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.multi) {
        s.multi = curl_multi_init();
        if (!s.multi) {
            done(failed(request.url, "cannot start the HTTP client"));
            return;
        }
        // Transfers beyond the caps wait in the multi handle, holding no socket.
        curl_multi_setopt(s.multi, CURLMOPT_MAX_HOST_CONNECTIONS, HttpLimits::kMaxConnectionsPerHost);
        curl_multi_setopt(s.multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, HttpLimits::kMaxConnections);
        curl_multi_setopt(s.multi, CURLMOPT_MAXCONNECTS, HttpLimits::kMaxConnections);
        s.stop = false;
        s.worker = std::thread([&s, m = s.multi] { s.run(m); });
    }
    s.queue.push_back(Request{std::move(request), std::move(done)});
    curl_multi_wakeup(s.multi);
}

void CurlTransport::shutdown() { state_->stopWorker(); }

} // namespace curl
