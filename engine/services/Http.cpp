// One worker thread drives all transfers through a curl multi handle. Answers are posted
// to the engine thread; shutdown wakes the worker, which drops its transfers and exits.
#include "engine/services/Http.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <strings.h>
#include <thread>

#include <curl/curl.h>

#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr const char* kTag = "http";
constexpr std::size_t kMaxBody = 8 * 1024 * 1024;
constexpr long kConnectTimeout = 10;
constexpr long kTotalTimeout = 30;
constexpr long kMaxRedirects = 5;

struct Request {
    std::string url;
    std::string userAgent;
    HttpClient::Callback cb;
};

struct Transfer {
    Request request;
    std::vector<char> body;
    bool overCap = false;
};

struct State {
    std::mutex mutex;
    std::deque<Request> queue;
    bool stop = false;
    CURLM* multi = nullptr; // lives while the worker runs; wakeups go through the mutex
    std::thread worker;
    std::function<void(const HttpResponse&)> observer; // engine thread only
    std::string userAgent;                             // engine thread only
    // Transfers dropped by a stopping worker; their callbacks are destroyed on the engine thread.
    std::vector<Transfer*> abandoned;

    ~State();
};

void stopWorker(State& s);
State::~State() { stopWorker(*this); }

State& state()
{
    // The director outlives this state, so the worker never posts into a destroyed scheduler.
    Director::getInstance();
    static State s;
    return s;
}

bool hasWebScheme(const std::string& url)
{
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

// Posts the answer; the optional problem is logged on the engine thread too.
void deliver(HttpResponse response, HttpClient::Callback cb, std::string problem = {})
{
    Director::getInstance()->getScheduler()->postToEngineThread(
        [response = std::move(response), cb = std::move(cb), problem = std::move(problem)]() {
            if (!problem.empty())
                logWarn(kTag, "%s: %s", response.url.c_str(), problem.c_str());
            if (cb)
                cb(response);
            if (state().observer)
                state().observer(response);
        });
}

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > kMaxBody) {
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
    curl_easy_setopt(easy, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeout);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, kTotalTimeout);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    if (!t->request.userAgent.empty())
        curl_easy_setopt(easy, CURLOPT_USERAGENT, t->request.userAgent.c_str());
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

    HttpResponse response;
    response.url = t->request.url;
    response.status = status;
    response.succeeded = code == CURLE_OK && status >= 200 && status <= 299;
    std::string problem;
    if (code == CURLE_OK)
        response.body = std::move(t->body);
    else if (t->overCap)
        problem = "body larger than " + std::to_string(kMaxBody) + " bytes";
    else
        problem = curl_easy_strerror(code);
    deliver(std::move(response), std::move(t->request.cb), std::move(problem));
    delete t;
}

void runWorker(State* s, CURLM* multi)
{
    std::map<CURL*, Transfer*> active;
    for (;;) {
        std::deque<Request> incoming;
        {
            std::lock_guard<std::mutex> lock(s->mutex);
            if (s->stop)
                break;
            incoming.swap(s->queue);
        }
        for (Request& r : incoming) {
            auto* t = new Transfer{std::move(r), {}, false};
            CURL* easy = makeEasy(t);
            if (!easy || curl_multi_add_handle(multi, easy) != CURLM_OK) {
                if (easy)
                    curl_easy_cleanup(easy);
                deliver(HttpResponse{t->request.url, false, 0, {}}, std::move(t->request.cb),
                        "cannot start the request");
                delete t;
                continue;
            }
            active[easy] = t;
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            CURL* easy = msg->easy_handle;
            CURLcode code = msg->data.result;
            active.erase(easy);
            finish(multi, easy, code);
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Stopped: abandon what is still in flight; nobody is told.
    std::lock_guard<std::mutex> lock(s->mutex);
    for (auto& [easy, t] : active) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        s->abandoned.push_back(t);
    }
}

void stopWorker(State& s)
{
    CURLM* multi = nullptr;
    std::deque<Request> dropped;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.multi)
            return;
        s.stop = true;
        dropped.swap(s.queue);
        curl_multi_wakeup(s.multi);
        multi = s.multi;
    }
    if (s.worker.joinable())
        s.worker.join();
    std::vector<Transfer*> abandoned;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        curl_multi_cleanup(multi);
        s.multi = nullptr;
        s.stop = false;
        abandoned.swap(s.abandoned);
    }
    for (Transfer* t : abandoned)
        delete t;
}

} // namespace

HttpClient* HttpClient::getInstance()
{
    static HttpClient instance;
    return &instance;
}

void HttpClient::get(const std::string& url, Callback cb)
{
    if (!hasWebScheme(url)) {
        logWarn(kTag, "%s: only http and https are fetched", url.c_str());
        deliver(HttpResponse{url, false, 0, {}}, std::move(cb));
        return;
    }
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.multi) {
        s.multi = curl_multi_init();
        if (!s.multi) {
            logError(kTag, "cannot start the HTTP client");
            deliver(HttpResponse{url, false, 0, {}}, std::move(cb));
            return;
        }
        s.stop = false;
        s.worker = std::thread(runWorker, &s, s.multi);
    }
    s.queue.push_back(Request{url, s.userAgent, std::move(cb)});
    curl_multi_wakeup(s.multi);
}

void HttpClient::setDeliveredObserver(std::function<void(const HttpResponse&)> fn) { state().observer = std::move(fn); }

void HttpClient::setUserAgent(const std::string& agent) { state().userAgent = agent; }

void HttpClient::shutdown() { stopWorker(state()); }

} // namespace eng
