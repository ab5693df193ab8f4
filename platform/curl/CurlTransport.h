#pragma once
// HTTP for the native backends: libcurl's multi interface on one worker thread, which drives
// all transfers, answers through the client's `done` from that thread, and on shutdown drops
// what is in flight and exits.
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
