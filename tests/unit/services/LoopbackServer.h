#pragma once
// The HTTP client's test server (tests/support/LoopbackHttpServer.h) with these paths:
//   /ok          200 "hello"
//   /missing     404 "nope"
//   /exact       200, exactly 8 MiB
//   /big         200, 8 MiB + 1 byte
//   /short       200, Content-Length 100 but only 10 bytes, then the connection closes
//   /hang        reads the request and never answers
//   /redirect-ok 302 to /ok;  /redirect-file 302 to file:///etc/hostname
//   /agent       200, the request's User-Agent (empty without one)
#include <string>

#include "support/LoopbackHttpServer.h"

namespace testsupport {

class LoopbackServer : public vtest::LoopbackHttpServer {
public:
    LoopbackServer()
    {
        using vtest::HttpReply;
        const std::size_t cap = 8 * 1024 * 1024;
        serve("/ok", HttpReply::ok("hello"));
        serve("/missing", HttpReply::withStatus("404 Not Found", "nope"));
        serve("/exact", HttpReply::ok(std::string(cap, 'e')));
        serve("/big", HttpReply::ok(std::string(cap + 1, 'b')));
        serve("/short",
              HttpReply::raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n0123456789"));
        serve("/hang", HttpReply::hang());
        HttpReply toOk = HttpReply::withStatus("302 Found");
        toOk.headers = "Location: /ok\r\n";
        serve("/redirect-ok", toOk);
        HttpReply toFile = HttpReply::withStatus("302 Found");
        toFile.headers = "Location: file:///etc/hostname\r\n";
        serve("/redirect-file", toFile);
        handle("/agent", [](const std::string& request) { return HttpReply::ok(headerValue(request, "User-Agent")); });
    }
};

} // namespace testsupport
