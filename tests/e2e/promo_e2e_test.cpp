// The more-games screen through the driver, against a catalogue server on the loopback address:
// `host moreset` fetches the catalogue, the screen shows twelve icons, `host install` dims that
// app, start, close and the back key lead to the main menu, one `promo` event tells a script that
// the catalogue is ready, and a huge catalogue of pictures that never come leaves every save
// possible.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "DumpBoard.h"
#include "RunVarnel.h"
#include "engine/services/Value.h"
#include "support/PlannedGame.h"
#include "support/PromoServer.h"
#include "support/TempFolder.h"

namespace {

using e2e::Conversation;

// What the main menu's screen is called in the event stream.
constexpr const char* kMainMenuType = "MainMenuScene";

// Before any thread exists: a proxy from the environment must not take our loopback requests.
const bool kProxiesCleared = [] {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(name);
    return true;
}();

void collect(const Json::Value& record, std::vector<Json::Value>& out)
{
    out.push_back(record);
    for (const Json::Value& child : record["children"])
        collect(child, out);
}

class PromoE2E : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.ok()); }

    // A headless run that converses over its standard input and output.
    std::unique_ptr<Conversation> start(const std::string& target)
    {
        auto c = std::make_unique<Conversation>(std::vector<std::string>{
            "--headless", "--start", target, "--data-dir", dir.file("data"), "--script", "-", "--events", "-"});
        EXPECT_TRUE(c->started());
        return c;
    }

    // Frames, a few milliseconds of real time apart, until `count` HTTP answers have come; the
    // last dump (the running scene) is kept.
    bool waitForAnswers(Conversation& c, int count, int pauseMs = 5)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            c.send("frames 1");
            c.send("dump");
            std::vector<Json::Value> seen;
            lastDump = c.readUntil("dump", &seen);
            for (const Json::Value& ev : seen) {
                if (ev["ev"].asString() == "http")
                    ++answers;
                if (ev["ev"].asString() == "promo")
                    promoEvents.push_back(ev);
                if (ev["ev"].asString() == "scene")
                    scenes.push_back(ev["type"].asString());
            }
            if (answers >= count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
        return false;
    }

    Json::Value dump(Conversation& c)
    {
        c.send("dump");
        std::vector<Json::Value> seen;
        lastDump = c.readUntil("dump", &seen);
        for (const Json::Value& ev : seen) {
            if (ev["ev"].asString() == "scene")
                scenes.push_back(ev["type"].asString());
            if (ev["ev"].asString() == "promo")
                promoEvents.push_back(ev);
        }
        return lastDump;
    }

    // The nodes of the last dump whose picture is the cached file `name`.
    std::vector<Json::Value> withPicture(const std::string& name) const
    {
        std::vector<Json::Value> all, hits;
        collect(lastDump["root"], all);
        for (const Json::Value& n : all)
            if (n["file"].asString() == dir.file("data/" + name))
                hits.push_back(n);
        return hits;
    }
    // The centre of the menu item showing the cached picture `name`.
    std::string tapOn(const std::string& name) const
    {
        for (const Json::Value& n : withPicture(name))
            if (n["type"].asString() == "MenuItem") {
                const Json::Value& box = n["box"];
                return "tap " + std::to_string(box[0].asDouble() + box[2].asDouble() / 2) + " " +
                       std::to_string(box[1].asDouble() + box[3].asDouble() / 2);
            }
        ADD_FAILURE() << "no button shows " << name;
        return "dump";
    }

    std::string moreSet(int screen, int start = 0, const std::string& url = "")
    {
        return "host moreset AOS_PACKAGE png KR com.halvorn.varnel " + (url.empty() ? catalogue : url) + " " +
               std::to_string(screen) + " " + std::to_string(start);
    }

    // The more-games screen open and drawn over a ready catalogue, after this many HTTP answers
    // (the catalogue and the pictures not yet cached).
    std::unique_ptr<Conversation> openMoreGames(int screen, const std::string& installed = "", int fetched = 1 + 18)
    {
        auto c = start("more");
        if (!installed.empty())
            c->send("host install " + installed);
        c->send(moreSet(screen));
        EXPECT_TRUE(waitForAnswers(*c, fetched)) << answers << " answers";
        // The pictures are checked away from the engine thread; then the screen draws itself.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (withPicture("frame.png").size() != 12 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            c->send("frames 1");
            dump(*c);
        }
        EXPECT_EQ(withPicture("frame.png").size(), 12u);
        return c;
    }

    vtest::PromoServer server;
    vtest::TempFolder dir{"promo-e2e"};
    std::string catalogue = server.publish(server.catalogue(server.apps(12), 100));
    Json::Value lastDump;
    int answers = 0;
    std::vector<std::string> scenes;
    std::vector<Json::Value> promoEvents;
};

TEST_F(PromoE2E, TheScreenShowsTwelveIconsAndTheInstalledAppDimmed)
{
    auto c = openMoreGames(1, "com.maker.app003");
    int icons = 0;
    std::vector<Json::Value> all;
    collect(lastDump["root"], all);
    for (const Json::Value& node : all)
        if (node["type"].asString() == "MenuItem" && node["file"].asString().find("/data/app") != std::string::npos)
            ++icons;
    EXPECT_EQ(icons, 12);
    EXPECT_EQ(withPicture("frame.png").size(), 12u);

    const std::vector<Json::Value> app3 = withPicture("app003.png");
    ASSERT_FALSE(app3.empty());
    int dimmed = 0;
    for (const Json::Value& node : app3)
        if (node["type"].asString() == "Sprite" && node["opacity"].asInt() == 170)
            ++dimmed;
    EXPECT_EQ(dimmed, 1) << "its normal picture";
    EXPECT_EQ(withPicture("gotit.png").size(), 1u) << "one got-it mark";
    for (const Json::Value& node : withPicture("app004.png"))
        EXPECT_EQ(node["opacity"].asInt(), 255);
    c->closeInput();
    EXPECT_EQ(c->wait(), 0);
}

TEST_F(PromoE2E, StartCloseAndTheBackKeyLeadToTheMainMenu)
{
    bool cached = false; // after the first run, only the catalogue is fetched
    for (const std::string how : {"start.png", "close.png", "back"}) {
        scenes.clear();
        answers = 0;
        auto c = openMoreGames(0, "", cached ? 1 : 1 + 18);
        cached = true;
        c->send(how == "back" ? "key back" : tapOn(how));
        c->send("frames 1");
        dump(*c);
        ASSERT_EQ(scenes.size(), 2u) << how;
        EXPECT_EQ(scenes[0], "MoreScene");
        EXPECT_EQ(scenes[1], kMainMenuType) << how;
        c->closeInput();
        EXPECT_EQ(c->wait(), 0);
    }
}

TEST_F(PromoE2E, BothScreenKindsDrawAndTheirPicturesStayCachedForTheNextRun)
{
    for (int screen : {1, 0}) {
        answers = 0;
        auto c = openMoreGames(screen, "", screen ? 1 + 18 : 1 + 1);
        const std::string shot = dir.file("more" + std::to_string(screen) + ".png");
        c->send("screenshot " + shot);
        dump(*c);
        EXPECT_EQ(withPicture(screen ? "bg_col.png" : "bg_row.png").size(), 1u);
        c->closeInput();
        EXPECT_EQ(c->wait(), 0);
        EXPECT_TRUE(std::ifstream(shot).good());
    }
    // The second run fetched the catalogue and the wide background only.
    EXPECT_EQ(server.requestsSeen(), (1 + 6 + 12) + (1 + 1));
}

TEST_F(PromoE2E, TheIntroOpensTheScreenAtShowRate100AndNeverAt0)
{
    openMoreGames(1)->wait(); // the pictures cached: the intro's run fetches only its catalogue
    for (int rate : {100, 0, 100, 0}) {
        scenes.clear();
        answers = 0;
        const std::string url =
            server.publish(server.catalogue(server.apps(12), rate), "/rate" + std::to_string(rate) + ".json");
        auto c = start("intro");
        c->send(moreSet(1, 0, url));
        // A frame every 20 ms of real time: the catalogue and the check of its cached pictures
        // (a few milliseconds) end long before the intro's three seconds.
        ASSERT_TRUE(waitForAnswers(*c, 1, 20));
        for (int frame = 0; frame < 50; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            c->send("frames 1");
        }
        dump(*c);
        ASSERT_EQ(scenes, std::vector<std::string>{"IntroScene"}) << "the intro ended before the catalogue came";
        c->send("wait 3");
        dump(*c);
        EXPECT_EQ(scenes, (std::vector<std::string>{"IntroScene", rate == 100 ? "MoreScene" : kMainMenuType}))
            << "rate " << rate;
        c->closeInput();
        EXPECT_EQ(c->wait(), 0);
    }
}

TEST_F(PromoE2E, OnePromoEventSaysTheCatalogueIsReadyOnceItsPicturesAreChecked)
{
    auto c = start("more");
    c->send(moreSet(1));
    ASSERT_TRUE(waitForAnswers(*c, 1 + 18));
    EXPECT_TRUE(promoEvents.empty()) << "ready only after the check of the pictures";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (promoEvents.empty() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        c->send("frames 1");
        dump(*c);
    }
    c->send("frames 30");
    dump(*c);
    ASSERT_EQ(promoEvents.size(), 1u);
    EXPECT_EQ(promoEvents[0]["state"].asString(), "ready");
    EXPECT_EQ(promoEvents[0]["apps"].asInt(), 12);
    EXPECT_EQ(withPicture("frame.png").size(), 12u) << "the screen draws itself with the event";
    c->closeInput();
    EXPECT_EQ(c->wait(), 0);
}

// The cards and the undo count of a saved game.
std::map<std::string, std::string> savedCards(const std::string& path)
{
    eng::ValueMap saved;
    std::map<std::string, std::string> cards;
    if (!eng::plist::readFile(path, &saved))
        return cards;
    for (const auto& [key, value] : saved)
        if (key.rfind("card[", 0) == 0 || key == "undocount")
            cards[key] = value.asString();
    return cards;
}

TEST_F(PromoE2E, TwoThousandPicturesThatNeverComeLeaveEverySavePossible)
{
    constexpr int kApps = 2000, kMoves = 30, kScreenPictures = 6;
    const std::vector<std::string> classic = {"--headless", "--start", "classic", "--seed", "2"};
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = classic;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };

    // The deal, its planned game cut to thirty moves, and where those moves leave the save.
    const std::string dealEvents = dir.file("deal.jsonl");
    const e2e::RunResult deal =
        e2e::runVarnel(with({"--data-dir", dir.file("deal"), "--script", dir.write("deal.txt", "wait 3.5\ndump\n"),
                             "--events", dealEvents}));
    ASSERT_EQ(deal.status, 0) << deal.err;
    const std::vector<Json::Value> dumps = e2e::eventsOf(e2e::readEvents(dealEvents), "dump");
    ASSERT_EQ(dumps.size(), 1u);
    board::Grid dealt;
    ASSERT_TRUE(e2e::boardOf(dumps[0], dealt));
    const planned::Game game = planned::scriptFor(dealt);
    ASSERT_TRUE(game.solved);
    ASSERT_GE(game.playerMoves, kMoves);
    const std::vector<std::string> moves(game.lines.begin(), game.lines.begin() + 2 * kMoves);
    std::string script = "wait 3.5\n";
    for (const std::string& line : moves)
        script += line + "\n";
    const e2e::RunResult quiet =
        e2e::runVarnel(with({"--data-dir", dir.file("quiet"), "--script", dir.write("moves.txt", script)}));
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    const std::map<std::string, std::string> expected = savedCards(dir.file("quiet/SaveNowGame.plist"));
    ASSERT_FALSE(expected.empty());
    const std::map<std::string, std::string> fresh = savedCards(dir.file("deal/SaveNowGame.plist"));
    ASSERT_NE(expected, fresh) << "thirty moves change the save";

    // The same moves while the catalogue's pictures hang, in a process with the usual limit of
    // 1,024 file descriptors.
    std::vector<vtest::PromoApp> apps;
    for (int i = 1; i <= kApps; ++i) {
        const std::string name = "slow" + std::to_string(i);
        apps.push_back(vtest::PromoApp{"com.maker." + name, name});
        server.serve("/p/" + name + ".png", vtest::HttpReply::hang());
    }
    const std::string url = server.publish(server.catalogue(apps, 100), "/huge.json");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 1024);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    auto c = std::make_unique<Conversation>(
        std::vector<std::string>(with({"--data-dir", dir.file("promo"), "--script", "-", "--events", "-"})));
    ::setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_TRUE(c->started());
    c->send(moreSet(1, 0, url));
    ASSERT_TRUE(waitForAnswers(*c, 1)) << "the catalogue";
    // Two seconds of real time for the requests to pile up: uncapped, they would hold every
    // descriptor by then.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        c->send("frames 1");
        dump(*c);
    }
    ASSERT_GE(server.requestsSeen(), 1 + kScreenPictures + 6) << "the pictures are on their way";
    c->send("wait 3.5");
    for (const std::string& line : moves)
        c->send(line);
    dump(*c);
    c->closeInput();
    EXPECT_EQ(c->wait(), 0);
    EXPECT_EQ(savedCards(dir.file("promo/SaveNowGame.plist")), expected) << "a save was lost";
    std::printf("%d picture requests reached the server, at most %d at once\n", server.requestsSeen(),
                server.peakInFlight());
}

} // namespace
