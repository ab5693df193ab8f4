// Reading the catalogue, served on the loopback address: which apps are offered on this device
// (country lists, own id, letter case), the keys of each platform, the denied app id, the show
// rate, and catalogues that do not follow the format.
#include "promo_support.h"
#include "support/TestNames.h"

namespace {

using promo_test::kOwnId;
using promo_test::PromoTest;

// Only name, the two lists, country and accepted have to be given. The defaults after them
// describe an Android entry with a usable id and icon, read by an Android device, so a row adds
// values only up to the last field it changes. Rows fill the fields by position, so a new field
// belongs at the end.
struct FilterCase {
    const char* name;
    std::string allow, deny; // the entry's lists ("-" leaves the key out)
    std::string country;     // the device's
    bool accepted;
    std::string id = "com.maker.probe";
    std::string icon = "app001";
    HALV_OS os = HALV_OS_ANDROID;   // how the device reads the catalogue
    HALV_OS keys = HALV_OS_ANDROID; // which keys the entry carries
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FilterCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// The rows fix how the two lists combine. An allow list that names countries decides alone: US|KR
// accepts kr even when KR is also denied. The word "all" as allow list leaves the decision to the
// deny list, so KR is still refused. A device without a country passes only when neither list
// names one. Comparison uses two letters in either case: KRX and kr-KR both come down to KR, while
// the single letter K matches nothing.
const FilterCase kFilterCases[] = {
    {"NoListsAnyCountry", "", "", "KR", true},
    {"NoListsNoCountry", "", "", "", true},
    {"EmptyWordsInAnyCaseNoCountry", "empty", "EMPTY", "", true},
    {"MissingListKeysNoCountry", "-", "-", "", true},
    {"AllowListWithoutCountry", "KR|JP", "", "", false},
    {"DenyListWithoutCountry", "", "CN", "", false},
    {"AllowListNamesCountryInLowerCase", "US|KR", "", "kr", true},
    {"AllowListIgnoresTheDenyList", "US|KR", "KR", "kr", true},
    {"AllowListWithoutThisCountry", "US|JP", "", "KR", false},
    {"AllowAllAndDenyThisCountry", "all", "KR", "KR", false},
    {"DenyAllExcludesNobody", "", "ALL", "KR", true},
    {"DenyListOfOtherCountries", "", "CN|JP", "KR", true},
    {"DenyListNamesThisCountry", "", "CN|kr", "KR", false},
    {"FirstTwoLettersDecide", "KRX", "", "kr-KR", true},
    {"OneLetterPieceDoesNotMatch", "K", "", "KR", false},
    {"EmptyPieceDoesNotMatch", "|US", "", "KR", false},
    {"OwnIdInOtherCaseIsSkipped", "", "", "KR", false, "COM.Halvorn.Varnel"},
    {"IdEmptyWordIsSkipped", "", "", "KR", false, "Empty"},
    {"IdEmptyIsSkipped", "", "", "KR", false, ""},
    {"IconEmptyWordIsSkipped", "", "", "KR", false, "com.maker.probe", "EMPTY"},
    {"IosReadsItsOwnKeys", "KR", "", "KR", true, "id1234", "app001", HALV_OS_IOS, HALV_OS_IOS},
    {"IosDoesNotReadAndroidKeys", "", "", "KR", false, "com.maker.probe", "app001", HALV_OS_IOS, HALV_OS_ANDROID},
    {"AndroidDoesNotReadIosKeys", "", "", "KR", false, "id1234", "app001", HALV_OS_ANDROID, HALV_OS_IOS},
};

class CatalogueFilterTest : public PromoTest, public ::testing::WithParamInterface<FilterCase> {};

// The entry under test is always second, behind a control entry. A refusal therefore shows as a
// list of one, which cannot be mistaken for a catalogue that failed to load.
TEST_P(CatalogueFilterTest, OffersTheEntryOnlyWhereItsListsSay)
{
    const FilterCase& c = GetParam();
    // A plain entry first, which every device is offered: the catalogue was read.
    Json::Value catalogue = server.catalogue({});
    Json::Value control(Json::objectValue);
    // The control's key follows the reading device, whereas the tested entry's key follows c.keys.
    // In the two cross-platform rows these differ, and the control must still be accepted there.
    control[c.os == HALV_OS_IOS ? "iOS_APPID" : "AOS_PACKAGE"] = "com.maker.control";
    control["IMG_URL"] = server.picture("app002");
    catalogue["PACKAGE"].append(control);
    Json::Value entry(Json::objectValue);
    const bool ios = c.keys == HALV_OS_IOS;
    // An empty text is still written as a key with an empty value. Only "-" leaves the key out, so
    // both forms of "no list" are covered.
    if (c.allow != "-")
        entry[ios ? "IOS_ALLOW_CONTRY_CODE" : "AOS_ALLOW_CONTRY_CODE"] = c.allow;
    if (c.deny != "-")
        entry[ios ? "IOS_DENY_CONTRY_CODE" : "AOS_DENY_CONTRY_CODE"] = c.deny;
    entry[ios ? "iOS_APPID" : "AOS_PACKAGE"] = c.id;
    // The word EMPTY is written as it stands; passed through server.picture it would become an
    // ordinary address and the row would test nothing.
    entry["IMG_URL"] = c.icon == "EMPTY" ? c.icon : server.picture(c.icon);
    catalogue["PACKAGE"].append(entry);

    connect(server.publish(catalogue), c.country, HALV_SCREEN_TALL, false, HALV_IMGTYPE_PNG, c.os);
    ASSERT_TRUE(waitAnswers(1));
    // Stops here on an empty list, because the next check reads element 0.
    ASSERT_FALSE(more()->icons.empty());
    EXPECT_EQ(more()->icons[0].package, "com.maker.control");
    if (!c.accepted) {
        EXPECT_EQ(more()->icons.size(), 1u);
        return;
    }
    ASSERT_EQ(more()->icons.size(), 2u);
    EXPECT_EQ(more()->icons[1].package, c.id);
    // The published address carries no extension. The ".png" comes from the image type given to
    // connect.
    EXPECT_EQ(more()->icons[1].image, server.picture(c.icon) + ".png") << "not cached yet: its address";
    EXPECT_EQ(more()->icons[1].state, 0);
}

INSTANTIATE_TEST_SUITE_P(Entries, CatalogueFilterTest, ::testing::ValuesIn(kFilterCases),
                         [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST_F(PromoTest, EntriesKeepTheCatalogueOrder)
{
    std::vector<vtest::PromoApp> apps = server.apps(5);
    // Dropping the second of five leaves a gap in the middle, so the expected list 001, 003, 004,
    // 005 checks both the skipping and the order around it.
    apps[1].allow = "JP"; // not here
    connect(server.publish(server.catalogue(apps)));
    ASSERT_TRUE(waitAnswers(1));
    std::vector<std::string> ids;
    for (const _IconInfo& icon : more()->icons)
        ids.push_back(icon.package);
    EXPECT_EQ(ids, (std::vector<std::string>{"com.maker.app001", "com.maker.app003", "com.maker.app004",
                                             "com.maker.app005"}));
}

TEST_F(PromoTest, AnOwnIdAmongTheDeniedIgnoresTheWholeCatalogue)
{
    // The rate 100 differs from the 10 that stands when no rate is read, so the check below can
    // tell whether reading stopped before RATE.
    Json::Value catalogue = server.catalogue(server.apps(12), 100);
    // The own id stands in capitals behind an empty piece, so the search must ignore case and
    // carry on past the double bar.
    catalogue["DENY_APPID"] = "com.maker.x||COM.HALVORN.VARNEL|com.maker.y";
    connect(server.publish(catalogue));
    ASSERT_TRUE(waitAnswers(1));
    // A request that should not happen cannot be waited for, so a stray picture fetch gets a short
    // time to show up before the counts are checked.
    linger(0.1);
    EXPECT_TRUE(more()->icons.empty());
    EXPECT_EQ(more()->showRate, 10) << "the rate is not read";
    EXPECT_EQ(server.requestsSeen(), 1) << "no picture is fetched";
    EXPECT_FALSE(more()->isMoreViewOk());
}

TEST_F(PromoTest, DeniedIdsMatchWholeIdsOnly)
{
    // Two values are the ways to write "nobody"; the others are a shortened and a lengthened own
    // id, which a search by prefix or substring would wrongly match. The rate 55 proves that
    // reading went on to the end.
    for (const char* denied : {"empty", "", "com.halvorn", "com.halvorn.varnel.pro"}) {
        Json::Value catalogue = server.catalogue(server.apps(2), 55);
        catalogue["DENY_APPID"] = denied;
        ASSERT_TRUE(readAfresh(catalogue)) << denied;
        EXPECT_EQ(more()->icons.size(), 2u) << denied;
        EXPECT_EQ(more()->showRate, 55) << denied;
    }
}

TEST_F(PromoTest, TheBackgroundKeyFollowsTheScreenKind)
{
    // One catalogue is read twice and only the screen kind changes. The spoiled key belongs to the
    // tall screen, so the wide reading must not notice it.
    Json::Value catalogue = server.catalogue(server.apps(1));
    catalogue["BG_IMG_URL_COL"] = "empty";
    ASSERT_TRUE(readAfresh(catalogue, "KR", HALV_SCREEN_WIDE));
    EXPECT_EQ(more()->icons.size(), 1u) << "the wide screen reads only BG_IMG_URL_ROW";

    ASSERT_TRUE(readAfresh(catalogue, "KR", HALV_SCREEN_TALL));
    EXPECT_TRUE(more()->icons.empty()) << "a missing screen picture ends the reading";
    EXPECT_EQ(g_etcInfo[MoreEtc_Background].image, "empty");
}

TEST_F(PromoTest, AMissingScreenPictureEndsTheReadingButWhatStartedGoesOn)
{
    Json::Value catalogue = server.catalogue(server.apps(12));
    catalogue.removeMember("MORE_IMG_URL");
    connect(server.publish(catalogue));
    // The background, the got-it mark and the frame were asked for before the missing key.
    ASSERT_TRUE(waitAnswers(1 + 3));
    EXPECT_TRUE(more()->icons.empty());
    // The count stops at the three pictures asked for before the gap. Their arrival does not make
    // the manager ready, as the last check shows.
    EXPECT_EQ(more()->etcCount, 3);
    EXPECT_TRUE(cachedFiles().count("frame.png"));
    EXPECT_FALSE(more()->ready);
}

TEST_F(PromoTest, TheShowRateIsReadAsAWholeNumber)
{
    // Fractions are cut, not rounded: 37.9 gives 37. Text, a list and a number too large for an
    // int leave the 10 in place. -40000 fits an int but is held at -32768, the lowest 16-bit
    // value. Nothing limits the rate to 0..100 at this point.
    const struct {
        Json::Value rate;
        int expected;
    } cases[] = {{Json::Value(0), 0},          {Json::Value(100), 100}, {Json::Value(37.9), 37},
                 {Json::Value("50"), 10},      {Json::Value(1e12), 10}, {Json::Value(Json::arrayValue), 10},
                 {Json::Value(-40000), -32768}};
    for (const auto& c : cases) {
        Json::Value catalogue = server.catalogue(server.apps(1));
        catalogue["RATE"] = c.rate;
        // Each row needs a fresh start: the expected 10 after the 37.9 row would fail if the
        // earlier 37 were still stored.
        ASSERT_TRUE(readAfresh(catalogue));
        EXPECT_EQ(more()->showRate, c.expected) << c.rate.toStyledString();
    }
    Json::Value catalogue = server.catalogue(server.apps(1));
    catalogue.removeMember("RATE");
    ASSERT_TRUE(readAfresh(catalogue));
    EXPECT_EQ(more()->showRate, 10) << "without RATE";
}

TEST_F(PromoTest, ValuesOfTheWrongTypeReadAsMissingWithoutHarm)
{
    // Each of the three apps is spoiled in a different field, and two list elements are not
    // objects at all. An empty result means that every one was passed over and none broke the
    // reading.
    Json::Value catalogue = server.catalogue(server.apps(3));
    catalogue["PACKAGE"][0]["AOS_PACKAGE"] = Json::Value(Json::objectValue);
    catalogue["PACKAGE"][1]["IMG_URL"] = Json::Value(Json::arrayValue);
    catalogue["PACKAGE"][2]["AOS_ALLOW_CONTRY_CODE"] = 410; // a number reads as its text: "410"
    catalogue["PACKAGE"].append(Json::Value("not an entry"));
    catalogue["PACKAGE"].append(Json::Value(Json::arrayValue));
    ASSERT_TRUE(readAfresh(catalogue));
    EXPECT_TRUE(more()->icons.empty());

    catalogue = server.catalogue(server.apps(1));
    catalogue["PACKAGE"] = "com.maker.app001";
    // Drops whatever the first reading reported, since the comparison below expects exactly one
    // message.
    warnings.clear();
    ASSERT_TRUE(readAfresh(catalogue));
    EXPECT_TRUE(more()->icons.empty());
    EXPECT_EQ(warnings, std::vector<std::string>{"the catalogue's PACKAGE is not a list"});
}

// The result has one piece more than there are separators, so "|" gives two empty pieces and an
// empty text gives one, never an empty list. Callers must expect empty pieces, as the country row
// "|US" does.
TEST_F(PromoTest, ParseKeepsEmptyPieces)
{
    EXPECT_EQ(MoreManager::parse("a||b", '|'), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(MoreManager::parse("", '|'), (std::vector<std::string>{""}));
    EXPECT_EQ(MoreManager::parse("|", '|'), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(MoreManager::parse("KR", '|'), (std::vector<std::string>{"KR"}));
}

} // namespace

namespace {

TEST_F(PromoTest, DeepNestingIsRefusedButBracketsInTextsAndModestNestingAreNot)
{
    Json::Value catalogue = server.catalogue(server.apps(2));
    // The 300 open brackets sit inside a quoted text. A depth count that did not skip texts would
    // refuse this catalogue.
    catalogue["PACKAGE"][0]["IMG_URL"] = server.picture("app001") + "#" + std::string(300, '[');
    Json::Value nested(Json::arrayValue);
    // Starts from one empty list and wraps it 60 times, giving 61 lists inside each other.
    for (int i = 0; i < 60; ++i) {
        Json::Value outer(Json::arrayValue);
        outer.append(nested);
        nested = outer;
    }
    catalogue["EXTRA"] = nested; // an unknown key, 61 levels deep in all
    ASSERT_TRUE(readAfresh(catalogue));
    EXPECT_EQ(more()->icons.size(), 2u);

    // Ten more wraps make 71 lists. The limit lies somewhere between the two depths, so changing
    // it beyond that range breaks one half of this test.
    for (int i = 0; i < 10; ++i) {
        Json::Value outer(Json::arrayValue);
        outer.append(nested);
        nested = outer;
    }
    catalogue["EXTRA"] = nested;
    warnings.clear();
    ASSERT_TRUE(readAfresh(catalogue));
    // Both apps are still valid, but too deep a value under an unused key refuses the whole
    // catalogue.
    EXPECT_TRUE(more()->icons.empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("nested deeper"), std::string::npos) << warnings[0];
}

} // namespace
