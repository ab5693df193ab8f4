// The saved classic game in progress: "SaveNowGame.plist" in the writable directory.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"
#include "game/board/BoardRecords.h"
#include "progress/SavedGameText.h"
#include "progress/hGameControl.h"

namespace {

constexpr const char* kSaveFile = "SaveNowGame.plist";
constexpr unsigned kClockLimit = 359999; // 99:59:59 is not resumed

std::string savePath() { return eng::Files::getInstance()->writableFolder() + kSaveFile; }

std::string cellKey(int column, int row) { return "card[" + std::to_string(column) + "][" + std::to_string(row) + "]"; }
std::string undoKey(const char* family, int k) { return std::string(family) + "[" + std::to_string(k) + "]"; }

// Splits "a,b,..." into exactly `count` numbers; false for any other shape.
bool splitNumbers(const std::string& text, std::size_t count, int* out)
{
    // Only the shape is judged here, by the count of commas; "3,-2" with count 2 gives 3 and -2.
    // When the result is false, out may already hold some of the numbers.
    std::size_t start = 0, n = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        // Tested before the write below, so a text with too many commas cannot write past the
        // caller's array.
        if (n == count)
            return false;
        // For the last piece comma is npos, and the huge length that results makes substr take the
        // rest of the text.
        out[n++] = eng::atoiSaturating(text.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return n == count;
}

// The pointer leads into dict and is good only while dict lives unchanged.
const eng::Value* lookUp(const eng::ValueMap& dict, const std::string& key)
{
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

// The four numbers of an entry are suit, number, column and row, in the order writeRecord puts
// them. On failure out keeps the entries read so far, so the caller must discard it.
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

// Filled apart from the members of hGameControl, so that a file refused halfway leaves the saved
// board and undo list as they were.
struct LoadedGame {
    board::Grid grid;
    StackGameDataVector undo;
    bool absent = false; // the file holds the empty saved game
};

// Reads the undo records and the board; a reason in `why` when they are not a game the
// scene can resume.
bool readGame(const eng::ValueMap& dict, int undoCount, LoadedGame& game, std::string& why)
{
    // Without this test a negative count would skip the loop and pass for a game with no undo
    // records.
    if (undoCount < 0) {
        why = "negative undo count";
        return false;
    }
    for (int k = 0; k < undoCount; ++k) {
        // Records are found by key, so the sorted order they have in the file, with 10 before 1,
        // does not matter here.
        const eng::Value* a = lookUp(dict, undoKey("undoInfoA", k));
        const eng::Value* b = lookUp(dict, undoKey("undoInfoB", k));
        CardInfoVector listA, listB;
        if (!a || !b || !readCardList(*a, listA) || !readCardList(*b, listB)) {
            why = "undo record " + std::to_string(k) + " missing or unreadable";
            return false;
        }
        auto record = StackGameData::createWithUndoData(&listA, &listB);
        // Has to precede the replay further down, which applies the record's slots to a grid.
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
    // Decided before checkBoard, because a board of nothing but -2,-2 is what removeDataFile
    // writes and not a damaged game. A single cell with other numbers sends the board through the
    // full check.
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
    // The replay works on a copy, since game.grid must stay the position to resume. The copy
    // treats the grid as one run of columns times rows cells.
    std::copy(&game.grid[0][0], &game.grid[0][0] + board::kColumns * board::kRows, &earlier[0][0]);
    // Newest record first, as undoing goes. The test comes before the decrement, so three records
    // give 2, 1, 0 and an empty list gives no pass, without wrapping the unsigned index.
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

// The members are updated first and stay updated even if writing the file fails; the result tells
// only about the file.
bool hGameControl::gameDataSave(const board::Grid& grid, const StackGameDataVector* undoList, int timeCount,
                                int undoNumber, board::DealNumber dealNumber)
{
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            savedBoard[c][r] = grid[c][r];

    // The list may be savedUndoList itself: take the records before emptying it. The game
    // drops its oldest records by the same rule before it saves (undoRecordsToDrop), so what
    // is kept here is what it holds.
    StackGameDataVector records;
    if (undoList) {
        const std::size_t drop = undoRecordsToDrop(*undoList);
        for (std::size_t k = drop; k < undoList->size(); ++k) {
            StackGameData* record = undoList->at(k);
            // The list ends at the first null record, as SavedGameText reads through each record
            // it is given.
            if (!record)
                break;
            records.append(record);
        }
    }
    savedUndoList.clear();
    for (const auto& record : records)
        savedUndoList.append(record.get());
    savedTimeCount = timeCount;
    savedUndoNumber = undoNumber;
    savedDealNumber = dealNumber;
    // One object serves all calls, and the pieces below are views into its strings, so they must
    // be written out before the next save begins.
    static SavedGameText text; // a save after every move: it keeps the records' text for the next
    const auto pieces = text.write(grid, savedUndoList, timeCount, undoNumber, dealNumber);
    return eng::Files::getInstance()->writeFileAtomically(savePath(), pieces);
}

std::size_t hGameControl::undoRecordsToDrop(const StackGameDataVector& undoList)
{
    return SavedGameText::recordsToDrop(undoList);
}

// A file that readGame refuses is left on disk, and the board and undo list members keep what they
// had.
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
    // The cast turns a negative clock into a huge number, so one test refuses both ends: 359998 is
    // resumed, 359999 and -1 are not. removeDataFile also sets the clock back to 0.
    if (static_cast<unsigned>(savedTimeCount) >= kClockLimit) {
        removeDataFile();
        return;
    }
    const eng::Value* undoCount = lookUp(dict, "undocount");
    if (!undoCount)
        return;
    // A missing undo number counts as 0 and does not spoil the game; it is not compared with the
    // length of the undo list.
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
        // The clock was stored before the board was examined, so it has to be taken back here.
        savedTimeCount = 0;
        return;
    }
    if (game.absent) {
        savedUndoNumber = undoNumber;
        return;
    }
    // Cleared first, so that a file without this key does not inherit the number of an earlier
    // game.
    savedDealNumber = board::kNoDealNumber;
    if (const eng::Value* deal = lookUp(dict, SavedGameText::kDealNumberKey)) {
        savedDealNumber = board::parseDealNumber(deal->asString().c_str());
        if (savedDealNumber == board::kNoDealNumber)
            eng::logWarn("progress", "%s: deal number '%s' unreadable; the game resumes without one", kSaveFile,
                         deal->asString().c_str());
    }
    savedUndoList.clear();
    for (const auto& record : game.undo)
        savedUndoList.append(record.get());
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            savedBoard[c][r] = game.grid[c][r];
    savedUndoNumber = undoNumber;
}

// The file is not deleted but overwritten with an empty game: all cells -2,-2, no undo records and
// a clock of 0. gameDataLoad knows it again by its cells.
void hGameControl::removeDataFile()
{
    for (auto& column : savedBoard)
        for (auto& cell : column)
            cell = eng::Vec2(-2, -2);
    savedUndoList.clear();
    // Passes the members themselves, which gameDataSave allows for both the board and the list.
    gameDataSave(savedBoard, &savedUndoList, 0, 0);
}
