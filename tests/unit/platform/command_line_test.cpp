// The command line: every option, and one clear message for each kind of bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "engine/core/Clock.h"
#include "host/CommandLine.h"
#include "host/Locale.h"

namespace {

// What one parse gave: the return value together with the two objects the parser fills through
// pointers.
struct Parsed {
    bool ok;
    CommandLine cl;
    std::string error;
};

// Runs the parser on the given words, without the program name, which is added here as argv[0]. An
// empty list therefore gives an argument count of 1. The pointers in argv point into words, which
// outlives the call, and no null pointer closes the array, so the parser has to go by the count.
Parsed parse(std::vector<std::string> words)
{
    std::vector<const char*> argv{"varnel"};
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    Parsed p;
    p.ok = parseCommandLine(int(argv.size()), argv.data(), &p.cl, &p.error);
    return p;
}

TEST(CommandLine, DefaultsWithoutOptions)
{
    Parsed p = parse({});
    ASSERT_TRUE(p.ok);
    EXPECT_FALSE(p.cl.headless);
    EXPECT_EQ(p.cl.start, "app");
    EXPECT_EQ(p.cl.frame, eng::Size(480, 800));
    // These three are optional values, so the test asks whether one is present, not whether it is
    // zero.
    EXPECT_FALSE(p.cl.seed);
    EXPECT_FALSE(p.cl.now);
    EXPECT_FALSE(p.cl.quitAfter);
    // 0 is a real language number (English), so "not given" has to be -1.
    EXPECT_EQ(p.cl.language, -1);
    EXPECT_EQ(p.cl.version, -1);
    EXPECT_TRUE(p.cl.country.empty());
    EXPECT_FALSE(p.cl.hostNone);
    EXPECT_TRUE(p.cl.script.empty());
    EXPECT_TRUE(p.cl.events.empty());
}

TEST(CommandLine, EveryOptionIsRead)
{
    Parsed p = parse({"--headless",
                      "--data-dir",
                      "/tmp/d",
                      "--assets",
                      "/tmp/a",
                      "--start",
                      "stage:7",
                      "--seed",
                      "42",
                      "--now",
                      "2024-02-29T23:59:30",
                      "--lang",
                      "1",
                      "--country",
                      "KR",
                      "--version",
                      "12",
                      "--frame",
                      "720x1280",
                      "--script",
                      "s.txt",
                      "--events",
                      "-",
                      "--quit-after",
                      "2.5",
                      "--host",
                      "none",
                      "--screenshot",
                      "shot.png"});
    ASSERT_TRUE(p.ok) << p.error;
    const CommandLine& c = p.cl;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.dataDir, "/tmp/d");
    EXPECT_EQ(c.assets, "/tmp/a");
    EXPECT_EQ(c.start, "stage:7");
    ASSERT_TRUE(c.seed);
    EXPECT_EQ(*c.seed, 42u);
    ASSERT_TRUE(c.now);
    // The expected time comes from clockParse and not from a fixed number, so the test asks only
    // that the option reads the text the same way.
    std::time_t expected = 0;
    ASSERT_TRUE(eng::clockParse("2024-02-29T23:59:30", &expected));
    EXPECT_EQ(*c.now, expected);
    EXPECT_EQ(c.language, 1);
    EXPECT_EQ(c.country, "KR");
    EXPECT_EQ(c.version, 12);
    EXPECT_EQ(c.frame, eng::Size(720, 1280));
    EXPECT_EQ(c.script, "s.txt");
    EXPECT_EQ(c.events, "-");
    ASSERT_TRUE(c.quitAfter);
    EXPECT_DOUBLE_EQ(*c.quitAfter, 2.5);
    EXPECT_TRUE(c.hostNone);
    EXPECT_EQ(c.screenshot, "shot.png");
}

TEST(CommandLine, CountryNoneMeansTheHostKnowsNoCountry)
{
    Parsed p = parse({"--country", "none"});
    ASSERT_TRUE(p.ok) << p.error;
    // The word sets a flag and is not stored as a country code. A later real code must clear that
    // flag again, or the result would say both things at once.
    EXPECT_TRUE(p.cl.noCountry);
    EXPECT_TRUE(p.cl.country.empty());
    p = parse({"--country", "none", "--country", "de"}); // the last one counts
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_FALSE(p.cl.noCountry);
    EXPECT_EQ(p.cl.country, "de");
}

TEST(CommandLine, LargestSeedFits)
{
    // 2^32 - 1, the largest 32-bit unsigned value. The next one, 4294967296, is in the table of
    // bad input below.
    Parsed p = parse({"--seed", "4294967295"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(*p.cl.seed, 4294967295u);
}

// One refused command line. The text in mentions only has to occur somewhere in the message, so
// the wording around it may change freely.
struct BadCase {
    std::vector<std::string> args;
    const char* mentions; // the message names the offending option or value
};

TEST(CommandLine, ADealNumberStartsAClassicGameUnlessAnotherStartIsGiven)
{
    struct Case {
        std::vector<std::string> args;
        unsigned deal;
        std::string start;
    };
    // Deal 0 means that no deal was given, which is why "--deal 0" is refused as bad input. A
    // given start wins in either order. The third row names the default "app" itself, so the
    // parser must remember that a start was given and cannot just compare it with the default.
    const Case cases[] = {
        {{"--deal", "1"}, 1, "classic"},
        {{"--deal", "4294967295"}, 4294967295u, "classic"},
        {{"--start", "app", "--deal", "17"}, 17, "app"},
        {{"--deal", "17", "--start", "stage:3"}, 17, "stage:3"},
        {{}, 0, "app"},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.args);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.cl.deal, c.deal);
        EXPECT_EQ(p.cl.start, c.start);
    }
}

TEST(CommandLine, BadInputGivesOneLineNamingTheProblem)
{
    // When a value is missing or empty the message names the option, otherwise the value. Numbers
    // must be used up to their last character, so "12x" and "12 " fail. "nan" needs its own check,
    // because every ordering comparison with it is false and a test for "< 0" lets it through.
    // "None" fails because only the lower-case word is special.
    const BadCase cases[] = {
        {{"--fullscreen"}, "--fullscreen"},
        {{"headless"}, "headless"},
        {{"--seed"}, "--seed"},
        {{"--headless", "--script"}, "--script"},
        {{"--seed", "abc"}, "abc"},
        {{"--seed", "-1"}, "-1"},
        {{"--seed", "4294967296"}, "4294967296"},
        {{"--seed", "12x"}, "12x"},
        {{"--frame", "480"}, "480"},
        {{"--frame", "0x800"}, "0x800"},
        {{"--frame", "480x"}, "480x"},
        {{"--frame", "axb"}, "axb"},
        {{"--quit-after", "-3"}, "-3"},
        {{"--quit-after", "soon"}, "soon"},
        {{"--quit-after", "nan"}, "nan"},
        {{"--now", "2024-13-01T00:00:00"}, "2024-13-01"},
        {{"--now", "yesterday"}, "yesterday"},
        {{"--lang", "x"}, "x"},
        {{"--lang", "-2"}, "-2"},
        {{"--version", "1.5"}, "1.5"},
        {{"--country", "KOR"}, "KOR"},
        {{"--country", "1A"}, "1A"},
        {{"--country", "None"}, "None"},
        {{"--country", ""}, "--country"},
        {{"--host", "all"}, "all"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--deal", "0"}, "0"},
        {{"--deal", "4294967296"}, "4294967296"},
        {{"--deal", "-7"}, "-7"},
        {{"--deal", "12 "}, "12 "},
        {{"--deal"}, "--deal"},
    };
    for (const BadCase& c : cases) {
        Parsed p = parse(c.args);
        std::string joined;
        for (const std::string& a : c.args)
            joined += a + " ";
        // Expectations that do not stop the test, so one run reports every bad row; joined tells
        // which row it was.
        EXPECT_FALSE(p.ok) << joined;
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << joined << "-> " << p.error;
        EXPECT_EQ(p.error.find('\n'), std::string::npos) << p.error;
    }
}

TEST(CommandLine, HelpIsRecognised)
{
    Parsed p = parse({"--help"});
    // Asking for help is a successful parse, so a caller has to look at the help flag as well as
    // at the result.
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.cl.help);
    EXPECT_NE(std::string(commandLineUsage()).find("--quit-after"), std::string::npos);
}

TEST(CommandLine, UsageListsTheStartTargetsOfTheScreenTable)
{
    const std::string usage = commandLineUsage();
    EXPECT_NE(usage.find("app (default"), std::string::npos) << usage;
    EXPECT_NE(usage.find("demo"), std::string::npos) << usage;
    // Compared with the list the screen table itself gives, so a new start target needs no change
    // here.
    EXPECT_NE(usage.find(startTargetList()), std::string::npos) << usage;
    EXPECT_NE(usage.find("stage:N"), std::string::npos) << usage;
    EXPECT_EQ(usage.back(), '\n');
}

// The help lists every --lang number with the language the locale gives that number for.
TEST(CommandLine, HelpListsTheLanguageNumbersTheLocaleUses)
{
    struct Case {
        const char* language;
        const char* region;
        int number;
        const char* name;
    };
    // The region decides only for Chinese: TW gives 3 and CN gives 9. The other rows leave it
    // empty.
    const std::vector<Case> table = {
        {"en", "", 0, "English"},     {"ko", "", 1, "Korean"},
        {"ja", "", 2, "Japanese"},    {"zh", "TW", 3, "Chinese (traditional)"},
        {"es", "", 4, "Spanish"},     {"ru", "", 5, "Russian"},
        {"pt", "", 6, "Portuguese"},  {"de", "", 7, "German"},
        {"fr", "", 8, "French"},      {"zh", "CN", 9, "Chinese (simplified)"},
        {"it", "", 10, "Italian"},    {"th", "", 11, "Thai"},
        {"id", "", 12, "Indonesian"}, {"vi", "", 13, "Vietnamese"},
        {"hi", "", 14, "Hindi"},      {"tr", "", 15, "Turkish"},
    };
    const std::string usage = commandLineUsage();
    for (const Case& c : table) {
        EXPECT_EQ(gameLanguageNumber(c.language, c.region), c.number) << c.name;
        const std::string entry = std::to_string(c.number) + " " + c.name;
        // Finds the first match, which could lie inside a longer number: "2 Japanese" is also part
        // of "12 Japanese". The check for a space in front rules that out.
        const std::size_t at = usage.find(entry);
        ASSERT_NE(at, std::string::npos) << entry;
        EXPECT_TRUE(at > 0 && (usage[at - 1] == ' ')) << entry << " stands alone";
        // If the entry closes the text, this index equals the length, where std::string gives a
        // null character; the check then fails without reading out of range.
        const char after = usage[at + entry.size()];
        EXPECT_TRUE(after == ',' || after == '\n') << entry;
    }
}

} // namespace
