// The direct property-list writer must give the very bytes the earlier pugixml-document
// writer gave, so files written before and after read and compare the same. The earlier
// writer is kept here as the reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "engine/services/Value.h"

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

namespace {

// Declared ahead because the functions call each other: referenceMap() writes its entries through
// this one, which goes back to referenceMap() for a nested map.
void referenceValue(pugi::xml_node parent, const Value& v);

void referenceText(pugi::xml_node parent, const char* element, const std::string& text)
{
    pugi::xml_node node = parent.append_child(element);
    // The text is passed as a C string, so it ends at its first NUL; the direct writer has to cut
    // it there too. The text node is added even for empty text, which keeps the element from
    // printing as a self-closed tag, as a childless one does.
    node.append_child(pugi::node_pcdata).set_value(text.c_str());
}

void referenceMap(pugi::xml_node parent, const ValueMap& map)
{
    pugi::xml_node dict = parent.append_child("dict");
    // Keys and values are siblings inside dict, so only their order pairs them: a value must
    // directly follow its key. Entries come in the map's iteration order, and the two writers can
    // agree only if both keep to it.
    for (const auto& [key, value] : map) {
        referenceText(dict, "key", key);
        referenceValue(dict, value);
    }
}

void referenceValue(pugi::xml_node parent, const Value& v)
{
    switch (v.getType()) {
    case Value::Type::Map:
        referenceMap(parent, v.asValueMap());
        break;
    case Value::Type::Vector: {
        pugi::xml_node array = parent.append_child("array");
        for (const Value& item : v.asValueVector())
            referenceValue(array, item);
        break;
    }
    case Value::Type::Integer:
        // The digits come from Value's own conversion, so the reference checks how numbers are
        // placed in the file and is no independent check of how they are formatted.
        referenceText(parent, "integer", v.asString());
        break;
    case Value::Type::Float:
        referenceText(parent, "real", v.asString());
        break;
    case Value::Type::Bool:
        // The element name itself is the value, so there is no text node.
        parent.append_child(v.asBool() ? "true" : "false");
        break;
    case Value::Type::String:
        referenceText(parent, "string", v.asString());
        break;
    case Value::Type::None:
        // None becomes an empty string element and so cannot read back as None, which is why
        // WrittenTextReadsBack skips the case that holds one.
        referenceText(parent, "string", "");
        break;
    }
}

std::string referenceSerialize(const ValueMap& map)
{
    pugi::xml_document doc;
    referenceMap(doc, map);
    std::ostringstream os;
    os << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
          "<plist version=\"1.0\">\n";
    // The plist tags are written by hand and are not nodes of the document, so depth 0 prints the
    // dict level with them, and only what lies inside it is indented, by a tab a level.
    doc.first_child().print(os, "\t", pugi::format_default, pugi::encoding_utf8, 0);
    os << "</plist>\n";
    return os.str();
}

std::string allBytesFrom(int first)
{
    std::string s;
    // The counter is an int because an unsigned char can never reach 256, and the loop would not
    // end.
    for (int c = first; c < 256; ++c)
        s += static_cast<char>(c);
    return s;
}

// The shape of the saved game in progress, with `records` undo records.
ValueMap savedGameShape(int records)
{
    ValueMap dict;
    // Gives 160 entries. The first seven rows of a column hold a pair, such as "1,6" for column 5,
    // row 6 (5 % 4 = 1); the other rows hold "-1,-1".
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 20; ++r)
            dict["card[" + std::to_string(c) + "][" + std::to_string(r) + "]"] =
                std::to_string(r < 7 ? c % 4 : -1) + "," + std::to_string(r < 7 ? r : -1);
    // Two keys a record, each with an array of two: 300 records make a map of 160 + 600 + 3 = 763
    // entries.
    for (int k = 0; k < records; ++k) {
        dict["undoInfoA[" + std::to_string(k) + "]"] = ValueVector{Value("1,4,2,7"), Value("0,3,2,8")};
        dict["undoInfoB[" + std::to_string(k) + "]"] = ValueVector{Value("-1,-1,5,3"), Value("0,12,9,0")};
    }
    dict["undocount"] = std::to_string(records);
    dict["timecount"] = "125";
    dict["undonumber"] = "3";
    return dict;
}

Value randomValue(std::mt19937& rng, int depth)
{
    // Kinds 6 and 7 are the containers. Beyond depth 3 only kinds 0 to 5 can be drawn, which ends
    // the recursion: starting at depth 1, containers occur down to depth 3 and their items at
    // depth 4 are plain values.
    const int kind = static_cast<int>(rng() % (depth > 3 ? 6 : 8));
    auto randomText = [&rng] {
        std::string s;
        // Up to 11 bytes from the full range, so NULs, control characters and broken UTF-8 turn up
        // in keys as well as in text.
        const int n = static_cast<int>(rng() % 12);
        for (int i = 0; i < n; ++i)
            s += static_cast<char>(rng() % 256);
        return s;
    };
    switch (kind) {
    case 0:
        return Value();
    case 1:
        // The 32-bit draw is widened before it is multiplied: the result reaches about 4.2e12
        // either way, past the int range but far inside 64 bits.
        return Value(static_cast<std::int64_t>(rng()) * (rng() % 2 ? 1 : -1) * 977);
    case 2:
        return Value(static_cast<double>(rng()) / 7.0 - 1e6);
    case 3:
        return Value(rng() % 2 == 0);
    case 4:
    case 5:
        return Value(randomText());
    case 6: {
        ValueVector items;
        const int n = static_cast<int>(rng() % 4);
        for (int i = 0; i < n; ++i)
            items.push_back(randomValue(rng, depth + 1));
        return Value(std::move(items));
    }
    default: {
        ValueMap m;
        // Random keys can repeat, above all the empty one, so the map may end up with fewer than n
        // entries.
        const int n = static_cast<int>(rng() % 4);
        for (int i = 0; i < n; ++i)
            m[randomText()] = randomValue(rng, depth + 1);
        return Value(std::move(m));
    }
    }
}

struct WriterCase {
    const char* name;
    ValueMap map;
};

std::vector<WriterCase> writerCases()
{
    // Built in pieces because a literal turned into a std::string would end at the NUL. The string
    // has 6 + 1 + 5 = 12 bytes, of which the reference writes only the first 6.
    std::string withNul("before");
    withNul += '\0';
    withNul += "after";
    return {
        {"empty map", {}},
        {"saved game, no records", savedGameShape(0)},
        {"saved game, 300 records", savedGameShape(300)},
        {"markup characters",
         {{"a&b<c>d", Value("x & y < z > w \"quoted\" 'single' &amp; ]]>")}, {"q\"k'", Value("\"")}}},
        {"non-ASCII text", {{"日本語", Value("Gewinnen · Ñandú · 한국어 · ₩ · 🂡")}, {"émoji🂱", Value("Привет")}}},
        {"every byte value", {{"bytes", Value(allBytesFrom(1))}, {allBytesFrom(1), Value(1)}}},
        {"invalid UTF-8", {{"bad", Value(std::string("\xff\xfe\xc3(\x80"))}}},
        {"text cut at a NUL", {{"nul", Value(withNul)}, {withNul, Value("v")}}},
        {"blank and empty text", {{"", Value("")}, {"space", Value("  \t\r\n ")}, {"none", Value()}}},
        {"numbers and flags",
         {{"min", Value(INT64_MIN)},
          {"max", Value(INT64_MAX)},
          {"zero", Value(0)},
          {"real", Value(0.1)},
          {"tiny", Value(-5e-324)},
          {"yes", Value(true)},
          {"no", Value(false)}}},
        {"nested and empty containers",
         {{"emptyArray", Value(ValueVector{})},
          {"emptyDict", Value(ValueMap{})},
          {"deep", Value(ValueMap{{"list", Value(ValueVector{Value(ValueVector{Value("in")}), Value(ValueMap{}),
                                                             Value(ValueMap{{"k", Value(2)}})})}})}}},
    };
}

TEST(PlistWriter, WritesTheSameBytesAsTheDocumentWriter)
{
    for (const WriterCase& c : writerCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::plist::serialize(c.map), referenceSerialize(c.map));
    }
}

TEST(PlistWriter, RandomMapsMatchTheDocumentWriter)
{
    // The fixed seed repeats the same maps on each run of a build, so a round number from a
    // failure is enough to find the map again.
    std::mt19937 rng(20241222);
    for (int round = 0; round < 300; ++round) {
        ValueMap m;
        const int n = static_cast<int>(rng() % 6);
        for (int i = 0; i < n; ++i)
            m["k" + std::to_string(rng() % 50)] = randomValue(rng, 1);
        SCOPED_TRACE(round);
        // ASSERT ends the test at the first map that differs, where EXPECT could print up to 300
        // long mismatches.
        ASSERT_EQ(eng::plist::serialize(m), referenceSerialize(m));
    }
}

TEST(PlistWriter, WrittenTextReadsBack)
{
    for (const WriterCase& c : writerCases()) {
        if (std::string(c.name) == "every byte value" || std::string(c.name) == "invalid UTF-8" ||
            std::string(c.name) == "text cut at a NUL" || std::string(c.name) == "blank and empty text")
            continue; // not kept as written: control characters, cut text, null values
        SCOPED_TRACE(c.name);
        ValueMap back;
        ASSERT_TRUE(eng::plist::parse(eng::plist::serialize(c.map), &back));
        // Equality includes the kind, so an integer that came back as text would fail, and so
        // would a real that lost digits in its written form.
        EXPECT_EQ(eng::Value(back), eng::Value(c.map));
    }
}

} // namespace
