// Consent through the real start-up of the built program: the choice of the first screen
// (language, agreement flag, marker file, consent to ask), the consent answer over starts,
// and the agreement screen scrolled by wheel and drag and ticked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunVarnel.h"
#include "engine/services/Value.h"
#include "support/TempFolder.h"

namespace {

using e2e::eventsOf;
using e2e::readEvents;
using vtest::TempFolder;

constexpr const char* kIntro = "IntroScene";
// The agreement screen's tick boxes and text views; the consent popup's agree button.
constexpr const char* kTickFirst = "tap 240 440";
constexpr const char* kTickSecond = "tap 240 40";
constexpr const char* kAgreeButton = "tap 240 239";
// Over the main menu: the options button, the options' consent button, and the consent
// popup's row (its left and right buttons on both pages).
constexpr const char* kTapOptions = "tap 432 698";
constexpr const char* kTapConsentButton = "tap 240 108";
constexpr const char* kTapRowLeft = "tap 135 79";
constexpr const char* kTapRowRight = "tap 345 79";

struct Start {
    std::string first; // type of the first scene
    std::vector<std::string> scenes;
    bool ended = false; // the application ended itself before the script did
    std::vector<Json::Value> events;
};

class ConsentE2E : public ::testing::Test {
protected:
    Start start(int language, const std::string& country, const std::string& script = "wait 0.1\n")
    {
        const std::string events = dir.file("events.jsonl");
        // The closing dump is there only when the application did not end itself before it.
        e2e::RunResult r = e2e::runVarnel({"--headless", "--start", "app", "--lang", std::to_string(language),
                                           "--country", country, "--data-dir", data(), "--script",
                                           dir.write("script.txt", script + "dump\n"), "--events", events});
        EXPECT_EQ(r.status, 0) << r.err;
        Start s;
        s.events = readEvents(events);
        for (const Json::Value& e : eventsOf(s.events, "scene"))
            s.scenes.push_back(e["type"].asString());
        if (!s.scenes.empty())
            s.first = s.scenes.front();
        s.ended = eventsOf(s.events, "dump").empty();
        return s;
    }
    std::string data() const { return dir.file("data"); }
    std::string inData(const std::string& name) const { return data() + "/" + name; }
    void freshData()
    {
        std::filesystem::remove_all(data());
        std::filesystem::create_directories(data());
    }
    void writeMarker() const { std::ofstream(inData("agreed_person.dat")) << "kept as it is"; }
    std::string marker() const
    {
        std::ifstream in(inData("agreed_person.dat"));
        std::stringstream text;
        text << in.rdbuf();
        return in ? text.str() : "(none)";
    }
    void writeAgreementFlag() const
    {
        eng::ValueMap etc;
        etc["eSaveKind_Agree"] = eng::Value("1");
        ASSERT_TRUE(eng::plist::writeFile(inData("etcGameData.plist"), etc));
    }
    bool agreementFlag() const
    {
        eng::ValueMap etc;
        return eng::plist::readFile(inData("etcGameData.plist"), &etc) && etc["eSaveKind_Agree"].asString() == "1";
    }
    // "1", "0" or "-" (not stored) for a settings key; the country as its text.
    std::string setting(const std::string& key) const
    {
        eng::ValueMap values;
        if (!eng::plist::readFile(inData("settings.plist"), &values) || !values.count(key))
            return "-";
        const eng::Value& v = values[key];
        return v.getType() == eng::Value::Type::Bool ? (v.asBool() ? "1" : "0") : v.asString();
    }
    TempFolder dir{"consent"};
};

// The first screen as the start decides it.
TEST_F(ConsentE2E, TheFirstScreenFollowsLanguageAgreementMarkerAndConsent)
{
    struct Case {
        int language;
        bool flag, marker;
        const char* country;
        const char* first;
        bool flagAfter;
    };
    const Case cases[] = {
        {1, false, false, "US", "AgreeLayer", false}, {1, false, false, "DE", "AgreeLayer", false},
        {1, false, true, "US", kIntro, true},         {1, false, true, "DE", "GdprScene", true},
        {1, true, false, "DE", "GdprScene", true},    {1, true, false, "US", kIntro, true},
        {0, false, false, "US", kIntro, false},       {0, false, true, "DE", "GdprScene", false},
        {2, false, false, "DE", "GdprScene", false},  {2, false, false, "US", kIntro, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language) + (c.flag ? ", agreed" : ", not agreed") +
                     (c.marker ? ", marker" : ", no marker") + ", " + c.country);
        freshData();
        if (c.flag)
            writeAgreementFlag();
        if (c.marker)
            writeMarker();
        const Start s = start(c.language, c.country);
        EXPECT_EQ(s.first, c.first);
        EXPECT_EQ(agreementFlag(), c.flagAfter);
        EXPECT_EQ(marker(), c.marker ? "kept as it is" : "(none)"); // only ever read
        // The consent question is asked before the agreement decision, on every start.
        EXPECT_EQ(setting("GDPR_COUNTRY"), c.country);
        EXPECT_EQ(setting("GDPR_CHECK_ON"), std::string(c.country) == "DE" ? "-" : "0");
    }
}

// The consent answer over starts, each start with what the player does in it.
TEST_F(ConsentE2E, TheConsentAnswerLastsOverStarts)
{
    struct Step {
        const char* country;
        const char* script;
        const char* first;
        bool ended;
    };
    struct Story {
        const char* name;
        std::vector<Step> steps;
        const char* agreeAfter;
        const char* checkOnAfter;
    };
    const std::string agree = std::string("wait 0.2\n") + kAgreeButton + "\nwait 0.1\n";
    const Story stories[] = {
        {"agree, then not asked again",
         {{"DE", agree.c_str(), "GdprScene", false}, {"DE", "wait 0.1\n", kIntro, false}},
         "1",
         "0"},
        {"back key, then asked again",
         {{"DE", "wait 0.2\nkey back\nwait 0.1\n", "GdprScene", true}, {"DE", "wait 0.1\n", "GdprScene", false}},
         "-",
         "-"},
        {"outside the list first, then never asked",
         {{"US", "wait 0.1\n", kIntro, false}, {"DE", "wait 0.1\n", kIntro, false}},
         "0",
         "0"},
        {"no country, then never asked",
         {{"none", "wait 0.1\n", kIntro, false}, {"FR", "wait 0.1\n", kIntro, false}},
         "0",
         "0"},
    };
    for (const Story& story : stories) {
        SCOPED_TRACE(story.name);
        freshData();
        int n = 0;
        for (const Step& step : story.steps) {
            SCOPED_TRACE("start " + std::to_string(++n) + " in " + step.country);
            const Start s = start(0, step.country, step.script);
            EXPECT_EQ(s.first, step.first);
            EXPECT_EQ(s.ended, step.ended);
        }
        EXPECT_EQ(setting("GDPR_AGREE"), story.agreeAfter);
        EXPECT_EQ(setting("GDPR_CHECK_ON"), story.checkOnAfter);
    }
}

// The inner container's y of each scroll view in a dump, in drawing order.
void collectScrollOffsets(const Json::Value& record, std::vector<float>& out)
{
    if (record["type"].asString() == "ScrollView" && !record["children"].empty())
        out.push_back(record["children"][0]["pos"][1].asFloat());
    for (const Json::Value& c : record["children"])
        collectScrollOffsets(c, out);
}

std::vector<std::vector<float>> offsetsOfDumps(const std::vector<Json::Value>& events)
{
    std::vector<std::vector<float>> all;
    for (const Json::Value& d : eventsOf(events, "dump")) {
        all.emplace_back();
        collectScrollOffsets(d["root"], all.back());
    }
    return all;
}

TEST_F(ConsentE2E, TheAgreementTextsScrollByWheelAndDragAndBothTicksLeadOn)
{
    freshData();
    const std::string script = std::string("wait 0.1\ndump\n") +
                               "wheel 240 600 -2\ndump\n"             // the first text, two notches down
                               "drag 240 150 240 300\nwait 1\ndump\n" // the second text, dragged up
                               + kTickFirst + "\n" + kTickSecond + "\nwait 0.2\n";
    const Start s = start(1, "US", script);
    ASSERT_EQ(s.first, "AgreeLayer");
    const auto offsets = offsetsOfDumps(s.events);
    ASSERT_EQ(offsets.size(), 4u); // the last one after the texts have gone
    ASSERT_EQ(offsets[0].size(), 2u);
    EXPECT_FLOAT_EQ(offsets[1][0], offsets[0][0] + 96); // two notches of 48 units
    EXPECT_FLOAT_EQ(offsets[1][1], offsets[0][1]);
    EXPECT_FLOAT_EQ(offsets[2][0], offsets[1][0]);
    EXPECT_GT(offsets[2][1], offsets[1][1] + 100);
    // Both ticks: the agreement recorded, the GDPR scene, and the intro after it (not asked).
    EXPECT_EQ(s.scenes, (std::vector<std::string>{"AgreeLayer", "GdprScene", kIntro}));
    EXPECT_TRUE(agreementFlag());
    EXPECT_EQ(start(1, "US").first, kIntro); // agreed for good
}

// Agree at the first start; at the next, the options offer the consent popup, whose notice
// page withdraws consent and ends the app; the start after that asks again.
TEST_F(ConsentE2E, WithdrawingInTheOptionsEndsTheAppAndTheNextStartAsksAgain)
{
    freshData();
    const Start first = start(0, "DE", std::string("wait 0.2\n") + kAgreeButton + "\nwait 3.2\n");
    EXPECT_EQ(first.scenes, (std::vector<std::string>{"GdprScene", kIntro, "MainMenuScene"}));

    const std::string keep = std::string("wait 3.2\n") + kTapOptions + "\n" + kTapConsentButton + "\n" + kTapRowRight +
                             "\n" + kTapRowRight + "\nwait 0.2\n"; // disagree, then no
    const Start kept = start(0, "DE", keep);
    EXPECT_EQ(kept.first, kIntro);
    EXPECT_FALSE(kept.ended);
    EXPECT_EQ(setting("GDPR_AGREE"), "1");

    const std::string withdraw = std::string("wait 3.2\n") + kTapOptions + "\n" + kTapConsentButton + "\n" +
                                 kTapRowRight + "\n" + kTapRowLeft + "\nwait 0.2\n"; // disagree, then yes
    const Start withdrawn = start(0, "DE", withdraw);
    EXPECT_TRUE(withdrawn.ended);
    EXPECT_EQ(setting("GDPR_AGREE"), "0");
    EXPECT_EQ(setting("GDPR_CHECK_ON"), "1");

    EXPECT_EQ(start(0, "DE").first, "GdprScene");
}

TEST_F(ConsentE2E, TheBackKeyOnTheAgreementEndsTheAppAndItComesBack)
{
    freshData();
    const Start s = start(1, "DE", std::string("wait 0.1\n") + kTickFirst + "\nkey back\nwait 0.2\n");
    EXPECT_EQ(s.first, "AgreeLayer");
    EXPECT_TRUE(s.ended);
    EXPECT_FALSE(agreementFlag());
    EXPECT_EQ(start(1, "DE").first, "AgreeLayer");
}

} // namespace
