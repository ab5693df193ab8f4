// The saved classic game in progress: "SaveNowGame.plist" in the writable directory.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"
#include "game/board/BoardRecords.h"
#include "progress/hGameControl.h"

namespace {

constexpr const char* kSaveFile = "SaveNowGame.plist";
constexpr unsigned kClockLimit = 359999; // 99:59:59 is not resumed

std::string savePath() { return eng::Files::getInstance()->writableFolder() + kSaveFile; }

// The keys and texts below are built with to_chars: the save runs after every move and
// formats thousands of numbers, which snprintf made the larger part of its cost.
class Text {
public:
    Text() = default;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    Text& operator<<(const char* s)
    {
        while (*s && end_ < buf_ + sizeof buf_)
            *end_++ = *s++;
        return *this;
    }
    Text& operator<<(int n)
    {
        end_ = std::to_chars(end_, buf_ + sizeof buf_, n).ptr;
        return *this;
    }
    std::string str() const { return std::string(buf_, static_cast<std::size_t>(end_ - buf_)); }

private:
    char buf_[64];
    char* end_ = buf_;
};

std::string cellKey(int column, int row) { return (Text() << "card[" << column << "][" << row << "]").str(); }
std::string undoKey(const char* family, int k) { return (Text() << family << "[" << k << "]").str(); }

std::string cellText(const eng::Vec2& cell)
{
    return (Text() << static_cast<int>(cell.x) << "," << static_cast<int>(cell.y)).str();
}

std::string recordText(const CardInfo* info)
{
    return (Text() << info->nSuit << "," << info->nNumber << "," << info->nColumn << "," << info->nRow).str();
}

// Calls visit(k) for k in 0..count-1 in the order of their keys "name[k]" (a ']' sorts
// after every digit, so "name[10]" comes before "name[1]"). Inserting in key order lets
// the map take each entry at its end; any other order would give the same map, slower.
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

// Splits "a,b,..." into exactly `count` numbers; false for any other shape.
bool splitNumbers(const std::string& text, std::size_t count, int* out)
{
    std::size_t start = 0, n = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        if (n == count)
            return false;
        out[n++] = eng::atoiSaturating(text.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return n == count;
}

const eng::Value* lookUp(const eng::ValueMap& dict, const std::string& key)
{
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

bool readCardList(const eng::Value& value, CardInfoVector& out)
{
    if (value.getType() != eng::Value::Type::Vector)
        return false;
    for (const eng::Value& entry : value.asValueVector()) {
        if (entry.getType() != eng::Value::Type::String)
            return false;
        int f[4];
        if (!splitNumbers(entry.asString(), 4, f))
            return false;
        auto info = CardInfo::createWithCardInfo(f[0], f[1], f[2], f[3]);
        if (!info)
            return false;
        out.append(info.get());
    }
    return true;
}

struct LoadedGame {
    board::Grid grid;
    StackGameDataVector undo;
    bool absent = false; // the file holds the empty saved game
};

// Reads the undo records and the board; a reason in `why` when they are not a game the
// scene can resume.
bool readGame(const eng::ValueMap& dict, int undoCount, LoadedGame& game, std::string& why)
{
    if (undoCount < 0) {
        why = "negative undo count";
        return false;
    }
    for (int k = 0; k < undoCount; ++k) {
        const eng::Value* a = lookUp(dict, undoKey("undoInfoA", k));
        const eng::Value* b = lookUp(dict, undoKey("undoInfoB", k));
        CardInfoVector listA, listB;
        if (!a || !b || !readCardList(*a, listA) || !readCardList(*b, listB)) {
            why = "undo record " + std::to_string(k) + " missing or unreadable";
            return false;
        }
        auto record = StackGameData::createWithUndoData(&listA, &listB);
        if (!record || !board::isWellFormedUndoRecord(*record)) {
            why = "undo record " + std::to_string(k) + " has unequal lists or slots outside the board";
            return false;
        }
        game.undo.append(record.get());
    }
    bool allAbsent = true;
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r) {
            const eng::Value* cell = lookUp(dict, cellKey(c, r));
            int xy[2];
            if (!cell || cell->getType() != eng::Value::Type::String || !splitNumbers(cell->asString(), 2, xy)) {
                why = "cell " + cellKey(c, r) + " missing or unreadable";
                return false;
            }
            game.grid[c][r] = eng::Vec2(static_cast<float>(xy[0]), static_cast<float>(xy[1]));
            allAbsent = allAbsent && xy[0] == -2 && xy[1] == -2;
        }
    if (allAbsent) {
        game.absent = true;
        return true;
    }
    board::BoardFault fault = board::checkBoard(game.grid);
    if (fault != board::BoardFault::None) {
        why = board::boardFaultText(fault);
        return false;
    }
    // Each undo must take the board back to a whole one, or undoing would duplicate or lose cards.
    board::Grid earlier;
    std::copy(&game.grid[0][0], &game.grid[0][0] + board::kColumns * board::kRows, &earlier[0][0]);
    for (std::size_t k = game.undo.size(); k-- > 0;) {
        board::undoRecord(earlier, *game.undo.at(k));
        fault = board::checkBoard(earlier);
        if (fault != board::BoardFault::None) {
            why =
                "undo record " + std::to_string(k) + " does not match the board (" + board::boardFaultText(fault) + ")";
            return false;
        }
    }
    return true;
}

} // namespace

bool hGameControl::gameDataSave(const board::Grid& grid, const StackGameDataVector* undoList, int timeCount,
                                int undoNumber)
{
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            savedBoard[c][r] = grid[c][r];

    // The list may be savedUndoList itself: take the records before emptying it.
    StackGameDataVector records;
    if (undoList)
        for (const auto& record : *undoList) {
            if (!record)
                break;
            records.append(record.get());
        }
    savedUndoList.clear();
    for (const auto& record : records)
        savedUndoList.append(record.get());
    const int recordCount = static_cast<int>(savedUndoList.size());

    // Entries go in in key order ("card[..]" < "timecount" < "undoInfoA[..]" < "undoInfoB[..]"
    // < "undocount" < "undonumber"), each at the end of the map.
    eng::ValueMap dict;
    for (int c = 0; c < board::kColumns; ++c)
        inKeyOrder(board::kRows, [&](int r) { dict.emplace_hint(dict.end(), cellKey(c, r), cellText(grid[c][r])); });
    dict.emplace_hint(dict.end(), "timecount", std::to_string(timeCount));
    for (const bool sideA : {true, false}) {
        const char* family = sideA ? "undoInfoA" : "undoInfoB";
        inKeyOrder(recordCount, [&](int k) {
            const StackGameData* record = savedUndoList.at(static_cast<std::size_t>(k));
            const CardInfoVector& list = sideA ? record->infoA : record->infoB;
            const std::size_t count = std::min(record->infoA.size(), record->infoB.size());
            eng::ValueVector texts;
            texts.reserve(count);
            for (std::size_t i = 0; i < count; ++i)
                texts.emplace_back(recordText(list.at(i)));
            dict.emplace_hint(dict.end(), undoKey(family, k), eng::Value(std::move(texts)));
        });
    }
    dict.emplace_hint(dict.end(), "undocount", std::to_string(recordCount));
    dict.emplace_hint(dict.end(), "undonumber", std::to_string(undoNumber));
    savedTimeCount = timeCount;
    savedUndoNumber = undoNumber;

    bool written = eng::plist::writeFile(savePath(), dict);
    if (!written)
        eng::logWarn("progress", "could not write %s", kSaveFile);
    return written;
}

void hGameControl::gameDataLoad()
{
    eng::ValueMap dict;
    std::string path = savePath();
    if (!eng::Files::getInstance()->isFileExist(path) || !eng::plist::readFile(path, &dict))
        return;
    const eng::Value* time = lookUp(dict, "timecount");
    if (!time)
        return;
    savedTimeCount = eng::atoiSaturating(time->asString());
    if (static_cast<unsigned>(savedTimeCount) >= kClockLimit) {
        removeDataFile();
        return;
    }
    const eng::Value* undoCount = lookUp(dict, "undocount");
    if (!undoCount)
        return;
    int undoNumber = 0;
    if (const eng::Value* number = lookUp(dict, "undonumber"))
        undoNumber = eng::atoiSaturating(number->asString());

    LoadedGame game;
    std::string why;
    bool ok = readGame(dict, eng::atoiSaturating(undoCount->asString()), game, why);
    if (ok && undoNumber < 0) {
        ok = false;
        why = "negative undo number";
    }
    if (!ok) {
        eng::logWarn("progress", "%s ignored, no saved game: %s", kSaveFile, why.c_str());
        savedTimeCount = 0;
        return;
    }
    if (game.absent) {
        savedUndoNumber = undoNumber;
        return;
    }
    savedUndoList.clear();
    for (const auto& record : game.undo)
        savedUndoList.append(record.get());
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            savedBoard[c][r] = game.grid[c][r];
    savedUndoNumber = undoNumber;
}

void hGameControl::removeDataFile()
{
    for (auto& column : savedBoard)
        for (auto& cell : column)
            cell = eng::Vec2(-2, -2);
    savedUndoList.clear();
    gameDataSave(savedBoard, &savedUndoList, 0, 0);
}
