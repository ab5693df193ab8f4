#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (a free port), one thread per connection.
//   /ok          200 "hello"
//   /missing     404 "nope"
//   /exact       200, exactly 8 MiB
//   /big         200, 8 MiB + 1 byte
//   /short       200, Content-Length 100 but only 10 bytes, then the connection closes
//   /hang        reads the request and never answers
//   /redirect-ok 302 to /ok;  /redirect-file 302 to file:///etc/hostname
//   /agent       200, the request's User-Agent (empty without one)
#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

class LoopbackServer {
public:
    LoopbackServer()
    {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ok_ = ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(listenFd_, 16) == 0;
        socklen_t len = sizeof addr;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~LoopbackServer()
    {
        stop_ = true;
        acceptor_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        for (std::thread& t : connections_)
            t.join();
        ::close(listenFd_);
    }
    bool ok() const { return ok_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requestsSeen() const { return requests_.load(); }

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

    void acceptLoop()
    {
        while (waitReadable(listenFd_)) {
            int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd < 0)
                continue;
            std::lock_guard<std::mutex> lock(mutex_);
            connections_.emplace_back([this, fd] {
                serve(fd);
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

    static std::string response(const std::string& status, const std::string& body, const std::string& extra = "")
    {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + extra + "\r\n" + body;
    }

    static std::string headerValue(const std::string& request, const std::string& name)
    {
        const std::size_t at = request.find("\r\n" + name + ": ");
        if (at == std::string::npos)
            return "";
        const std::size_t start = at + name.size() + 4;
        return request.substr(start, request.find("\r\n", start) - start);
    }

    void serve(int fd)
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
        std::size_t start = request.find(' ') + 1;
        std::string path = request.substr(start, request.find(' ', start) - start);
        const std::size_t cap = 8 * 1024 * 1024;
        if (path == "/ok")
            sendAll(fd, response("200 OK", "hello"));
        else if (path == "/missing")
            sendAll(fd, response("404 Not Found", "nope"));
        else if (path == "/exact")
            sendAll(fd, response("200 OK", std::string(cap, 'e')));
        else if (path == "/big")
            sendAll(fd, response("200 OK", std::string(cap + 1, 'b')));
        else if (path == "/short")
            sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n0123456789");
        else if (path == "/redirect-ok")
            sendAll(fd, response("302 Found", "", "Location: /ok\r\n"));
        else if (path == "/redirect-file")
            sendAll(fd, response("302 Found", "", "Location: file:///etc/hostname\r\n"));
        else if (path == "/agent")
            sendAll(fd, response("200 OK", headerValue(request, "User-Agent")));
        else if (path == "/hang")
            while (waitReadable(fd) && ::recv(fd, buf, sizeof buf, 0) > 0) {
            }
        else
            sendAll(fd, response("500 Internal Server Error", "unknown path"));
    }

    int listenFd_ = -1;
    int port_ = 0;
    bool ok_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
};

} // namespace testsupport
