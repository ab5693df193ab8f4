// Reading XML property lists (dict, array, string, integer, real, true, false; date and data
// read as strings) on pugixml. Anything else, or a root that is not a dict, cannot be parsed.
// Writing is in PlistWriter.cpp.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"

namespace eng::plist {

namespace {

constexpr const char* kTag = "plist";
// The limit is checked at three places: on the text in parse and readFileQuietly, and on the
// file's size in readFile before anything is loaded.
constexpr std::size_t kMaxBytes = kMaxFileBytes;
// Bounds the recursion, so that deeply nested input cannot exhaust the stack. The top dict is
// depth 1 and its values depth 2, so a value at depth 64 is still read and one at 65 fails the
// whole parse.
constexpr int kMaxDepth = 64;

// Empty text counts as blank.
bool isBlank(const char* s)
{
    for (; *s; ++s)
        if (!std::strchr(" \t\r\n", *s))
            return false;
    return true;
}

// All character data of an element (text and CDATA pieces); false if it holds elements.
bool textOf(const pugi::xml_node& node, std::string* out)
{
    out->clear();
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            *out += child.value();
        else if (child.type() == pugi::node_element)
            return false;
    }
    return true;
}

std::string trimmed(const std::string& s)
{
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t\r\n");
    // Both positions are inclusive, hence the + 1: " 12" gives b = 1 and e = 2, so two characters.
    return s.substr(b, e - b + 1);
}

bool parseInteger(const std::string& text, Value* out)
{
    std::string t = trimmed(text);
    const char* begin = t.c_str();
    const char* end = begin + t.size();
    // from_chars takes no leading plus, so "+5" is read from the 5. In "+-5" the plus stays and
    // makes the conversion fail; skipping it would read -5.
    if (*begin == '+' && begin + 1 < end && begin[1] != '-')
        ++begin;
    std::int64_t v = 0;
    auto res = std::from_chars(begin, end, v);
    // from_chars leaves v as it was on overflow, so the bound is chosen by the sign in the text:
    // 9223372036854775808 becomes INT64_MAX.
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond 64 bits: saturate rather than refuse the file.
        v = (*begin == '-') ? INT64_MIN : INT64_MAX;
    } else if (res.ec != std::errc() || res.ptr != end) {
        // Reached by empty text, by text that is no number, and by a number with something after
        // it, such as "12x".
        return false;
    }
    *out = Value(v);
    return true;
}

bool parseReal(const std::string& text, Value* out)
{
    std::string t = trimmed(text);
    // Needed because strtod consumes nothing of an empty text, which would pass the end check
    // below and read as 0.
    if (t.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size())
        return false;
    *out = Value(v);
    return true;
}

// Declared ahead because containers recurse: parseValue calls parseDict and parseArray, which call
// it for each child.
bool parseValue(const pugi::xml_node& node, int depth, Value* out);

// Calls f on each element child of node, in order, until f refuses one. Text between the
// children must be blank; comments and processing instructions are skipped.
template <class F>
bool forEachElement(const pugi::xml_node& node, F&& f)
{
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata) {
            if (!isBlank(child.value()))
                return false;
            continue;
        }
        if (child.type() != pugi::node_element)
            continue;
        if (!f(child))
            return false;
    }
    return true;
}

// Elements must alternate between key and value, and haveKey says which one is due. A repeated key
// keeps its last value. On failure the map may be half filled, so callers pass a local one and
// drop it.
bool parseDict(const pugi::xml_node& node, int depth, ValueMap* out)
{
    out->clear();
    std::string key;
    bool haveKey = false;
    const bool ok = forEachElement(node, [&](const pugi::xml_node& child) {
        if (!haveKey) {
            if (std::strcmp(child.name(), "key") != 0 || !textOf(child, &key))
                return false;
            haveKey = true;
            return true;
        }
        Value v;
        if (!parseValue(child, depth + 1, &v))
            return false;
        (*out)[key] = std::move(v);
        haveKey = false;
        return true;
    });
    // A key still waiting for its value at the end makes the dict malformed.
    return ok && !haveKey;
}

bool parseArray(const pugi::xml_node& node, int depth, ValueVector* out)
{
    out->clear();
    return forEachElement(node, [&](const pugi::xml_node& child) {
        Value v;
        if (!parseValue(child, depth + 1, &v))
            return false;
        out->push_back(std::move(v));
        return true;
    });
}

bool parseValue(const pugi::xml_node& node, int depth, Value* out)
{
    if (depth > kMaxDepth)
        return false;
    const char* name = node.name();
    std::string text;
    if (std::strcmp(name, "dict") == 0) {
        ValueMap map;
        if (!parseDict(node, depth, &map))
            return false;
        *out = Value(std::move(map));
        return true;
    }
    if (std::strcmp(name, "array") == 0) {
        ValueVector vec;
        if (!parseArray(node, depth, &vec))
            return false;
        *out = Value(std::move(vec));
        return true;
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        // The element's name is the value, so any content but white space is refused.
        if (!textOf(node, &text) || !isBlank(text.c_str()))
            return false;
        *out = Value(name[0] == 't');
        return true;
    }
    // Every type left is plain text, so an element nested inside one is an error.
    if (!textOf(node, &text))
        return false;
    // Strings keep their surrounding white space; numbers, dates and data are trimmed.
    if (std::strcmp(name, "string") == 0) {
        *out = Value(std::move(text));
        return true;
    }
    if (std::strcmp(name, "integer") == 0)
        return parseInteger(text, out);
    if (std::strcmp(name, "real") == 0)
        return parseReal(text, out);
    // Dates and binary data are kept as their text.
    if (std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
        *out = Value(trimmed(text));
        return true;
    }
    return false;
}

} // namespace

bool parse(const std::string& xml, ValueMap* out)
{
    if (!out)
        return false;
    if (xml.size() > kMaxBytes) {
        logWarn(kTag, "property list of %zu bytes refused (limit %zu)", xml.size(), kMaxBytes);
        return false;
    }
    pugi::xml_document doc;
    // By default pugixml drops text that is only white space. The extra flag keeps it where it is
    // an element's sole child, so a string of one space survives while indentation between
    // elements is still dropped.
    unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size(), flags, pugi::encoding_utf8);
    if (!res)
        return false;
    // Without a root element this is a null node, whose name is empty, and the comparison fails as
    // it should.
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "plist") != 0)
        return false;
    pugi::xml_node top;
    for (pugi::xml_node child : root.children()) {
        if (child.type() == pugi::node_pcdata && !isBlank(child.value()))
            return false;
        if (child.type() != pugi::node_element)
            continue;
        if (top)
            return false; // one top-level object only
        top = child;
    }
    if (!top || std::strcmp(top.name(), "dict") != 0)
        return false;
    // Parsed into a local map, so the caller's map is unchanged when parsing fails.
    ValueMap map;
    if (!parseDict(top, 1, &map))
        return false;
    *out = std::move(map);
    return true;
}

bool readFileQuietly(const std::string& fullPath, ValueMap* out)
{
    std::string xml;
    // The size is compared here first because parse would log a warning for text over the limit.
    return Files::getInstance()->readFile(fullPath, &xml) && xml.size() <= kMaxBytes && parse(xml, out);
}

bool readFile(const std::string& pathOrAsset, ValueMap* out)
{
    Files* files = Files::getInstance();
    // Resolved once, so that the size check, the read and the log lines all concern the same file.
    // A missing file returns false without a log line here.
    std::string path = files->fullPathForFilename(pathOrAsset);
    if (path.empty())
        return false;
    // The size is taken before reading, so a huge file is never loaded into memory.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    if (static_cast<std::size_t>(st.st_size) > kMaxBytes) {
        logWarn(kTag, "%s is too large to be a property list (%lld bytes)", path.c_str(),
                static_cast<long long>(st.st_size));
        return false;
    }
    std::string xml;
    if (!files->readFile(path, &xml))
        return false;
    // parse gives no reason for malformed text and does not know the file, so the path is logged
    // here.
    if (!parse(xml, out)) {
        logWarn(kTag, "%s is not a readable property list", path.c_str());
        return false;
    }
    return true;
}

} // namespace eng::plist
