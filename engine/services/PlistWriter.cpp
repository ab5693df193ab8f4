// Writes XML property lists straight into one string. The layout is the one a pugixml
// document printed with tab indentation gives (the format the files have always had):
// one element a line, text elements on one line, empty containers as "<dict />". In text,
// &, < and > are escaped and a carriage return is written as "&#13;" (a reader turns a
// raw one into a line feed). What XML 1.0 cannot carry at all, escaped or not (control
// characters other than tab, line feed and carriage return, U+FFFE, U+FFFF, and bytes that
// are not UTF-8: a lone or cut-short sequence, an overlong form, a surrogate, beyond
// U+10FFFF), is written as U+FFFD, with one log line a file, so that every XML reader
// (Python's plistlib among them) reads what we write.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"

namespace eng::plist {

namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr std::string_view kFooter = "</plist>\n";

// Bytes that are not copied as they stand: entities, controls and everything beyond ASCII
// (checked as UTF-8).
struct EscapeTable {
    bool special[256] = {};
    constexpr EscapeTable()
    {
        for (int c = 0; c < 32; ++c)
            special[c] = c != '\t' && c != '\n';
        for (int c = 0x80; c < 256; ++c)
            special[c] = true;
        special[static_cast<unsigned char>('&')] = true;
        special[static_cast<unsigned char>('<')] = true;
        special[static_cast<unsigned char>('>')] = true;
    }
};
constexpr EscapeTable kSpecial;

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The length of the well-formed UTF-8 sequence of a character XML allows at text[i], or 0.
std::size_t xmlCharLength(std::string_view text, std::size_t i)
{
    const Utf8Char c = decodeUtf8At(text, i);
    return c.codePoint == 0xFFFE || c.codePoint == 0xFFFF ? 0 : c.length;
}

class Writer {
public:
    // Writes after what `out` holds; the caller cuts `out` to used() at the end.
    explicit Writer(std::string& out) : out_(out), used_(out.size()) {}
    std::size_t used() const { return used_; }
    // Characters written as U+FFFD so far.
    std::size_t replaced() const { return replaced_; }

    void map(const ValueMap& m, int depth)
    {
        if (m.empty()) {
            emptyElement("dict", depth);
            return;
        }
        open("dict", depth);
        for (const auto& [key, value] : m) {
            textElement("key", key, depth + 1);
            this->value(value, depth + 1);
        }
        close("dict", depth);
    }

private:
    void value(const Value& v, int depth)
    {
        switch (v.getType()) {
        case Value::Type::Map:
            map(v.asValueMap(), depth);
            break;
        case Value::Type::Vector: {
            const ValueVector& items = v.asValueVector();
            if (items.empty()) {
                emptyElement("array", depth);
                break;
            }
            open("array", depth);
            for (const Value& item : items)
                value(item, depth + 1);
            close("array", depth);
            break;
        }
        case Value::Type::Integer:
            textElement("integer", v.asString(), depth);
            break;
        case Value::Type::Float:
            textElement("real", v.asString(), depth);
            break;
        case Value::Type::Bool:
            emptyElement(v.asBool() ? "true" : "false", depth);
            break;
        case Value::Type::String:
            textElement("string", v.asStringRef(), depth);
            break;
        case Value::Type::None:
            // A plist has no null; an empty string keeps the key.
            textElement("string", {}, depth);
            break;
        }
    }

    // Room for n more bytes at the cursor. Writing through a pointer rather than a string
    // append per piece halves the cost of a saved game.
    char* room(std::size_t n)
    {
        if (used_ + n > out_.size())
            out_.resize(std::max({out_.capacity(), out_.size() * 2, used_ + n}));
        return out_.data() + used_;
    }

    static char* put(char* p, std::string_view s)
    {
        if (!s.empty()) // an empty view may hold no pointer at all
            std::memcpy(p, s.data(), s.size());
        return p + s.size();
    }

    static char* indent(char* p, int depth)
    {
        for (int i = 0; i < depth; ++i) // a few tabs: no call to memset
            *p++ = '\t';
        return p;
    }

    void finish(char* p) { used_ = static_cast<std::size_t>(p - out_.data()); }

    void open(std::string_view name, int depth)
    {
        char* p = indent(room(static_cast<std::size_t>(depth) + name.size() + 3), depth);
        *p++ = '<';
        p = put(p, name);
        finish(put(p, ">\n"));
    }

    void close(std::string_view name, int depth)
    {
        char* p = indent(room(static_cast<std::size_t>(depth) + name.size() + 4), depth);
        p = put(p, "</");
        p = put(p, name);
        finish(put(p, ">\n"));
    }

    void emptyElement(std::string_view name, int depth)
    {
        char* p = indent(room(static_cast<std::size_t>(depth) + name.size() + 5), depth);
        *p++ = '<';
        p = put(p, name);
        finish(put(p, " />\n"));
    }

    void textElement(std::string_view name, std::string_view text, int depth)
    {
        // An escaped byte takes at most five.
        char* p = indent(room(static_cast<std::size_t>(depth) + 2 * name.size() + 6 + 5 * text.size()), depth);
        *p++ = '<';
        p = put(p, name);
        *p++ = '>';
        p = escapedText(p, text);
        p = put(p, "</");
        p = put(p, name);
        finish(put(p, ">\n"));
    }

    char* escapedText(char* p, std::string_view text)
    {
        std::size_t run = 0;
        for (std::size_t i = 0; i < text.size();) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (!kSpecial.special[c]) {
                ++i;
                continue;
            }
            if (c >= 0x80) {
                if (const std::size_t n = xmlCharLength(text, i)) {
                    i += n;
                    continue;
                }
            }
            p = put(p, text.substr(run, i - run));
            switch (c) {
            case '&':
                p = put(p, "&amp;");
                break;
            case '<':
                p = put(p, "&lt;");
                break;
            case '>':
                p = put(p, "&gt;");
                break;
            case '\r':
                p = put(p, "&#13;");
                break;
            default:
                // One U+FFFD a byte that starts no character XML allows.
                p = put(p, kReplacement);
                ++replaced_;
                break;
            }
            run = ++i;
        }
        return put(p, text.substr(run));
    }

    std::string& out_;
    std::size_t used_ = 0;
    std::size_t replaced_ = 0;
};

// About the written size, so the string seldom grows.
std::size_t estimatedSize(const Value& v, int depth);

std::size_t estimatedSize(const ValueMap& m, int depth)
{
    std::size_t n = static_cast<std::size_t>(depth) * 2 + 16;
    for (const auto& [key, value] : m)
        n += key.size() + static_cast<std::size_t>(depth) + 13 + estimatedSize(value, depth + 1);
    return n;
}

std::size_t estimatedSize(const Value& v, int depth)
{
    const std::size_t line = static_cast<std::size_t>(depth) + 20;
    switch (v.getType()) {
    case Value::Type::Map:
        return estimatedSize(v.asValueMap(), depth);
    case Value::Type::Vector: {
        std::size_t n = line;
        for (const Value& item : v.asValueVector())
            n += estimatedSize(item, depth + 1);
        return n;
    }
    case Value::Type::String:
        // Sized without copying the text: most strings here are short.
        return line + 16;
    default:
        return line + 8;
    }
}

} // namespace

std::string serialize(const ValueMap& map)
{
    std::string out;
    out.reserve(kHeader.size() + kFooter.size() + estimatedSize(map, 0));
    out += kHeader;
    Writer writer(out);
    writer.map(map, 0);
    out.resize(writer.used());
    out += kFooter;
    if (writer.replaced())
        logWarn("plist", "%zu bytes of text that XML cannot carry written as U+FFFD", writer.replaced());
    return out;
}

bool writeFile(const std::string& fullPath, const ValueMap& map)
{
    return Files::getInstance()->writeFileAtomically(fullPath, serialize(map));
}

} // namespace eng::plist
