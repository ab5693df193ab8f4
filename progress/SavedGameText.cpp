#include "progress/SavedGameText.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n";
constexpr std::string_view kFooter = "</dict>\n</plist>\n";

// Longest texts of the pieces, for one allocation of the whole file.
constexpr std::size_t kIntChars = 11; // "-2147483648"
constexpr std::size_t kCellLine = 64; // "\t<key>card[7][19]</key>\n\t<string>-x,-y</string>\n"
constexpr std::size_t kRecordHead = 64;
constexpr std::size_t kEntryLine = 22 + 4 * kIntChars;

// Writes through a pointer into a buffer sized beforehand: no checks or growth per piece.
class Out {
public:
    explicit Out(char* p) : p_(p) {}
    char* end() const { return p_; }
    Out& operator<<(std::string_view s)
    {
        std::memcpy(p_, s.data(), s.size());
        p_ += s.size();
        return *this;
    }
    Out& operator<<(char c)
    {
        *p_++ = c;
        return *this;
    }
    Out& operator<<(int n)
    {
        p_ = std::to_chars(p_, p_ + kIntChars, n).ptr;
        return *this;
    }

private:
    char* p_;
};

// Calls visit(k) for k in 0..count-1 in the order of their keys "name[k]": a ']' sorts after
// every digit, so "name[10]" comes before "name[1]".
template <class Visit>
void inKeyOrder(int count, Visit&& visit)
{
    auto walk = [&](auto&& self, long k) -> void {
        if (k >= count)
            return;
        for (int d = 0; d < 10; ++d)
            self(self, k * 10 + d);
        visit(static_cast<int>(k));
    };
    if (count > 0)
        visit(0);
    for (int d = 1; d < 10; ++d)
        walk(walk, d);
}

void writeStringValue(Out& out, std::string_view key, int value)
{
    out << "\t<key>" << key << "</key>\n\t<string>" << value << "</string>\n";
}

std::size_t entriesOf(const StackGameData* record) { return std::min(record->infoA.size(), record->infoB.size()); }

void writeRecord(Out& out, const char* family, int k, const CardInfoVector& list, std::size_t count)
{
    out << "\t<key>" << family << '[' << k << "]</key>\n";
    if (count == 0) {
        out << "\t<array />\n";
        return;
    }
    out << "\t<array>\n";
    for (std::size_t i = 0; i < count; ++i) {
        const CardInfo* c = list.at(i);
        out << "\t\t<string>" << c->nSuit << ',' << c->nNumber << ',' << c->nColumn << ',' << c->nRow
            << "</string>\n";
    }
    out << "\t</array>\n";
}

} // namespace

std::string savedGameText(const board::Grid& grid, const StackGameDataVector& undo, int timeCount, int undoNumber)
{
    const int records = static_cast<int>(undo.size());
    std::size_t bound = kHeader.size() + kFooter.size() + board::kColumns * board::kRows * kCellLine + 4 * kRecordHead;
    for (const StackGameData* record : undo)
        bound += 2 * (kRecordHead + entriesOf(record) * kEntryLine);

    std::string text(bound, '\0');
    Out out(text.data());
    out << kHeader;
    for (int c = 0; c < board::kColumns; ++c)
        inKeyOrder(board::kRows, [&](int r) {
            out << "\t<key>card[" << c << "][" << r << "]</key>\n\t<string>" << static_cast<int>(grid[c][r].x) << ','
                << static_cast<int>(grid[c][r].y) << "</string>\n";
        });
    writeStringValue(out, "timecount", timeCount);
    for (const bool sideA : {true, false})
        inKeyOrder(records, [&](int k) {
            const StackGameData* record = undo.at(static_cast<std::size_t>(k));
            writeRecord(out, sideA ? "undoInfoA" : "undoInfoB", k, sideA ? record->infoA : record->infoB,
                        entriesOf(record));
        });
    writeStringValue(out, "undocount", records);
    writeStringValue(out, "undonumber", undoNumber);
    out << kFooter;
    text.resize(static_cast<std::size_t>(out.end() - text.data()));
    return text;
}
