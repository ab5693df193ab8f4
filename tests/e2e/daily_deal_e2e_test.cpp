// The deal of the day and the statistics screen through the built program: the deal of the day
// opened from the options popup and won on two days in a row makes a daily streak of two; the
// two pictures of the statistics screen match stored pictures for a few stored histories.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DumpBoard.h"
#include "DumpNodes.h"
#include "RunVarnel.h"
#include "engine/services/Value.h"
#include "progress/DailyDeal.h"
#include "support/PlannedGame.h"
#include "support/TempFolder.h"
#include "widgets/StatisticsLayer.h"

namespace {

// Buttons, in design units: the main menu's options, and in the options popup the deal of the
// day and the statistics; the classic result's statistics button.
constexpr const char* kOptions = "tap 432 698";
constexpr const char* kDaily = "tap 84 254";
constexpr const char* kStatistics = "tap 84 182";
constexpr const char* kResultStatistics = "tap 58 600";

struct Picture {
    int width = 0, height = 0;
    std::vector<png_byte> rgba;
};

Picture readPng(const std::string& path)
{
    Picture p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return p;
    image.format = PNG_FORMAT_RGBA;
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr))
        return {};
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    return p;
}

bool writePng(const std::string& path, const Picture& p)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(p.width);
    image.height = static_cast<png_uint_32>(p.height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, p.rgba.data(), 0, nullptr) != 0;
}

// The part of a 480 x 800 screenshot under a rectangle of the statistics panel (design units,
// lower-left origin; the panel is centred and unscaled at that size).
Picture crop(const Picture& shot, const eng::Rect& inPanel)
{
    const float left = (480 - StatisticsLayer::kPanelWidth) / 2, bottom = (800 - StatisticsLayer::kPanelHeight) / 2;
    const int x0 = static_cast<int>(left + inPanel.minX()), x1 = static_cast<int>(left + inPanel.maxX());
    const int top = shot.height - static_cast<int>(bottom + inPanel.maxY());
    const int rows = static_cast<int>(inPanel.size.height);
    Picture out;
    out.width = x1 - x0;
    out.height = rows;
    for (int y = top; y < top + rows; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 4; ++c)
                out.rgba.push_back(shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4 + c]);
    return out;
}

// The share of pixels where some channel differs by more than `levels`; 1 for pictures of
// other sizes.
double differingShare(const Picture& a, const Picture& b, int levels)
{
    if (a.width != b.width || a.height != b.height || a.rgba.empty())
        return 1;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > levels) {
                ++differ;
                break;
            }
    return static_cast<double>(differ) / static_cast<double>(a.rgba.size() / 4);
}

std::string plistOf(const eng::ValueMap& map) { return eng::plist::serialize(map); }

std::vector<int> integers(const std::string& xml, const std::string& key)
{
    eng::ValueMap m;
    std::vector<int> out;
    if (!eng::plist::parse(xml, &m) || m.find(key) == m.end())
        return out;
    const eng::Value& v = m[key];
    if (v.getType() == eng::Value::Type::Vector)
        for (const eng::Value& e : v.asValueVector())
            out.push_back(e.asInt());
    else
        out.push_back(v.asInt());
    return out;
}

class DailyDealE2E : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(data()); }
    std::string data() const { return dir.file("data"); }
    e2e::RunResult run(const std::string& dataDir, const std::string& now, const std::string& script,
                       const std::string& events, const std::string& lang = "0")
    {
        return e2e::runVarnel({"--headless", "--start", "mainmenu", "--data-dir", dataDir, "--now", now, "--lang", lang,
                               "--country", "US", "--script", dir.write("script.txt", script), "--events", events});
    }
    // Opens the deal of the day of that morning (local time = UTC in the test's runs) and wins it.
    void winTheDealOf(const std::string& date, const std::string& after)
    {
        const std::string now = date + "T10:00:00";
        const std::string opening = std::string("wait 1\n") + kOptions + "\nwait 0.5\n" + kDaily + "\nwait 4\n";
        // A look at the board first, in a folder of its own.
        const std::string peek = dir.file("peek" + date);
        std::filesystem::create_directories(peek);
        const std::string peekEvents = dir.file("peek.jsonl");
        ASSERT_EQ(run(peek, now, opening + "dump\n", peekEvents).status, 0);
        const std::vector<Json::Value> dumps = e2e::eventsOf(e2e::readEvents(peekEvents), "dump");
        ASSERT_EQ(dumps.size(), 1u);
        board::Grid dealt;
        ASSERT_TRUE(e2e::boardOf(dumps[0], dealt));
        const planned::Game game = planned::scriptFor(dealt, 200000);
        ASSERT_TRUE(game.solved) << "no plan for the deal of " << date;
        std::string script = opening;
        for (const std::string& l : game.lines)
            script += l + "\n";
        script += "wait 5\n" + after;
        const e2e::RunResult won = run(data(), now, script, dir.file("win.jsonl"));
        ASSERT_EQ(won.status, 0) << won.err;
        const int code = std::stoi(date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2));
        EXPECT_NE(won.err.find("deal #" + std::to_string(daily::dealNumber(code))), std::string::npos) << won.err;
        lastEvents = e2e::readEvents(dir.file("win.jsonl"));
    }

    vtest::TempFolder dir{"dailydeal"};
    std::vector<Json::Value> lastEvents;
};

TEST_F(DailyDealE2E, TheDealOfTheDayWonOnTwoDaysInARowMakesADailyStreakOfTwo)
{
    ASSERT_NO_FATAL_FAILURE(winTheDealOf("2027-01-02", ""));
    ASSERT_NO_FATAL_FAILURE(winTheDealOf("2027-01-03", std::string(kResultStatistics) + "\nwait 0.5\ndump\n"));
    const std::string record = e2e::readFile(data() + "/Streaks.plist");
    EXPECT_EQ(integers(record, "dailyWins"), (std::vector<int>{20270102, 20270103}));
    EXPECT_EQ(integers(record, "winStreak"), std::vector<int>{2});
    EXPECT_EQ(integers(record, "gamesPlayed"), std::vector<int>{2});
    // The statistics screen over the result shows the daily streak of two.
    const std::vector<Json::Value> dumps = e2e::eventsOf(lastEvents, "dump");
    ASSERT_EQ(dumps.size(), 1u);
    const Json::Value shown = e2e::firstOfType(dumps[0]["root"], "StatisticsLayer");
    ASSERT_TRUE(shown.isObject()) << "no statistics screen over the result";
    const std::vector<std::string> texts = e2e::textsOf(shown, "Label");
    const auto at = std::find(texts.begin(), texts.end(), "Daily streak");
    ASSERT_NE(at, texts.end());
    ASSERT_NE(at + 1, texts.end());
    EXPECT_EQ(*(at + 1), "2");
}

struct History {
    const char* name;
    std::vector<int> times;
    std::vector<int> stageStars;
};

// The stored pictures are in tests/data/stats/; VARNEL_UPDATE_PICTURES=1 writes them anew.
TEST_F(DailyDealE2E, TheStatisticsPicturesMatchTheStoredOnesForStoredHistories)
{
    std::vector<int> manyStages(200, 3);
    for (int k = 100; k < 200; ++k)
        manyStages[k] = k % 4;
    const History histories[] = {
        {"onewin", {333}, {}},
        {"thirty",
         {600, 420, 380, 900, 310, 250, 700, 640, 520, 480, 300, 290, 275, 360, 410,
          800, 260, 245, 390, 505, 615, 330, 240, 300, 420, 350, 280, 270, 255, 265},
         {3, 2, 1, 3, 3, 3, 0, 2}},
        {"stages", {1500, 90, 3599}, manyStages},
    };
    const bool update = std::getenv("VARNEL_UPDATE_PICTURES") != nullptr;
    const std::string stored = std::string(VARNEL_TEST_DATA) + "/stats/";
    for (const History& h : histories) {
        SCOPED_TRACE(h.name);
        const std::string folder = dir.file(h.name);
        std::filesystem::create_directories(folder);
        eng::ValueVector times;
        for (int t : h.times)
            times.emplace_back(t);
        ASSERT_FALSE(dir.write(std::string(h.name) + "/Streaks.plist",
                               plistOf({{"recentTimes", eng::Value(times)}, {"winStreak", eng::Value(1)}}))
                         .empty());
        eng::ValueMap results{{"resultGameCount", eng::Value(std::to_string(h.stageStars.size()))}};
        for (std::size_t k = 0; k < h.stageStars.size(); ++k)
            results["stage[" + std::to_string(k) + "]"] = eng::Value(std::to_string(h.stageStars[k]));
        ASSERT_FALSE(dir.write(std::string(h.name) + "/GameResultSave.plist", plistOf(results)).empty());
        const std::string shot = dir.file(std::string(h.name) + ".png");
        const std::string script =
            std::string("wait 1\n") + kOptions + "\nwait 0.5\n" + kStatistics + "\nwait 0.5\nscreenshot " + shot + "\n";
        ASSERT_EQ(run(folder, "2027-01-02T10:00:00", script, dir.file("shot.jsonl")).status, 0);
        const Picture screen = readPng(shot);
        ASSERT_EQ(screen.width, 480);
        ASSERT_EQ(screen.height, 800);
        const struct {
            const char* part;
            eng::Rect area;
        } parts[] = {{"bars", StatisticsLayer::barsArea()}, {"strip", StatisticsLayer::stripArea()}};
        for (const auto& part : parts) {
            const Picture got = crop(screen, part.area);
            const std::string file = stored + h.name + "_" + part.part + ".png";
            if (update) {
                ASSERT_TRUE(writePng(file, got));
                continue;
            }
            const Picture want = readPng(file);
            ASSERT_GT(want.width, 0) << file << " is missing (VARNEL_UPDATE_PICTURES=1 writes it)";
            // Scaling and blending may differ by a few levels between renderers; a bar or cell
            // out of place changes hundreds of pixels.
            EXPECT_LT(differingShare(got, want, 24), 0.005) << part.part;
        }
    }
}

} // namespace
