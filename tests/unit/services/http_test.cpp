/*
 * Drives the shared HttpClient two ways: with real requests to a loopback server, and with a fake
 * transport that keeps each request and its answer callback for the test to fire. A typical test
 * starts a request, checks that nothing was delivered inside the call, steps frames until the
 * callback has filled a slot, then inspects the response. Answers arrive while frames are stepped,
 * so a test that waits without stepping would wait in vain. The client is one object for the whole
 * process, so the observer, user agent and transport a test sets have to be put back before the
 * next one runs.
 */
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FrameLoop.h"
#include "LoopbackServer.h"
#include "engine/core/Director.h"
#include "engine/services/Http.h"
#include "platform/curl/CurlTransport.h"

using eng::HttpClient;
using eng::HttpResponse;
using testsupport::LoopbackServer;
using testsupport::stepFrames;
using testsupport::stepFramesUntil;

namespace {

// Before any thread exists: a proxy from the environment must not take our loopback requests.
const bool kProxiesCleared = [] {
    // Upper and lower case names are both listed because proxy settings are commonly read under
    // either spelling.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(name);
    return true;
}();

// An empty response means the callback has not run. A failed request still fills it, with
// succeeded false, so "no answer yet" and "answered with a failure" stay distinct.
struct Answer {
    std::optional<HttpResponse> response;
    std::thread::id thread;
};

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.ok()); }
    // An observer may capture locals of the test body by reference, as the ordering test does, so
    // it must be gone before a later test delivers an answer.
    void TearDown() override { HttpClient::getInstance()->setDeliveredObserver(nullptr); }

    // Starts a GET; the answer lands in the returned slot.
    std::shared_ptr<Answer> start(const std::string& url)
    {
        // The callback holds its own share of the slot, so a caller may drop the returned pointer
        // and a late answer still writes to live memory.
        auto answer = std::make_shared<Answer>();
        HttpClient::getInstance()->get(url, [answer](const HttpResponse& r) {
            answer->response = r;
            answer->thread = std::this_thread::get_id();
        });
        return answer;
    }

    // Runs one request to its end and returns the answer. The checks are EXPECTs because a fatal
    // ASSERT cannot be used in a function that returns a value. If no answer comes in time, an
    // empty response is returned instead of reading an empty optional.
    HttpResponse fetch(const std::string& url)
    {
        auto answer = start(url);
        // No frame has been stepped since get(), so an answer here would have been delivered from
        // within the call.
        EXPECT_FALSE(answer->response) << "delivered inside get()";
        EXPECT_TRUE(stepFramesUntil([&] { return answer->response.has_value(); })) << url;
        // Frames are stepped on this thread, so the callback must have run on it too and not on a
        // network thread.
        EXPECT_EQ(answer->thread, std::this_thread::get_id()) << "not delivered on the engine thread";
        return answer->response.value_or(HttpResponse{});
    }

    LoopbackServer server;
};

std::string text(const HttpResponse& r) { return std::string(r.body.begin(), r.body.end()); }

} // namespace

TEST_F(HttpTest, A200IsASuccessWithItsBody)
{
    HttpResponse r = fetch(server.url("/ok"));
    EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(text(r), "hello");
    EXPECT_EQ(r.url, server.url("/ok"));
}

TEST_F(HttpTest, RequestsCarryTheApplicationsUserAgent)
{
    HttpClient* http = HttpClient::getInstance();
    http->setUserAgent("Probe/2.1");
    EXPECT_EQ(text(fetch(server.url("/agent"))), "Probe/2.1");
    // Besides testing the empty agent, this leaves the shared client without the probe's name for
    // later tests.
    http->setUserAgent("");
    EXPECT_EQ(text(fetch(server.url("/agent"))), "") << "an empty agent sends none";
}

TEST_F(HttpTest, A404CompletesButIsNotASuccess)
{
    // The exchange itself completed, so the status and the error page's body are kept although the
    // request counts as failed.
    HttpResponse r = fetch(server.url("/missing"));
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(text(r), "nope");
}

TEST_F(HttpTest, TheBodyCapIsEightMebibytes)
{
    // The cap is inclusive: a body of exactly 8 * 1024 * 1024 = 8388608 bytes still succeeds.
    HttpResponse exact = fetch(server.url("/exact"));
    EXPECT_TRUE(exact.succeeded);
    EXPECT_EQ(exact.body.size(), 8u * 1024 * 1024);

    HttpResponse big = fetch(server.url("/big"));
    // Past the cap the whole body is dropped; the caller does not get the first eight mebibytes.
    EXPECT_FALSE(big.succeeded);
    EXPECT_TRUE(big.body.empty());
}

TEST_F(HttpTest, AConnectionClosedEarlyIsAFailure)
{
    // The part that did arrive is discarded, so a caller cannot take a truncated body for a whole
    // one.
    HttpResponse r = fetch(server.url("/short"));
    EXPECT_FALSE(r.succeeded);
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyToHttp)
{
    HttpResponse ok = fetch(server.url("/redirect-ok"));
    EXPECT_TRUE(ok.succeeded);
    EXPECT_EQ(text(ok), "hello");

    // The first hop is an ordinary request, so the scheme has to be checked again at the redirect
    // and not just on the address given to get().
    HttpResponse file = fetch(server.url("/redirect-file"));
    EXPECT_FALSE(file.succeeded);
    EXPECT_TRUE(file.body.empty());
}

TEST_F(HttpTest, OtherSchemesFailWithoutAnyRequestInALaterFrame)
{
    // The list includes an empty address, one with no scheme, and "httpx", which a check for the
    // leading letters "http" alone would let through.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "", "127.0.0.1/ok",
                            "httpx://127.0.0.1/"}) {
        auto answer = start(url);
        EXPECT_FALSE(answer->response) << url;
        // Fatal, because the lines below dereference the response.
        ASSERT_TRUE(stepFramesUntil([&] { return answer->response.has_value(); })) << url;
        EXPECT_FALSE(answer->response->succeeded) << url;
        EXPECT_EQ(answer->response->status, 0) << url;
    }
    EXPECT_EQ(server.requestsSeen(), 0);
}

TEST_F(HttpTest, SchemesAreCaseInsensitive)
{
    std::string url = server.url("/ok");
    url.replace(0, 4, "HTTP");
    EXPECT_TRUE(fetch(url).succeeded);
}

TEST_F(HttpTest, TheObserverSeesEachAnswerAfterItsCallback)
{
    std::vector<std::string> order;
    HttpClient::getInstance()->setDeliveredObserver(
        [&](const HttpResponse& r) { order.push_back("observer " + std::to_string(r.status)); });
    bool done = false;
    HttpClient::getInstance()->get(server.url("/missing"), [&](const HttpResponse& r) {
        order.push_back("callback " + std::to_string(r.status));
        done = true;
    });
    ASSERT_TRUE(stepFramesUntil([&] { return done; }));
    // The callback sets done before the observer has its turn, so one more frame leaves room for
    // an observer call that comes later.
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"callback 404", "observer 404"}));
}

TEST_F(HttpTest, ManyRequestsAreAllAnswered)
{
    std::vector<std::shared_ptr<Answer>> answers;
    // Indexes 0, 3, 6 and 9 ask for the missing page and the other eight for the good one.
    // Checking the status by index later shows that no answer went to another request's callback.
    for (int i = 0; i < 12; ++i)
        answers.push_back(start(server.url(i % 3 == 0 ? "/missing" : "/ok")));
    ASSERT_TRUE(stepFramesUntil([&] {
        for (auto& a : answers)
            if (!a->response)
                return false;
        return true;
    }));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(answers[i]->response->status, i % 3 == 0 ? 404 : 200) << i;
}

namespace {

// Every request `ms` slow; the most answered at once over all the servers that share `count`.
struct SharedCount {
    // now is the number of handlers running at this moment; peak is the highest value now has
    // reached.
    std::atomic<int> now{0}, peak{0};
};
void serveSlowly(vtest::LoopbackHttpServer& server, const std::string& path, int ms,
                 const std::shared_ptr<SharedCount>& count)
{
    server.handle(path, [ms, count](const std::string&) {
        // The incremented value includes this request, so the first one running sees 1.
        const int at = ++count->now;
        // Raises peak to at least this value without a lock. A failed exchange reloads seen, so
        // the loop ends once this value is stored or another thread has stored one as high: with
        // at 3 and seen 2, if another handler stores 4 first, seen becomes 4 and the loop stops.
        for (int seen = count->peak.load(); at > seen && !count->peak.compare_exchange_weak(seen, at);) {
        }
        // Sleeping while still counted makes requests overlap long enough for the peak to show how
        // many the client runs at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        // Counted down before the reply is returned. Otherwise the client could receive the answer
        // and start its next request while this one was still counted, and the peak could pass the
        // limit.
        --count->now;
        return vtest::HttpReply::ok("slow");
    });
}

// True once each callback has run, whether its request succeeded or failed; callers check success
// separately. An empty list counts as answered.
bool allAnswered(const std::vector<std::shared_ptr<Answer>>& answers)
{
    for (const auto& a : answers)
        if (!a->response)
            return false;
    return true;
}

} // namespace

TEST_F(HttpTest, OneHostGetsAtMostSixConnectionsAndTheRestWaitTheirTurn)
{
    auto count = std::make_shared<SharedCount>();
    serveSlowly(server, "/slow", 150, count);
    std::vector<std::shared_ptr<Answer>> answers;
    // Twenty requests against a limit of six run roughly as 6 + 6 + 6 + 2, so some must wait and
    // the limit is really reached. That is why the peak is compared for equality below.
    for (int i = 0; i < 20; ++i)
        answers.push_back(start(server.url("/slow")));
    ASSERT_TRUE(stepFramesUntil([&] { return allAnswered(answers); }));
    for (const auto& a : answers)
        EXPECT_TRUE(a->response->succeeded);
    EXPECT_EQ(count->peak.load(), int(eng::HttpLimits::kMaxConnectionsPerHost));
}

TEST_F(HttpTest, AllHostsTogetherGetAtMostSixteenConnections)
{
    // Four servers of six connections each could hold twenty-four.
    auto count = std::make_shared<SharedCount>();
    std::vector<std::unique_ptr<vtest::LoopbackHttpServer>> servers;
    std::vector<std::shared_ptr<Answer>> answers;
    for (int s = 0; s < 4; ++s) {
        servers.push_back(std::make_unique<vtest::LoopbackHttpServer>());
        ASSERT_TRUE(servers.back()->ok());
        serveSlowly(*servers.back(), "/slow", 300, count);
        // Thirty-two requests in all, eight per server, so each server has more than its six
        // connections' worth and the overall limit is the one that binds.
        for (int i = 0; i < 8; ++i)
            answers.push_back(start(servers.back()->url("/slow")));
    }
    ASSERT_TRUE(stepFramesUntil([&] { return allAnswered(answers); }));
    for (const auto& a : answers)
        EXPECT_TRUE(a->response->succeeded);
    // Only an upper bound, since how many handlers overlap across four servers depends on timing.
    // The next check sets the lower bound: more than one host's share ran together.
    EXPECT_LE(count->peak.load(), int(eng::HttpLimits::kMaxConnections));
    EXPECT_GT(count->peak.load(), int(eng::HttpLimits::kMaxConnectionsPerHost)) << "the hosts run side by side";
}

TEST_F(HttpTest, ShutdownWithARequestInFlightReturnsAndDropsIt)
{
    auto hanging = start(server.url("/hang"));
    // Waits until the server has the request, so that shutdown meets a transfer in flight and not
    // one still queued.
    ASSERT_TRUE(stepFramesUntil([&] { return server.requestsSeen() == 1; }));
    HttpClient::getInstance()->shutdown();
    HttpClient::getInstance()->shutdown(); // twice is harmless
    stepFrames(5);
    EXPECT_FALSE(hanging->response) << "an abandoned request was answered";

    // The client starts again on the next request.
    EXPECT_TRUE(fetch(server.url("/ok")).succeeded);
}

TEST_F(HttpTest, ShutdownDropsQueuedRequestsToo)
{
    std::vector<std::shared_ptr<Answer>> answers;
    for (int i = 0; i < 4; ++i)
        answers.push_back(start(server.url("/hang")));
    // No frame is stepped and the server is not waited for, so shutdown comes while requests may
    // still be waiting to start.
    HttpClient::getInstance()->shutdown();
    stepFrames(5);
    for (auto& a : answers)
        EXPECT_FALSE(a->response);
}

TEST_F(HttpTest, AShutdownRightAfterARequestLeavesTheNextRequestWorking)
{
    // The worker is started by a request: stopping it at once, again and again, must neither
    // hang nor keep the next worker from answering.
    for (int round = 0; round < 20; ++round) {
        start(server.url("/ok"));
        HttpClient::getInstance()->shutdown();
    }
    EXPECT_TRUE(fetch(server.url("/ok")).succeeded);
}

// The transport is the platform's: the client hands it the request, and whatever thread the
// transport answers on, the answer arrives on the engine thread in a later frame.
namespace {

// Answers nothing by itself: a request stays open until the test calls its entry in pending.
// seen[i] and pending[i] belong to the same request because start() appends to both.
struct FakeTransport : eng::HttpTransport {
    std::vector<eng::HttpRequest> seen;
    std::vector<Done> pending;
    std::shared_ptr<int> shutdowns = std::make_shared<int>(0); // outlives the transport
    void start(eng::HttpRequest request, Done done) override
    {
        seen.push_back(std::move(request));
        pending.push_back(std::move(done));
    }
    void shutdown() override { ++*shutdowns; }
};

class HttpTransportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<FakeTransport>();
        // The client takes ownership on the next line; this plain pointer is kept so the test can
        // still reach the fake.
        fake = owned.get();
        HttpClient::getInstance()->setTransport(std::move(owned));
    }
    // The next tests get the platform's transport back.
    void TearDown() override
    {
        HttpClient::getInstance()->setUserAgent("");
        HttpClient::getInstance()->setTransport(std::make_unique<curl::CurlTransport>());
    }
    // Not owned, and valid only while the fake is the client's transport. A test that replaces the
    // transport must stop using it.
    FakeTransport* fake = nullptr;
};

} // namespace

TEST_F(HttpTransportTest, AnAnswerFromAnotherThreadArrivesOnTheEngineThread)
{
    HttpClient::getInstance()->setUserAgent("Probe/3");
    std::optional<HttpResponse> got;
    std::thread::id where;
    HttpClient::getInstance()->get("https://example.invalid/a", [&](const HttpResponse& r) {
        got = r;
        where = std::this_thread::get_id();
    });
    ASSERT_EQ(fake->seen.size(), 1u);
    EXPECT_EQ(fake->seen[0].url, "https://example.invalid/a");
    EXPECT_EQ(fake->seen[0].userAgent, "Probe/3");
    // The join guarantees that the answer has been handed over before the next check, so an empty
    // got means it is waiting for a frame and not that it has yet to arrive.
    std::thread([&] {
        fake->pending[0](eng::HttpTransfer{"https://example.invalid/a", true, 200, {'o', 'k'}, ""});
    }).join();
    EXPECT_FALSE(got) << "answered outside a frame";
    stepFrames(1);
    ASSERT_TRUE(got);
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_EQ(text(*got), "ok");
}

namespace {
// completed and status are what the transport reports; succeeded and keepsBody are what the client
// must make of them.
struct ReportCase {
    const char* name;
    bool completed;
    long status;
    bool succeeded;
    bool keepsBody;
};
// The rows test both edges of the success range: 200 and 299 succeed, 199 and 300 do not. They
// also show that a completed transfer keeps its body whatever its status, while one broken off
// loses it even after a 200.
const ReportCase kReportCases[] = {
    {"Completed200", true, 200, true, true},
    {"Completed299", true, 299, true, true},
    {"Completed199", true, 199, false, true},
    {"Completed300", true, 300, false, true},
    {"Completed404", true, 404, false, true},
    {"BrokenOffAfter200", false, 200, false, false},
    {"BrokenOffWithoutStatus", false, 0, false, false},
};
// WithParamInterface is used because the fixture already derives from ::testing::Test;
// TestWithParam would bring in that base a second time.
class TransportReportTest : public HttpTransportTest, public ::testing::WithParamInterface<ReportCase> {};
} // namespace

TEST_P(TransportReportTest, TheClientAloneDecidesWhetherARequestSucceeded)
{
    const ReportCase& c = GetParam();
    std::optional<HttpResponse> got;
    HttpClient::getInstance()->get("https://example.invalid/r", [&](const HttpResponse& r) { got = r; });
    ASSERT_EQ(fake->pending.size(), 1u);
    // Each case hands over the same four bytes, so an empty body in the answer means the client
    // dropped it.
    fake->pending[0](eng::HttpTransfer{
        "https://example.invalid/r", c.completed, c.status, {'b', 'o', 'd', 'y'}, c.completed ? "" : "reset by peer"});
    stepFrames(1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->succeeded, c.succeeded);
    // The status passes through even when the transfer failed: BrokenOffAfter200 reports 200 with
    // succeeded false.
    EXPECT_EQ(got->status, c.status);
    EXPECT_EQ(text(*got), c.keepsBody ? "body" : "");
}

INSTANTIATE_TEST_SUITE_P(Reports, TransportReportTest, ::testing::ValuesIn(kReportCases),
                         [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST_F(HttpTransportTest, ReplacingOrStoppingTheTransportShutsItDown)
{
    // A share of the counter is taken first, because the fake cannot be read once the client has
    // replaced it.
    const std::shared_ptr<int> shutdowns = fake->shutdowns;
    // Stopping the client leaves the transport installed, which is why replacing it below stops it
    // again and the count goes from 1 to 2.
    HttpClient::getInstance()->shutdown();
    EXPECT_EQ(*shutdowns, 1);
    // Without a transport a request fails in the next frame and reaches no network.
    HttpClient::getInstance()->setTransport(nullptr);
    fake = nullptr;
    EXPECT_EQ(*shutdowns, 2) << "the replaced transport was not stopped";
    std::optional<HttpResponse> got;
    HttpClient::getInstance()->get("http://127.0.0.1:1/", [&](const HttpResponse& r) { got = r; });
    // Even a request that cannot be sent is not answered inside get(), so callers see the same
    // order of events on failure as on success.
    EXPECT_FALSE(got);
    stepFrames(1);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->succeeded);
    EXPECT_EQ(got->status, 0);
}
