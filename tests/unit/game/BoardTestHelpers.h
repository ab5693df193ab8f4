#pragma once
// Small boards for the rule tests.
#include <initializer_list>

#include "game/board/BoardRules.h"
#include "game/board/CardInfo.h"
#include "game/board/StackGameData.h"

struct Placed {
    int column, row, suit, number;
};

inline void makeBoard(board::Grid& grid, std::initializer_list<Placed> cards)
{
    board::clearGrid(grid);
    for (const Placed& p : cards)
        board::setSlot(grid, p.column, p.row, p.suit, p.number);
}

// All 52 cards dealt in order: card i (suit i / 13, number i % 13) into column i % 8, row i / 8 + 1.
inline void dealAll(board::Grid& grid)
{
    board::clearGrid(grid);
    for (int i = 0; i < board::kCards; ++i)
        board::setSlot(grid, i % 8, i / 8 + 1, i / 13, i % 13);
}

// Fills every reserve cell and column with a card that is not otherwise used by the test
// (suit 3 high cards), except the reserve cells and columns listed as free.
inline void occupyAllBut(board::Grid& grid, int freeReserveCells, int emptyColumns)
{
    int filler = 12;
    for (int c = freeReserveCells; c < board::kReserveCells; ++c)
        board::setSlot(grid, c, 0, 3, filler--);
    for (int c = emptyColumns; c < board::kColumns; ++c)
        if (board::isSlotEmpty(grid, c, 1))
            board::setSlot(grid, c, 1, 3, filler--);
}

// An undo record with the entries a (infoA) and b (infoB).
inline eng::RefPtr<StackGameData> undoRecordOf(std::initializer_list<board::CardAt> a,
                                               std::initializer_list<board::CardAt> b)
{
    CardInfoVector la, lb;
    for (const auto& c : a)
        la.append(CardInfo::createWithCardInfo(c.suit, c.number, c.column, c.row));
    for (const auto& c : b)
        lb.append(CardInfo::createWithCardInfo(c.suit, c.number, c.column, c.row));
    return StackGameData::createWithUndoData(&la, &lb);
}

// The line-up of an already ordered column: every card of the column stays in its row (and
// the record names each one), so any number of them leaves the board whole. The longest
// records a game makes, and so the quickest way to a long saved game.
inline eng::RefPtr<StackGameData> lineUpInPlace(const board::Grid& grid, int column)
{
    CardInfoVector a, b;
    for (int r = 1; r < board::kRows; ++r) {
        const board::CardAt card = board::cardAt(grid, column, r);
        if (!card.hasCard())
            break;
        a.append(CardInfo::createWithCardInfo(card.suit, card.number, column, r));
        b.append(CardInfo::createWithCardInfo(-2, -2, column, r));
    }
    return StackGameData::createWithUndoData(&a, &b);
}
