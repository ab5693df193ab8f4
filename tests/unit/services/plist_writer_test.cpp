// The direct property-list writer must give the very bytes the earlier pugixml-document
// writer gave, so files written before and after read and compare the same. The earlier
// writer is kept here as the reference, given text made XML-safe the documented way first
// (a carriage return as "&#13;", what XML 1.0 cannot carry as U+FFFD). Every file written
// must read back the same with our reader and with Python's plistlib.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/services/Value.h"
#include "support/TempFolder.h"

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

namespace {

// U+FFFD for every byte that does not start a character XML 1.0 allows, decoded one code
// point at a time (an independent reading of the rule the writer implements).
std::string xmlSafe(const std::string& text)
{
    static const std::string kFffd = "\xEF\xBF\xBD";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the sequence length: 0xE2 >> 4 is 14, so three
        // bytes. A continuation byte, or a byte from 0xF8 up, matches no pattern and gets 0, which
        // marks it as invalid.
        int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        std::uint32_t cp = length == 1 ? b : length == 2 ? (b & 31) : length == 3 ? (b & 15) : (b & 7);
        // Also keeps the loop below from reading past the end when the text stops in the middle of
        // a sequence.
        bool ok = length > 0 && i + length <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char cont = static_cast<unsigned char>(text[i + k]);
            ok = (cont & 0xC0) == 0x80;
            // Each continuation byte adds six bits. For E2 82 AC the value goes 2, then 130, then
            // 8364, which is U+20AC.
            cp = (cp << 6) | (cont & 63);
        }
        // Smallest code point that needs each length, indexed by the length. It rejects overlong
        // forms: C0 80 decodes to 0, below the 0x80 required for two bytes.
        static const std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= kLeast[length];
        // The ranges leave out most control characters, the surrogates, U+FFFE and U+FFFF. 0x7F
        // lies inside the first range and is kept.
        ok = ok && (cp == 9 || cp == 10 || cp == 13 || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
                    (cp >= 0x10000 && cp <= 0x10FFFF));
        if (ok) {
            out.append(text, i, static_cast<std::size_t>(length));
            i += static_cast<std::size_t>(length);
        } else {
            out += kFffd;
            // Steps over one byte only, whatever length was announced, so the bytes after it are
            // judged afresh. ED A0 80 therefore becomes three replacement characters, while E2
            // followed by "(" becomes one and keeps the "(".
            ++i;
        }
    }
    return out;
}

// What a written value reads back as: text made XML-safe, a null as an empty string.
Value readBackOf(const Value& v)
{
    switch (v.getType()) {
    case Value::Type::None:
        return Value("");
    case Value::Type::String:
        return Value(xmlSafe(v.asString()));
    case Value::Type::Vector: {
        ValueVector items;
        for (const Value& item : v.asValueVector())
            items.push_back(readBackOf(item));
        return Value(std::move(items));
    }
    case Value::Type::Map: {
        // Different keys can become the same text here, for example "\x01" and "\x02". The later
        // one then overwrites the earlier, which matches the reader, where the last duplicate
        // wins.
        ValueMap m;
        for (const auto& [key, value] : v.asValueMap())
            m[xmlSafe(key)] = readBackOf(value);
        return Value(std::move(m));
    }
    default:
        return v;
    }
}

// Declared ahead because referenceMap and referenceValue call each other for nested containers.
void referenceValue(pugi::xml_node parent, const Value& v);

void referenceText(pugi::xml_node parent, const char* element, const std::string& text)
{
    pugi::xml_node node = parent.append_child(element);
    // The text child is added even for empty text, which makes pugixml print an opening and a
    // closing tag; the flag elements get no child and print as a single tag. Passing c_str() loses
    // nothing, since xmlSafe has already replaced every NUL.
    node.append_child(pugi::node_pcdata).set_value(xmlSafe(text).c_str());
}

void referenceMap(pugi::xml_node parent, const ValueMap& map)
{
    pugi::xml_node dict = parent.append_child("dict");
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
        referenceText(parent, "integer", v.asString());
        break;
    case Value::Type::Float:
        referenceText(parent, "real", v.asString());
        break;
    case Value::Type::Bool:
        parent.append_child(v.asBool() ? "true" : "false");
        break;
    case Value::Type::String:
        referenceText(parent, "string", v.asString());
        break;
    // A null has no plist element of its own and is written as an empty string, which is why
    // readBackOf turns None into "".
    case Value::Type::None:
        referenceText(parent, "string", "");
        break;
    }
}

std::string referenceSerialize(const ValueMap& map)
{
    pugi::xml_document doc;
    referenceMap(doc, map);
    std::ostringstream os;
    // The header and the plist element are written by hand, and the tree holds only the
    // dictionary.
    os << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
          "<plist version=\"1.0\">\n";
    // Depth 0 puts the dictionary at the left margin, directly under the plist tag, and each level
    // inside it is indented by one more tab.
    doc.first_child().print(os, "\t", pugi::format_default, pugi::encoding_utf8, 0);
    os << "</plist>\n";
    // The document writer leaves a carriage return as it is; ours writes its reference.
    std::string text = os.str(), out;
    // Working on the finished text is enough because the header and the markup contain no carriage
    // return, so each one found comes from a key or a value. Left raw, it would be turned into a
    // line feed by an XML parser.
    for (char c : text)
        out += c == '\r' ? std::string("&#13;") : std::string(1, c);
    return out;
}

std::string allBytesFrom(int first)
{
    std::string s;
    // The counter is an int because a char could not reach 256 to end the loop. Starting from 1
    // gives 255 bytes, without the NUL.
    for (int c = first; c < 256; ++c)
        s += static_cast<char>(c);
    return s;
}

// The shape of the saved game in progress, with `records` undo records.
ValueMap savedGameShape(int records)
{
    ValueMap dict;
    // Makes 160 entries: the first seven rows of a column hold a pair, the others the filler
    // "-1,-1". For example card[5][3] is "1,3", since 5 % 4 is 1, and card[5][9] is "-1,-1".
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 20; ++r)
            dict["card[" + std::to_string(c) + "][" + std::to_string(r) + "]"] =
                std::to_string(r < 7 ? c % 4 : -1) + "," + std::to_string(r < 7 ? r : -1);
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
    // Kinds 6 and 7 are the containers. Beyond depth 3 they can no longer be drawn, which ends the
    // recursion: callers start at 1, so values at depth 4 are always leaves. Text holds two of the
    // numbers and comes up twice as often as any other kind.
    const int kind = static_cast<int>(rng() % (depth > 3 ? 6 : 8));
    auto randomText = [&rng] {
        std::string s;
        const int n = static_cast<int>(rng() % 12);
        for (int i = 0; i < n; ++i)
            s += static_cast<char>(rng() % 256);
        return s;
    };
    switch (kind) {
    case 0:
        return Value();
    case 1:
        // Cannot overflow: the generator yields at most 2^32 - 1, and 977 times that is about
        // 4.2e12.
        return Value(static_cast<std::int64_t>(rng()) * (rng() % 2 ? 1 : -1) * 977);
    case 2:
        // Dividing by 7 mostly gives numbers without a short decimal form, so a writer that drops
        // digits is noticed.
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
    // Assembled in pieces because a string built from a single literal would stop at the NUL.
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
        {"text with a NUL", {{"nul", Value(withNul)}, {withNul, Value("v")}}},
        {"carriage returns", {{"cr", Value("a\rb\r\nc\n\r")}, {"key\r", Value("\r")}}},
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
    // The fixed seed repeats the same sequence on each run, so the round number in the trace is
    // enough to find a failing map again.
    std::mt19937 rng(20241222);
    for (int round = 0; round < 300; ++round) {
        ValueMap m;
        const int n = static_cast<int>(rng() % 6);
        for (int i = 0; i < n; ++i)
            m["k" + std::to_string(rng() % 50)] = randomValue(rng, 1);
        SCOPED_TRACE(round);
        ASSERT_EQ(eng::plist::serialize(m), referenceSerialize(m));
    }
}

TEST(PlistWriter, WrittenTextReadsBack)
{
    for (const WriterCase& c : writerCases()) {
        SCOPED_TRACE(c.name);
        ValueMap back;
        ASSERT_TRUE(eng::plist::parse(eng::plist::serialize(c.map), &back));
        // Compared with readBackOf and not with the map itself, because writing loses information:
        // a null comes back as an empty string and bytes XML cannot carry come back as U+FFFD.
        EXPECT_EQ(eng::Value(back), readBackOf(eng::Value(c.map)));
    }
}

TEST(PlistWriter, TextXmlCannotCarryIsWrittenAsReplacementCharactersWithOneLogLine)
{
    struct Case {
        const char* name;
        std::string text, written;
    };
    const std::string r = "\xEF\xBF\xBD";
    // Each case pairs the raw text with the exact element content expected. Texts containing a
    // NUL, or mixing control bytes, are given with an explicit length.
    const Case cases[] = {
        {"carriage return", "a\rb", "a&#13;b"},
        {"tab and line feed", "\t\n", "\t\n"},
        {"control characters", std::string("\x01\x1f\x7f", 3), r + r + "\x7f"},
        {"NUL", std::string("a\0b", 3), "a" + r + "b"},
        {"lone continuation byte", "\x80x", r + "x"},
        {"cut-short sequence at the end", "x\xE2\x82", "x" + r + r},
        {"overlong form of a NUL", "\xC0\x80", r + r},
        {"overlong three-byte form", "\xE0\x80\xAF", r + r + r},
        {"surrogate", "\xED\xA0\x80", r + r + r},
        {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", r + r + r + r + r + r},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"allowed characters kept", "\xC2\x85\xE2\x82\xAC\xEF\xBF\xBD\xF4\x8F\xBF\xBF",
         "\xC2\x85\xE2\x82\xAC\xEF\xBF\xBD\xF4\x8F\xBF\xBF"},
    };
    std::vector<std::string> logged;
    // The sink refers to a local vector, so it has to be removed before the test returns. The
    // checks in the loop are EXPECTs for that reason too: a failure does not skip the reset at the
    // end.
    eng::setLogSink([&](eng::LogLevel, const std::string& tag, const std::string& message) {
        if (tag == "plist")
            logged.push_back(message);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        // The same text goes in under two keys, so a writer that logged once per string would
        // produce two lines instead of one.
        const std::string xml = eng::plist::serialize({{"k", Value(c.text)}, {"k2", Value(c.text)}});
        EXPECT_NE(xml.find("<string>" + c.written + "</string>"), std::string::npos) << xml;
        // The last case contains U+FFFD in its input, where it is legitimate and must not be
        // logged. Only a replacement character that the input lacked counts; escaping a carriage
        // return does not.
        const bool replaced = c.written.find(r) != std::string::npos && c.text.find(r) == std::string::npos;
        EXPECT_EQ(logged.size(), replaced ? 1u : 0u) << "one line a file, however many strings";
    }
    eng::setLogSink(nullptr);
}

// A canonical text of a value, written the same way here and by the Python script below:
// strings and keys as hex bytes, reals as their bit pattern, dictionaries in key order.
std::string canonical(const Value& v)
{
    auto hex = [](const std::string& s) {
        std::string out;
        char buf[3];
        // Going through unsigned char matters: a negative char would be widened to an int and
        // print as ffffff.. instead of two digits.
        for (unsigned char c : s) {
            std::snprintf(buf, sizeof buf, "%02x", c);
            out += buf;
        }
        return out;
    };
    switch (v.getType()) {
    case Value::Type::String:
        return "s" + hex(v.asString());
    case Value::Type::Integer:
        return "i" + v.asString();
    case Value::Type::Float: {
        const double d = v.asDouble();
        unsigned char bytes[8];
        // Copies the bytes in host order, which agrees with the script's little-endian '<d' on a
        // little-endian machine. There 1.5 becomes f000000000000f83f. Comparing bits avoids any
        // question of how each side prints a real.
        std::memcpy(bytes, &d, 8);
        return "f" + hex(std::string(reinterpret_cast<char*>(bytes), 8));
    }
    case Value::Type::Bool:
        // False is "n" because "f" already introduces a real.
        return v.asBool() ? "t" : "n";
    case Value::Type::Vector: {
        std::string out = "[";
        for (const Value& item : v.asValueVector())
            out += canonical(item) + ",";
        return out + "]";
    }
    case Value::Type::Map: {
        std::string out = "{";
        // Relies on the map being walked in byte order of its keys, the order into which the
        // script sorts them. The comma after every entry, the last included, is also what the
        // script writes.
        for (const auto& [key, value] : v.asValueMap())
            out += hex(key) + ":" + canonical(value) + ",";
        return out + "}";
    }
    // Not reached from the test below, as readBackOf has replaced every null with an empty string
    // by then.
    case Value::Type::None:
        break;
    }
    return "?";
}

// Takes the output path first, then the plists, and writes one line for each. bool is tested
// before int because in Python a bool is also an int. A file that cannot be loaded still gets a
// line, with newlines removed from the message, so later lines keep matching their files.
constexpr const char* kCanonicalScript = R"(import plistlib, struct, sys
def canon(v):
    if isinstance(v, bool): return 't' if v else 'n'
    if isinstance(v, str): return 's' + v.encode('utf-8', 'surrogatepass').hex()
    if isinstance(v, int): return 'i' + str(v)
    if isinstance(v, float): return 'f' + struct.pack('<d', v).hex()
    if isinstance(v, list): return '[' + ''.join(canon(x) + ',' for x in v) + ']'
    if isinstance(v, dict):
        items = sorted(v.items(), key=lambda kv: kv[0].encode('utf-8', 'surrogatepass'))
        return '{' + ''.join(k.encode('utf-8').hex() + ':' + canon(x) + ',' for k, x in items) + '}'
    return '?'
with open(sys.argv[1], 'w') as out:
    for path in sys.argv[2:]:
        try:
            with open(path, 'rb') as f:
                out.write(canon(plistlib.load(f)) + '\n')
        except Exception as e:
            out.write('error ' + type(e).__name__ + ': ' + str(e).replace('\n', ' ') + '\n')
)";

TEST(PlistWriter, PlistlibReadsEveryFileWeWriteAsWeWroteIt)
{
    if (::access("/usr/bin/python3", X_OK) != 0)
        GTEST_SKIP() << "no /usr/bin/python3";
    vtest::TempFolder tmp("plistlib");
    // Both vectors run in parallel with the output lines: index i is the map, its name for
    // messages, the file w<i>.plist and line i of out.txt.
    std::vector<ValueMap> maps;
    std::vector<std::string> names;
    for (const WriterCase& c : writerCases()) {
        maps.push_back(c.map);
        names.push_back(c.name);
    }
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        ValueMap m;
        for (int i = 0, n = static_cast<int>(rng() % 6); i < n; ++i)
            m["k" + std::to_string(rng() % 50)] = randomValue(rng, 1);
        maps.push_back(m);
        names.push_back("random map " + std::to_string(round));
    }
    // All files go into one command, so Python starts once for the 212 maps and not once for each.
    std::string command = "/usr/bin/python3 " + tmp.write("canon.py", kCanonicalScript) + " " + tmp.file("out.txt");
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const std::string file = tmp.file("w" + std::to_string(i) + ".plist");
        ASSERT_TRUE(eng::plist::writeFile(file, maps[i]));
        command += " " + file;
    }
    // Shows only that the script ran to its end. A plist that failed to load does not change the
    // exit status; it appears as an "error" line in the comparison below.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream out(tmp.file("out.txt"));
    std::string line;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        // Stops at the first missing line, since there would be nothing to compare from there on.
        ASSERT_TRUE(std::getline(out, line)) << names[i];
        EXPECT_EQ(line, canonical(readBackOf(Value(maps[i])))) << names[i];
    }
}

} // namespace
