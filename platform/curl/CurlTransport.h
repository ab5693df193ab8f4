#pragma once
// HTTP for the native backends: libcurl's multi interface on one worker thread, started by the
// first request, which opens the library, drives all transfers, answers through the client's
// `done` from that thread (a failure too, when the library cannot be opened), and on shutdown
// drops what is in flight and exits.
#include <memory>

#include "engine/services/Http.h"

namespace curl {

class CurlTransport : public eng::HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override; // shuts down
    void start(eng::HttpRequest request, Done done) override;
    void shutdown() override;

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace curl
