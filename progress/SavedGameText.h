#pragma once
// The text of "SaveNowGame.plist", written straight from the board grid and the undo records:
// the very bytes the property-list writer gives for the saved game's dictionary (keys in
// sorted order), without building that dictionary of strings first. The save runs after
// every move, so the text of the undo records is kept from one save to the next: a move adds
// one record and an undo takes the last one back, and a save then formats the board and the
// counts (a few kilobytes) and moves one record's text in or out; any other change of the
// records (each is compared with the numbers kept of it) writes them all afresh.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/BoardDeal.h"
#include "game/board/BoardRules.h"
#include "game/board/StackGameData.h"

class SavedGameText {
public:
    // The file's text in four pieces, to be written one after the other: the header with the
    // board and the clock, the first lists of the undo records, their second lists, and the
    // counts with the end. Entry i of both lists of a record is written for i below the
    // shorter list's length. The pieces stay valid until the next call.
    // A deal number other than kNoDealNumber adds its key (the board's keys and the counts' keep
    // theirs, so an older build still reads the file).
    std::array<std::string_view, 4> write(const board::Grid& grid, const StackGameDataVector& undo, int timeCount,
                                          int undoNumber, board::DealNumber dealNumber = board::kNoDealNumber);
    static constexpr const char* kDealNumberKey = "dealnumber";

    // How many of the oldest records must go for the file to stay within the property-list
    // reader's limit: 0 while it fits; once it would not, enough to leave room for many more
    // moves (1/16 of the limit), so that records are dropped seldom and in one go.
    static std::size_t recordsToDrop(const StackGameDataVector& undo);
    // An upper bound on the file's size with these records.
    static std::size_t sizeBound(const StackGameDataVector& undo);

private:
    // What a record's text was made from: for each entry, the four numbers of both lists.
    struct Kept {
        std::vector<std::int32_t> numbers;
        std::size_t lengthA = 0, lengthB = 0; // of its text in each family
    };
    static Kept keep(const StackGameData& record);
    bool sameAsKept(std::size_t k, const StackGameData& record) const;
    void rebuild(const StackGameDataVector& undo);
    void append(const StackGameData& record);
    void removeLast();
    // Where record k's text starts in a family's text (records in key order).
    std::size_t offsetOf(int k, bool familyA) const;

    std::vector<Kept> kept_;
    std::string familyA_, familyB_; // "undoInfoA[k]" and "undoInfoB[k]" entries in key order
    std::string head_, tail_;
};
