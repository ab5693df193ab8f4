/*
 * Runs HTTP transfers on a worker thread that is started by the first request. start() puts
 * requests in a queue under the State mutex and wakes the worker; run() takes them over, drives
 * them through one multi handle, and finish() hands the result to the request's callback. If the
 * library or the multi handle is unavailable, start() answers at once on the calling thread.
 * shutdown() joins the worker and drops unfinished requests without calling them back; a later
 * start() creates a new handle and worker.
 */
#include "platform/curl/CurlTransport.h"

#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/curl/CurlLibrary.h"

namespace curl {

using eng::HttpLimits;
using eng::HttpRequest;
using eng::HttpTransfer;

namespace {

// Only called once curlLibrary() has answered: a multi handle exists only then.
const CurlLibrary& api() { return *curlLibrary(); }

struct Request {
    HttpRequest request;
    eng::HttpTransport::Done done;
};

// One request in flight, allocated on the heap because libcurl keeps its address for the body
// callback and as private data. The worker owns it until finish() deletes it or the stop moves it
// to `abandoned`.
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

// A body of exactly kMaxBody bytes is accepted. Returning a count other than n makes libcurl end
// the transfer with a write error, and overCap lets finish() tell this from a real one.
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
    CURL* easy = api().easyInit();
    if (!easy)
        return nullptr;
    const HttpRequest& r = t->request.request;
    // setopt is variadic, so the compiler does not convert its arguments: numeric options must be
    // passed as long. Strings are copied by libcurl.
    api().easySetopt(easy, CURLOPT_URL, r.url.c_str());
    api().easySetopt(easy, CURLOPT_PRIVATE, t);
    api().easySetopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    api().easySetopt(easy, CURLOPT_WRITEDATA, t);
    // Without this, libcurl may use signals for name lookup timeouts, which do not suit a program
    // with several threads.
    api().easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    api().easySetopt(easy, CURLOPT_CONNECTTIMEOUT, HttpLimits::kConnectTimeoutSeconds);
    api().easySetopt(easy, CURLOPT_TIMEOUT, HttpLimits::kTotalTimeoutSeconds);
    api().easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    api().easySetopt(easy, CURLOPT_MAXREDIRS, HttpLimits::kMaxRedirects);
#if LIBCURL_VERSION_NUM >= 0x075500
    // 0x075500 is 7.85.0, the first version with the string options. Redirects are held to the
    // same two protocols as the first address.
    api().easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    api().easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    api().easySetopt(easy, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
    api().easySetopt(easy, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    if (!r.userAgent.empty())
        api().easySetopt(easy, CURLOPT_USERAGENT, r.userAgent.c_str());
    return easy;
}

// Both getinfo calls must come before the cleanup, which destroys the easy handle. The transfer's
// url is the one requested, even after redirects, and status stays 0 if no response arrived. An
// HTTP error such as 404 still counts as completed, with its body.
void finish(CURLM* multi, CURL* easy, CURLcode code)
{
    Transfer* t = nullptr;
    api().easyGetinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    long status = 0;
    api().easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    api().multiRemoveHandle(multi, easy);
    api().easyCleanup(easy);

    HttpTransfer transfer;
    transfer.url = t->request.request.url;
    transfer.status = status;
    transfer.completed = code == CURLE_OK;
    if (code == CURLE_OK)
        transfer.body = std::move(t->body);
    else if (t->overCap)
        transfer.problem = "body larger than " + std::to_string(HttpLimits::kMaxBody) + " bytes";
    else
        transfer.problem = api().easyStrerror(code);
    t->request.done(std::move(transfer));
    delete t;
}

} // namespace

// The mutex guards the queue, the stop flag, the multi pointer and the abandoned list.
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
    // Touched by the worker alone, so it needs no lock.
    std::map<CURL*, Transfer*> active;
    for (;;) {
        std::deque<Request> incoming;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stop)
                break;
            // Swapping empties the queue in one short step, so start() is not held up while
            // transfers are set up and driven.
            incoming.swap(queue);
        }
        for (Request& r : incoming) {
            auto* t = new Transfer{std::move(r), {}, false};
            CURL* easy = makeEasy(t);
            if (!easy || api().multiAddHandle(m, easy) != CURLM_OK) {
                if (easy)
                    api().easyCleanup(easy);
                t->request.done(failed(t->request.request.url, "cannot start the request"));
                delete t;
                continue;
            }
            active[easy] = t;
        }
        int running = 0;
        api().multiPerform(m, &running);
        int left = 0;
        while (CURLMsg* msg = api().multiInfoRead(m, &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            CURL* easy = msg->easy_handle;
            // Copied out first because the message is no longer valid once finish() removes the
            // handle.
            CURLcode code = msg->data.result;
            // Erased before finish() frees both, or the loop after a stop would touch freed
            // memory.
            active.erase(easy);
            finish(m, easy, code);
        }
        // Sleeps until a socket is ready, a wakeup comes or a second has passed. A wakeup sent
        // while the worker is busy makes the next poll return at once, so a request queued after
        // the swap does not wait out the second.
        api().multiPoll(m, nullptr, 0, 1000, nullptr);
    }
    // Stopped: abandon what is still in flight; nobody is told.
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& [easy, t] : active) {
        api().multiRemoveHandle(m, easy);
        api().easyCleanup(easy);
        abandoned.push_back(t);
    }
}

void CurlTransport::State::stopWorker()
{
    CURLM* m = nullptr;
    std::deque<Request> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // No multi handle means no worker, so a repeated shutdown, such as the destructor's, does
        // nothing.
        if (!multi)
            return;
        stop = true;
        dropped.swap(queue);
        api().multiWakeup(multi);
        m = multi;
    }
    // Joined without the mutex, which the worker takes to see the stop flag and again to hand over
    // its transfers.
    if (worker.joinable())
        worker.join();
    std::vector<Transfer*> gone;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The worker has ended and has detached its easy handles by now, so the multi handle can
        // go.
        api().multiCleanup(m);
        multi = nullptr;
        stop = false;
        // Taken out under the lock but deleted after it, so the callbacks' destructors run without
        // the mutex held.
        gone.swap(abandoned);
    }
    for (Transfer* t : gone)
        delete t;
}

CurlTransport::CurlTransport() : state_(std::make_unique<State>()) {}

CurlTransport::~CurlTransport() { shutdown(); }

void CurlTransport::start(HttpRequest request, Done done)
{
    State& s = *state_;
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.multi) {
        if (!curlLibrary()) {
            done(failed(request.url, "no HTTP library"));
            return;
        }
        s.multi = api().multiInit();
        if (!s.multi) {
            done(failed(request.url, "cannot start the HTTP client"));
            return;
        }
        // Transfers beyond the caps wait in the multi handle, holding no socket.
        api().multiSetopt(s.multi, CURLMOPT_MAX_HOST_CONNECTIONS, HttpLimits::kMaxConnectionsPerHost);
        api().multiSetopt(s.multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, HttpLimits::kMaxConnections);
        api().multiSetopt(s.multi, CURLMOPT_MAXCONNECTS, HttpLimits::kMaxConnections);
        s.stop = false;
        // The worker refers to the State by reference, which holds because the destructor joins it
        // before state_ is destroyed.
        s.worker = std::thread([&s, m = s.multi] { s.run(m); });
    }
    s.queue.push_back(Request{std::move(request), std::move(done)});
    api().multiWakeup(s.multi);
}

void CurlTransport::shutdown() { state_->stopWorker(); }

} // namespace curl
