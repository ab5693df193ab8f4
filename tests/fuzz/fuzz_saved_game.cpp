// The saved game from any bytes: no crash; a game that is taken up is one the scene can play
// (a whole board, undo records that fit it), and saving and reading it again gives it back.
#include <cstdint>
#include <string>

#include "FuzzProgress.h"
#include "FuzzSupport.h"
#include "game/board/BoardRecords.h"
#include "progress/hGameControl.h"

namespace {

// Writes the input as the saved-game file, lets the progress singleton load it and, if a game was
// taken up, checks that game, saves it and compares it with what a restarted singleton loads.
// State is the by-value copy that carries the first side of the comparison across the restart:
// stateOf fills it and sameState compares two of them.
struct State {
    board::Grid board;
    std::vector<std::vector<int>> records;
    int time = 0, undos = 0;
};

State stateOf(const hGameControl& c)
{
    State s;
    for (int col = 0; col < board::kColumns; ++col)
        for (int r = 0; r < board::kRows; ++r)
            s.board[col][r] = c.savedBoard[col][r];
    // Each record becomes one list of four numbers per card, infoA before infoB: one card in infoA
    // and two in infoB give 12 numbers. Copying the numbers lets sameState compare content, not
    // card pointers.
    for (const StackGameData* record : c.savedUndoList) {
        std::vector<int> flat;
        for (const CardInfoVector* list : {&record->infoA, &record->infoB})
            for (const CardInfo* card : *list)
                flat.insert(flat.end(), {card->nSuit, card->nNumber, card->nColumn, card->nRow});
        s.records.push_back(flat);
    }
    s.time = c.savedTimeCount;
    s.undos = c.savedUndoNumber;
    return s;
}

bool sameState(const State& a, const State& b)
{
    for (int col = 0; col < board::kColumns; ++col)
        for (int r = 0; r < board::kRows; ++r)
            if (!(a.board[col][r] == b.board[col][r]))
                return false;
    return a.records == b.records && a.time == b.time && a.undos == b.undos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = (fuzz::quietLog(), fuzz::useOwnWritableFolder());
    fuzz::writePlain(folder + "SaveNowGame.plist", std::string(reinterpret_cast<const char*>(data), size));
    hGameControl* control = hGameControl::shareInstance();
    if (control->hasSavedGame()) {
        FUZZ_CHECK(board::checkBoard(control->savedBoard) == board::BoardFault::None, "a broken board taken up");
        for (const StackGameData* record : control->savedUndoList)
            FUZZ_CHECK(record && board::isWellFormedUndoRecord(*record), "a broken undo record taken up");
        FUZZ_CHECK(control->savedTimeCount >= 0 && control->savedTimeCount < 359999, "a clock out of range");
        // Copied before the save, which is handed the singleton's own board and undo list, so the
        // comparison below rests on the state as loaded.
        const State before = stateOf(*control);
        control->gameDataSave(control->savedBoard, &control->savedUndoList, control->savedTimeCount,
                              control->savedUndoNumber);
        fuzz::restartProgress();
        control = hGameControl::shareInstance();
        FUZZ_CHECK(control->hasSavedGame(), "a saved game did not resume");
        FUZZ_CHECK(sameState(stateOf(*control), before), "a saved game resumed changed");
    }
    // Input that held no game also ends here: the next run writes a new file and needs an instance
    // that has not loaded this one.
    fuzz::restartProgress();
    return 0;
}
