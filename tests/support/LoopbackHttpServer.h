#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (a free port) for tests that fetch, one thread per
// connection. Each path answers as its reply says (a status and a body, after a delay; raw
// bytes and then an early close; never); a path without a reply answers 500. It counts the
// requests of each path and how many were being answered at once.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vtest {

struct HttpReply {
    enum class Kind {
        Answer, // status line, Content-Length, Connection: close, the extra headers, the body
        Raw,    // the body's bytes as they stand, then the connection closes
        Hang,   // reads the request and never answers
    };
    Kind kind = Kind::Answer;
    std::string status = "200 OK";
    std::string body;
    std::string headers; // extra header lines, each ending in "\r\n"
    int delayMs = 0;     // waited before answering

    static HttpReply ok(std::string body)
    {
        HttpReply r;
        r.body = std::move(body);
        return r;
    }
    static HttpReply withStatus(std::string status, std::string body = "")
    {
        HttpReply r;
        r.status = std::move(status);
        r.body = std::move(body);
        return r;
    }
    static HttpReply raw(std::string bytes)
    {
        HttpReply r;
        r.kind = Kind::Raw;
        r.body = std::move(bytes);
        return r;
    }
    static HttpReply hang()
    {
        HttpReply r;
        r.kind = Kind::Hang;
        return r;
    }
};

class LoopbackHttpServer {
public:
    // The reply to a request, from its whole header text.
    using Handler = std::function<HttpReply(const std::string& request)>;

    LoopbackHttpServer()
    {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ok_ = ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(listenFd_, 64) == 0;
        socklen_t len = sizeof addr;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    virtual ~LoopbackHttpServer()
    {
        stop_ = true;
        acceptor_.join(); // no connection comes after this
        std::vector<std::thread> connections;
        {
            // Not held while joining: a connection looks its reply up under the same lock.
            std::lock_guard<std::mutex> lock(mutex_);
            connections.swap(connections_);
        }
        for (std::thread& t : connections)
            t.join();
        ::close(listenFd_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool ok() const { return ok_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void serve(const std::string& path, HttpReply reply)
    {
        handle(path, [reply](const std::string&) { return reply; });
    }
    void handle(const std::string& path, Handler handler)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handlers_[path] = std::move(handler);
    }

    int requestsSeen() const { return requests_.load(); }
    int requestsFor(const std::string& path) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = perPath_.find(path);
        return found == perPath_.end() ? 0 : found->second;
    }
    // The most requests that were being answered at the same moment.
    int peakInFlight() const { return peak_.load(); }

    // The value of a header in a request's text, "" when it has none.
    static std::string headerValue(const std::string& request, const std::string& name)
    {
        const std::size_t at = request.find("\r\n" + name + ": ");
        if (at == std::string::npos)
            return "";
        const std::size_t start = at + name.size() + 4;
        return request.substr(start, request.find("\r\n", start) - start);
    }

private:
    // Waits for the socket to become readable, giving up when the server stops.
    bool waitReadable(int fd)
    {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            int r = ::poll(&p, 1, 20);
            if (r > 0)
                return true;
            if (r < 0)
                return false;
        }
        return false;
    }

    // Sleeps, giving up when the server stops.
    void pause(int ms)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!stop_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    void acceptLoop()
    {
        while (waitReadable(listenFd_)) {
            int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd < 0)
                continue;
            std::lock_guard<std::mutex> lock(mutex_);
            connections_.emplace_back([this, fd] {
                answer(fd);
                ::close(fd);
            });
        }
    }

    static bool sendAll(int fd, const std::string& data)
    {
        std::size_t done = 0;
        while (done < data.size()) {
            ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    HttpReply replyFor(const std::string& path, const std::string& request)
    {
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++perPath_[path];
            auto found = handlers_.find(path);
            if (found != handlers_.end())
                handler = found->second;
        }
        return handler ? handler(request) : HttpReply::withStatus("500 Internal Server Error", "unknown path");
    }

    void answer(int fd)
    {
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (!waitReadable(fd))
                return;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                return;
            request.append(buf, static_cast<std::size_t>(n));
        }
        ++requests_;
        const int now = ++inFlight_;
        for (int seen = peak_.load(); now > seen && !peak_.compare_exchange_weak(seen, now);) {
        }
        std::size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        const HttpReply reply = replyFor(path, request);
        pause(reply.delayMs);
        switch (reply.kind) {
        case HttpReply::Kind::Answer:
            sendAll(fd, "HTTP/1.1 " + reply.status + "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                            "\r\nConnection: close\r\n" + reply.headers + "\r\n" + reply.body);
            break;
        case HttpReply::Kind::Raw:
            sendAll(fd, reply.body);
            break;
        case HttpReply::Kind::Hang:
            while (waitReadable(fd) && ::recv(fd, buf, sizeof buf, 0) > 0) {
            }
            break;
        }
        --inFlight_;
    }

    int listenFd_ = -1;
    int port_ = 0;
    bool ok_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0}, inFlight_{0}, peak_{0};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, int> perPath_;
    std::vector<std::thread> connections_;
};

} // namespace vtest
