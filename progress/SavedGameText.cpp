/*
 * Builds the saved game as plist text in four pieces: a head with the board and clock, the two
 * families of undo records, and a tail with the counts. The families are kept between saves
 * together with the numbers they were made from. write compares the new undo list with those
 * numbers and then adds one record, removes one or rebuilds all, while head and tail are made anew
 * each time. Entries stand in sorted key order, and the kept lengths tell where a record's text
 * begins. A separate estimate, made without writing, decides how many old records must go to stay
 * within the plist size limit.
 */
#include "progress/SavedGameText.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/services/Value.h"

namespace {

// Leaves plist and dict open; kFooter closes them, so the two must change together.
constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n";
constexpr std::string_view kFooter = "</dict>\n</plist>\n";

// Longest texts of the pieces, so that each is written into room made beforehand.
constexpr std::size_t kIntChars = 11;                      // "-2147483648"
constexpr std::size_t kCellLine = 24 + 20 + 2 * kIntChars; // "\t<key>card[7][19]</key>\n\t<string>-x,-y</string>\n"
// The key line takes 24 characters and the index digits, the array tags 19 more; with an index of
// ten digits that is 53.
constexpr std::size_t kRecordHead = 64;
constexpr std::size_t kEntryLine = 22 + 4 * kIntChars;
// Enough for the longest key used with it: "undonumber" needs 42 characters around its value.
constexpr std::size_t kCountLine = 48 + kIntChars;

// Writes through a pointer into room made beforehand: no checks or growth per piece. Literal
// pieces copy with their length known when compiling, and the small numbers that make up
// nearly all of the text (slots, suits, -1 and -2) take a short path.
class Out {
public:
    explicit Out(char* p) : p_(p) {}
    char* end() const { return p_; }
    template <std::size_t N>
    Out& operator<<(const char (&s)[N])
    {
        // N counts the literal's closing zero, which must not reach the text. An array that is
        // only partly filled would be copied whole, so other text goes through string_view.
        std::memcpy(p_, s, N - 1);
        p_ += N - 1;
        return *this;
    }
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
        // For n = -2 this writes '-' and then '0' + 2.
        if (n < 0 && n > -10) {
            *p_++ = '-';
            *p_++ = static_cast<char>('0' - n);
        } else if (n >= 0 && n < 10) {
            *p_++ = static_cast<char>('0' + n);
        } else if (n >= 10 && n < 100) {
            *p_++ = static_cast<char>('0' + n / 10);
            *p_++ = static_cast<char>('0' + n % 10);
        } else {
            // The longest int takes exactly kIntChars characters, so to_chars cannot run out of
            // room and its error code is not looked at.
            p_ = std::to_chars(p_, p_ + kIntChars, n).ptr;
        }
        return *this;
    }

private:
    char* p_;
};

// Appends what `fill` writes into at most `room` bytes at the end of `text`.
template <class Fill>
void appendTo(std::string& text, std::size_t room, Fill&& fill)
{
    const std::size_t used = text.size();
    text.resize(used + room);
    // Taken after the resize, which may move the string's buffer.
    Out out(text.data() + used);
    fill(out);
    // Cuts off the unused room: 100 bytes with room for 64 grow to 164, and if fill writes 30 the
    // text ends at 130.
    text.resize(static_cast<std::size_t>(out.end() - text.data()));
}

// Calls visit(k) for k in 0..count-1 in the order of their keys "name[k]": a ']' sorts after
// every digit, so "name[10]" comes before "name[1]". Stops when visit returns false.
template <class Visit>
void inKeyOrder(int count, Visit&& visit)
{
    // With count 12 the order is 0, 10, 11, 1, 2 and so on to 9. Each number is visited after the
    // longer ones that begin with it, which is why walk calls itself before it calls visit.
    bool go = true;
    auto walk = [&](auto&& self, long k) -> void {
        if (k >= count || !go)
            return;
        for (int d = 0; d < 10 && go; ++d)
            self(self, k * 10 + d);
        go = go && visit(static_cast<int>(k));
    };
    // Zero is handled apart, because walk(0) would call itself with 0 * 10 + 0 without end.
    if (count > 0)
        go = visit(0);
    for (int d = 1; d < 10 && go; ++d)
        walk(walk, d);
}

// The shorter length, so that an index below it is valid in both lists; what the longer list has
// beyond it is neither written, kept nor counted.
std::size_t entriesOf(const StackGameData& record) { return std::min(record.infoA.size(), record.infoB.size()); }

// A change to this layout must be repeated in recordBytes, and the room that appendRecord sets
// aside must still cover it.
void writeRecord(Out& out, std::string_view family, int k, const CardInfoVector& list, std::size_t count)
{
    out << "\t<key>" << family << '[' << k << "]</key>\n";
    if (count == 0) {
        out << "\t<array />\n";
        return;
    }
    out << "\t<array>\n";
    for (std::size_t i = 0; i < count; ++i) {
        const CardInfo* c = list.at(i);
        out << "\t\t<string>" << c->nSuit << ',' << c->nNumber << ',' << c->nColumn << ',' << c->nRow << "</string>\n";
    }
    out << "\t</array>\n";
}

// One record's entry in one family.
std::size_t appendRecord(std::string& text, bool familyA, int k, const StackGameData& record)
{
    // The length returned is what offsetOf later adds up, so it must cover exactly the text of
    // this entry.
    const std::size_t before = text.size(), count = entriesOf(record);
    appendTo(text, kRecordHead + count * kEntryLine, [&](Out& out) {
        writeRecord(out, familyA ? "undoInfoA" : "undoInfoB", k, familyA ? record.infoA : record.infoB, count);
    });
    return text.size() - before;
}

// The minus sign counts as a character: -12 gives 3. The wide type lets the smallest int be
// negated without overflow.
std::size_t digitsOf(long long n)
{
    std::size_t d = n < 0 ? 2 : 1;
    for (n = n < 0 ? -n : n; n >= 10; n /= 10)
        ++d;
    return d;
}

// The text of one record in both families, with an index of `indexDigits` digits: what
// writeRecord writes, counted.
std::size_t recordBytes(const StackGameData& record, std::size_t indexDigits)
{
    constexpr std::size_t kKeyLine = std::char_traits<char>::length("\t<key>undoInfoA[]</key>\n");
    constexpr std::size_t kEmptyArray = std::char_traits<char>::length("\t<array />\n");
    constexpr std::size_t kArray = std::char_traits<char>::length("\t<array>\n\t</array>\n");
    constexpr std::size_t kEntry = std::char_traits<char>::length("\t\t<string>,,,</string>\n");
    const std::size_t count = entriesOf(record);
    // Doubled for the two families. A record without entries and with a one-digit index takes 24 +
    // 1 + 11 = 36 bytes in each, 72 in all.
    std::size_t bytes = 2 * (kKeyLine + indexDigits + (count == 0 ? kEmptyArray : kArray));
    for (std::size_t i = 0; i < count; ++i)
        for (const CardInfo* c : {record.infoA.at(i), record.infoB.at(i)})
            bytes += kEntry + digitsOf(c->nSuit) + digitsOf(c->nNumber) + digitsOf(c->nColumn) + digitsOf(c->nRow);
    return bytes;
}

// The header, the board, the counts and the end.
constexpr std::size_t kFrameBound =
    kHeader.size() + board::kColumns * board::kRows * kCellLine + 4 * kCountLine + kFooter.size();

template <std::size_t N>
void writeStringValue(Out& out, const char (&key)[N], int value)
{
    // Numbers go out as string elements, which gameDataLoad reads back as text and converts.
    out << "\t<key>" << key << "</key>\n\t<string>" << value << "</string>\n";
}

} // namespace

// Copies eight numbers for each entry, four from list A and four from list B. Since values are
// kept and not pointers, a record made anew with the same numbers still counts as unchanged.
SavedGameText::Kept SavedGameText::keep(const StackGameData& record)
{
    Kept kept;
    const std::size_t count = entriesOf(record);
    kept.numbers.reserve(8 * count);
    for (std::size_t i = 0; i < count; ++i)
        for (const CardInfo* c : {record.infoA.at(i), record.infoB.at(i)})
            kept.numbers.insert(kept.numbers.end(), {c->nSuit, c->nNumber, c->nColumn, c->nRow});
    return kept;
}

bool SavedGameText::sameAsKept(std::size_t k, const StackGameData& record) const
{
    const std::vector<std::int32_t>& numbers = kept_[k].numbers;
    const std::size_t count = entriesOf(record);
    // Once the sizes agree, the pointer walk below stays inside the vector. The caller must give a
    // k below the number of kept records.
    if (numbers.size() != 8 * count)
        return false;
    const std::int32_t* n = numbers.data();
    for (std::size_t i = 0; i < count; ++i)
        for (const CardInfo* c : {record.infoA.at(i), record.infoB.at(i)}) {
            if (n[0] != c->nSuit || n[1] != c->nNumber || n[2] != c->nColumn || n[3] != c->nRow)
                return false;
            n += 4;
        }
    return true;
}

void SavedGameText::rebuild(const StackGameDataVector& undo)
{
    // Far fewer records than kept (a new deal, mostly): the room a long game grew is given back,
    // so that a long session holds what its present game needs, not what its longest one did.
    if (undo.size() < kept_.size() / 2) {
        // Swapping with an empty temporary frees the memory, where clear alone would keep the
        // capacity. With 200 records kept this happens at 99 or fewer.
        std::vector<Kept>().swap(kept_);
        std::string().swap(familyA_);
        std::string().swap(familyB_);
    }
    kept_.clear();
    kept_.reserve(undo.size());
    for (const StackGameData* record : undo)
        kept_.push_back(keep(*record));
    familyA_.clear();
    familyB_.clear();
    // kept_ is in index order but the texts are in key order, so all records are kept first and
    // their lengths filled in as the texts grow.
    inKeyOrder(static_cast<int>(undo.size()), [&](int k) {
        const StackGameData& record = *undo.at(static_cast<std::size_t>(k));
        kept_[static_cast<std::size_t>(k)].lengthA = appendRecord(familyA_, true, k, record);
        kept_[static_cast<std::size_t>(k)].lengthB = appendRecord(familyB_, false, k, record);
        return true;
    });
}

// Adds the lengths of the entries that come before k in key order. With eleven records, entry 10
// starts right after entry 0. Record k must already be in kept_, or the walk would not stop at it.
std::size_t SavedGameText::offsetOf(int k, bool familyA) const
{
    std::size_t offset = 0;
    inKeyOrder(static_cast<int>(kept_.size()), [&](int j) {
        if (j == k)
            return false;
        offset += familyA ? kept_[static_cast<std::size_t>(j)].lengthA : kept_[static_cast<std::size_t>(j)].lengthB;
        return true;
    });
    return offset;
}

void SavedGameText::append(const StackGameData& record)
{
    const int k = static_cast<int>(kept_.size());
    // Comes before the insertion, because offsetOf counts the new record as present. Other entries
    // keep their index and only shift within the text.
    kept_.push_back(keep(record));
    for (const bool familyA : {true, false}) {
        std::string entry;
        const std::size_t length = appendRecord(entry, familyA, k, record);
        (familyA ? kept_.back().lengthA : kept_.back().lengthB) = length;
        (familyA ? familyA_ : familyB_).insert(offsetOf(k, familyA), entry);
    }
}

// Needs at least one kept record; write calls it only when there was one more than now.
void SavedGameText::removeLast()
{
    const int k = static_cast<int>(kept_.size()) - 1;
    for (const bool familyA : {true, false})
        (familyA ? familyA_ : familyB_)
            .erase(offsetOf(k, familyA), familyA ? kept_.back().lengthA : kept_.back().lengthB);
    // Last, since the offsets and lengths used above still need the record.
    kept_.pop_back();
}

// The views returned point into this object's strings and hold until the next call.
std::array<std::string_view, 4> SavedGameText::write(const board::Grid& grid, const StackGameDataVector& undo,
                                                     int timeCount, int undoNumber, board::DealNumber dealNumber)
{
    const std::size_t before = kept_.size(), now = undo.size();
    std::size_t same = 0;
    // Counts how many records from the start are unchanged; this number decides which update is
    // enough.
    while (same < std::min(before, now) && sameAsKept(same, *undo.at(same)))
        ++same;
    // With five kept and six given, five equal ones mean one was added; with six kept and five
    // given, one was removed. Equal lists need no work. Anything else, such as old records dropped
    // from the front, which shifts the indexes, is rebuilt.
    if (same == before && now == before + 1)
        append(*undo.at(before)); // a move
    else if (same == now && now + 1 == before)
        removeLast(); // an undo
    else if (!(same == before && now == before))
        rebuild(undo);

    head_.clear();
    appendTo(head_, kHeader.size() + board::kColumns * board::kRows * kCellLine + 2 * kCountLine, [&](Out& out) {
        out << kHeader;
        for (int c = 0; c < board::kColumns; ++c)
            inKeyOrder(board::kRows, [&](int r) {
                // The casts cut off any fraction, as readGame expects whole numbers.
                out << "\t<key>card[" << c << "][" << r << "]</key>\n\t<string>" << static_cast<int>(grid[c][r].x)
                    << ',' << static_cast<int>(grid[c][r].y) << "</string>\n";
                return true;
            });
        // Its key sorts between the board's and the clock's.
        if (dealNumber != board::kNoDealNumber) {
            // to_chars writes no closing zero, so the length is taken from its end pointer.
            char digits[kIntChars];
            const char* end = std::to_chars(digits, digits + sizeof digits, dealNumber).ptr;
            out << "\t<key>dealnumber</key>\n\t<string>" << std::string_view(digits, std::size_t(end - digits))
                << "</string>\n";
        }
        writeStringValue(out, "timecount", timeCount);
    });
    tail_.clear();
    appendTo(tail_, 2 * kCountLine + kFooter.size(), [&](Out& out) {
        // Upper case sorts before lower case, so the keys undoInfoA and undoInfoB come before
        // undocount, and the counts belong after both families.
        writeStringValue(out, "undocount", static_cast<int>(now));
        writeStringValue(out, "undonumber", undoNumber);
        out << kFooter;
    });
    return {head_, familyA_, familyB_, tail_};
}

// Errs on the large side: each index is counted with as many digits as the number of records has,
// so with 10 records even index 0 counts as two digits.
std::size_t SavedGameText::sizeBound(const StackGameDataVector& undo)
{
    const std::size_t indexDigits = digitsOf(static_cast<long long>(undo.size()));
    std::size_t bytes = kFrameBound;
    for (const StackGameData* record : undo)
        if (record)
            bytes += recordBytes(*record, indexDigits);
    return bytes;
}

std::size_t SavedGameText::recordsToDrop(const StackGameDataVector& undo)
{
    constexpr std::size_t kLimit = eng::plist::kMaxFileBytes;
    std::size_t bytes = sizeBound(undo);
    if (bytes <= kLimit)
        return 0;
    // The same digit count as in sizeBound, so each subtraction takes off exactly what was added
    // for that record.
    const std::size_t indexDigits = digitsOf(static_cast<long long>(undo.size()));
    std::size_t drop = 0;
    // Goes below the limit by a sixteenth, so that moves can follow before the next cut; cutting
    // just to the limit could cost a drop and a full rebuild at each save. A null record is
    // dropped too but frees no bytes.
    while (drop < undo.size() && bytes > kLimit - kLimit / 16)
        if (const StackGameData* record = undo.at(drop++))
            bytes -= recordBytes(*record, indexDigits);
    return drop;
}
