/*
 * Checks that eng::plist reads and writes XML property lists correctly, both on its own and
 * against Python's plistlib. The everything() map is the shared yardstick: it is compared with a
 * fixture file, written out and read back, and handed to a Python script that holds the same
 * content as a literal. The malformed inputs are mostly a short body put through wrap(), so that
 * the body is the only thing wrong with them. The remaining tests cover accepted variations,
 * limits on depth and size, and paths that cannot be opened.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "DataDir.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"
#include "support/TempFolder.h"

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;
using testsupport::dataDir;
using vtest::TempFolder;

namespace {

// Serves two purposes: wrap() puts it before hand-written bodies, and the header test demands that
// serialize() output start with these exact bytes. A changed space or newline here therefore fails
// that test.
const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// Neither checks nor escapes the body, so callers can pass broken markup on purpose.
std::string wrap(const std::string& body)
{
    return std::string(kHeader) + "<plist version=\"1.0\">" + body + "</plist>";
}

// What make_fixtures.py put into plistlib_all.plist.
ValueMap everything()
{
    // Three places must agree: this map, the fixture file and the Python literal further down. The
    // value of "big" is 2^53 + 1, which a double cannot hold (it would round to 9007199254740992),
    // so it shows that integers do not pass through floating point. The reals 1.5 and -0.25 are
    // exact in binary, so plain equality works for them.
    return ValueMap{
        {"string", Value("hello")},
        {"empty", Value("")},
        {"spaces", Value("  two  ")},
        {"blank", Value("   ")},
        {"escaped", Value("a < b & c > d \"q\" 'a'")},
        {"unicode", Value("카드 놀이 ♠♥")},
        {"integer", Value(42)},
        {"negative", Value(-7)},
        {"big", Value(std::int64_t(9007199254740993LL))},
        {"real", Value(1.5)},
        {"realneg", Value(-0.25)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"array",
         Value(ValueVector{Value("one"), Value(2), Value(3.5), Value(false), Value(ValueVector{Value("nested")})})},
        {"dict",
         Value(ValueMap{{"inner", Value("value")}, {"n", Value(0)}, {"deeper", Value(ValueMap{{"k", Value("v")}})}})},
        {"emptyarray", Value(ValueVector{})},
        {"emptydict", Value(ValueMap{})},
    };
}

bool havePython() { return ::access("/usr/bin/python3", X_OK) == 0; }

} // namespace

TEST(Plist, ReadsEveryKindFromAFileWrittenByPythonsPlistlib)
{
    ValueMap read;
    ASSERT_TRUE(eng::plist::readFile(dataDir() + "plistlib_all.plist", &read));
    ValueMap expected = everything();
    // The loop below walks only the expected keys, so an extra key in the file would show up here
    // alone.
    EXPECT_EQ(read.size(), expected.size());
    for (const auto& [key, value] : expected) {
        // Must be an ASSERT: it leaves the test before at() is called with a key that is not
        // there.
        ASSERT_EQ(read.count(key), 1u) << key;
        EXPECT_EQ(read.at(key), value) << key << ": read " << read.at(key).asString();
    }
}

TEST(Plist, ReadsAProgressShapedFileFromPlistlibInInsertionOrder)
{
    ValueMap read;
    ASSERT_TRUE(eng::plist::readFile(dataDir() + "plistlib_progress.plist", &read));
    // The counts are expected as strings, "1" and "75", just as the card and undo entries are.
    ValueMap expected{{"card[0][1]", Value("3,12")},
                      {"undocount", Value("1")},
                      {"undoInfoA[0]", Value(ValueVector{Value("0,1,2,3")})},
                      {"timecount", Value("75")}};
    EXPECT_EQ(read, expected);
}

TEST(Plist, DatesAndDataReadAsTheirText)
{
    ValueMap read;
    ASSERT_TRUE(eng::plist::readFile(dataDir() + "plistlib_date_data.plist", &read));
    EXPECT_EQ(read.at("when"), Value("2024-05-06T07:08:09Z"));
    EXPECT_EQ(read.at("blob").getType(), Value::Type::String);
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test that leaves the rest of the text open.
    EXPECT_EQ(read.at("blob").asString().rfind("AAECAwQF", 0), 0u);
    EXPECT_EQ(read.at("n"), Value(1));
}

TEST(Plist, WhatWeWriteReadsBackEqual)
{
    TempFolder tmp{"services"};
    ValueMap map = everything();
    map["ctrl"] = Value("tab\tnewline\nend");
    // Keys are written as element text too, so they need the same escaping as values.
    map["key with <markup> & \"quotes\""] = Value("v");
    ASSERT_TRUE(eng::plist::writeFile(tmp.file("ours.plist"), map));
    ValueMap read;
    ASSERT_TRUE(eng::plist::readFile(tmp.file("ours.plist"), &read));
    EXPECT_EQ(read, map);
}

TEST(Plist, OurOutputHasTheStandardHeaderAndSortedKeys)
{
    std::string xml =
        eng::plist::serialize(ValueMap{{"b", Value("2")}, {"a", Value("1")}, {"e", Value("")}, {"t", Value(true)}});
    EXPECT_EQ(xml.rfind(std::string(kHeader) + "<plist version=\"1.0\">\n<dict>\n", 0), 0u) << xml;
    // The map above lists b before a, so the order seen here does not come from the order of the
    // initializer.
    EXPECT_LT(xml.find("<key>a</key>"), xml.find("<key>b</key>"));
    // Empty text is written as a pair of tags, while a flag is a single tag with a space before
    // the slash.
    EXPECT_NE(xml.find("<string></string>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<true />"), std::string::npos) << xml;
    // Nine characters are the eight of the closing tag plus the final newline.
    EXPECT_EQ(xml.substr(xml.size() - 9), "</plist>\n");
}

TEST(Plist, PythonsPlistlibReadsOurOutput)
{
    if (!havePython())
        GTEST_SKIP() << "no /usr/bin/python3";
    TempFolder tmp{"services"};
    ValueMap map = everything();
    // The text already contains an entity, so its ampersand must be escaped once more in the file;
    // otherwise Python would load a bare "&" in place of "&amp;".
    map["markup"] = Value("<tag attr=\"x\">&amp;</tag>");
    ASSERT_TRUE(eng::plist::writeFile(tmp.file("ours.plist"), map));
    // The same content as a Python literal; plistlib must load exactly that.
    const std::string script = tmp.file("check.py");
    FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The script exits with 1 on any difference. Its type checks are there because Python treats
    // 42 and 42.0 as equal, so an integer written as a real would pass the plain comparison.
    std::fputs("import plistlib, sys\n"
               "expected = {'string': 'hello', 'empty': '', 'spaces': '  two  ', 'blank': '   ',\n"
               "  'escaped': 'a < b & c > d \"q\" \\'a\\'', 'unicode': '카드 놀이 ♠♥', 'integer': 42,\n"
               "  'negative': -7, 'big': 9007199254740993, 'real': 1.5, 'realneg': -0.25, 'yes': True,\n"
               "  'no': False, 'array': ['one', 2, 3.5, False, ['nested']],\n"
               "  'dict': {'inner': 'value', 'n': 0, 'deeper': {'k': 'v'}}, 'emptyarray': [], 'emptydict': {},\n"
               "  'markup': '<tag attr=\"x\">&amp;</tag>'}\n"
               "with open(sys.argv[1], 'rb') as f:\n"
               "    got = plistlib.load(f)\n"
               "if got != expected or type(got['real']) is not float or type(got['integer']) is not int:\n"
               "    print(got)\n"
               "    sys.exit(1)\n",
               f);
    // Closing flushes the buffered script to disk, which has to happen before Python is started on
    // it.
    std::fclose(f);
    std::string cmd = "/usr/bin/python3 '" + script + "' '" + tmp.file("ours.plist") + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST(Plist, AnythingButAWellFormedDictionaryPlistCannotBeParsed)
{
    // Basis for the two truncated cases. It ends in the eight characters of the closing plist tag,
    // so cutting off 8 removes exactly that tag. The binary case gives its length, 11, because a
    // plain literal would end at the embedded NUL.
    const std::string good = wrap("<dict><key>a</key><string>1</string></dict>");
    struct Case {
        const char* name;
        std::string xml;
    } cases[] = {
        {"empty", ""},
        {"not xml", "hello, world"},
        {"binary", std::string("bplist00\0\x01\x02", 11)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"truncated before the end tag", good.substr(0, good.size() - 8)},
        {"array root", wrap("<array><string>1</string></array>")},
        {"string root", wrap("<string>1</string>")},
        {"two roots", wrap("<dict></dict><dict></dict>")},
        {"no plist element", "<dict><key>a</key><string>1</string></dict>"},
        {"other root element", "<html><dict></dict></html>"},
        {"key without value", wrap("<dict><key>a</key></dict>")},
        {"value without key", wrap("<dict><string>1</string></dict>")},
        {"unknown element", wrap("<dict><key>a</key><float>1</float></dict>")},
        {"bad integer", wrap("<dict><key>a</key><integer>12x</integer></dict>")},
        {"empty integer", wrap("<dict><key>a</key><integer></integer></dict>")},
        {"bad real", wrap("<dict><key>a</key><real>one</real></dict>")},
        {"element in a string", wrap("<dict><key>a</key><string>x<b/>y</string></dict>")},
        {"text in a dict", wrap("<dict>stray<key>a</key><string>1</string></dict>")},
        {"text in an array", wrap("<dict><key>a</key><array><string>1</string>stray</array></dict>")},
        {"text in true", wrap("<dict><key>a</key><true>yes</true></dict>")},
        {"mismatched tags", wrap("<dict><key>a</key><string>1</key></dict>")},
    };
    for (const Case& c : cases) {
        // Starts with one entry so that a failed parse can be caught changing the output: clearing
        // the map would leave 0 entries, and adding "a" would leave 2.
        ValueMap out{{"sentinel", Value(1)}};
        EXPECT_FALSE(eng::plist::parse(c.xml, &out)) << c.name;
        EXPECT_EQ(out.size(), 1u) << c.name << ": output touched on failure";
    }
    // Control case: the uncut text does parse, so the truncated cases fail because of the cut and
    // not because of the text they are made from.
    ValueMap out;
    EXPECT_TRUE(eng::plist::parse(good, &out));
    EXPECT_EQ(out.at("a"), Value("1"));
}

TEST(Plist, AcceptsWhatWellFormedPlistsMayContain)
{
    ValueMap out;
    // No header, comments, CDATA, entities, surrounding blanks in numbers, an empty-element string.
    ASSERT_TRUE(eng::plist::parse("<plist><!-- c --><dict>\n <key>a</key> <integer> 5 </integer>"
                                  "<key>b</key><string><![CDATA[<x>]]>&amp;&#x41;</string>"
                                  "<key>c</key><string/><key>d</key><real>1e3</real><key>e</key><integer>+3</integer>"
                                  "</dict></plist>",
                                  &out));
    EXPECT_EQ(out.at("a"), Value(5));
    // The three pieces join into one string: the CDATA text <x>, the ampersand from its entity,
    // and A from the character reference 0x41.
    EXPECT_EQ(out.at("b"), Value("<x>&A"));
    EXPECT_EQ(out.at("c"), Value(""));
    EXPECT_EQ(out.at("d"), Value(1000.0));
    EXPECT_EQ(out.at("e"), Value(3));
    // Later duplicates win, as the file is read top to bottom.
    ASSERT_TRUE(
        eng::plist::parse(wrap("<dict><key>k</key><string>1</string><key>k</key><string>2</string></dict>"), &out));
    EXPECT_EQ(out.at("k"), Value("2"));
}

TEST(Plist, NestingAndSizeAreBounded)
{
    // Builds arrays inside arrays under a single key; a depth of 2 gives two opening tags followed
    // by two closing ones. The markup stays well-formed at every depth, so a refusal can only be
    // due to the nesting.
    auto nested = [](int depth) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += "<array>";
            close += "</array>";
        }
        return wrap("<dict><key>deep</key>" + open + close + "</dict>");
    };
    ValueMap out;
    // Depth 50 has to be accepted and 100 refused; the exact limit between them is not fixed by
    // this test.
    EXPECT_TRUE(eng::plist::parse(nested(50), &out));
    EXPECT_FALSE(eng::plist::parse(nested(100), &out));
    EXPECT_FALSE(eng::plist::parse(nested(100000), &out)); // no stack overflow either

    // The string alone is 17 MiB, 17,825,792 characters, in an otherwise valid plist.
    std::string huge = wrap("<dict><key>a</key><string>" + std::string(17 * 1024 * 1024, 'x') + "</string></dict>");
    EXPECT_FALSE(eng::plist::parse(huge, &out));
    TempFolder tmp{"services"};
    // Written as raw text and not through the plist writer. The write has to succeed, or the
    // refusal below might only mean that the file is missing.
    ASSERT_TRUE(eng::Files::getInstance()->writeFileAtomically(tmp.file("huge.plist"), huge));
    EXPECT_FALSE(eng::plist::readFile(tmp.file("huge.plist"), &out));
}

TEST(Plist, MissingFileCannotBeParsed)
{
    ValueMap out;
    EXPECT_FALSE(eng::plist::readFile("/nonexistent/dir/none.plist", &out));
    EXPECT_FALSE(eng::plist::readFile("no-such-asset.plist", &out));
    // The empty dictionary is well-formed, so the null output pointer is what makes this call
    // return false.
    EXPECT_FALSE(eng::plist::parse(wrap("<dict/>"), nullptr));
}
