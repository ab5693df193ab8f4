/*
 * Answers what lies in each slot, where a card or run may go, and whether a whole board is
 * consistent, reading the grid afresh on each call and keeping no state between calls. Reads go
 * through cardAt, except in checkBoard, which also looks at the raw floats; writes go through
 * setSlot. The placement tests are layered: room and colour come first, then the size limit worked
 * out from free reserve cells and empty columns, which yields a Fit that the mayPlace functions
 * reduce to yes or no. The tap search and the automatic home move build on the same tests and
 * return a choice without moving the card; the caller changes the grid.
 */
#include "game/board/BoardRules.h"

#include <algorithm>
#include <cmath>

namespace board {

bool isCardInRange(int suit, int number) { return suit >= 0 && suit < kSuits && number >= 0 && number < kNumbers; }
bool isSlotInGrid(int column, int row) { return column >= 0 && column < kColumns && row >= 0 && row < kRows; }
bool isReserveCell(int column, int row) { return row == 0 && column >= 0 && column < kReserveCells; }
bool isHomeCell(int column, int row) { return row == 0 && column >= kFirstHomeColumn && column < kColumns; }

CardAt cardAt(const Grid& grid, int column, int row)
{
    if (!isSlotInGrid(column, row))
        return {};
    const eng::Vec2& p = grid[column][row];
    // The suit alone decides whether the slot is empty; the number is not looked at, and an empty
    // slot still reports its column and row.
    int suit = static_cast<int>(p.x);
    if (suit < 0)
        return {-1, -1, column, row};
    return {suit, static_cast<int>(p.y), column, row};
}

bool isSlotEmpty(const Grid& grid, int column, int row) { return !cardAt(grid, column, row).hasCard(); }

void setSlot(Grid& grid, int column, int row, int suit, int number)
{
    // A write outside the grid is dropped silently, while suit and number are stored unchecked.
    if (isSlotInGrid(column, row))
        grid[column][row] = eng::Vec2(static_cast<float>(suit), static_cast<float>(number));
}

void clearSlot(Grid& grid, int column, int row) { setSlot(grid, column, row, -1, -1); }

void clearGrid(Grid& grid)
{
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            clearSlot(grid, c, r);
}

int colourGroup(int suit)
{
    if (suit == 0 || suit == 3)
        return 0;
    if (suit == 1 || suit == 2)
        return 1;
    return -1;
}

bool cardOtherDecision(int suit, int number, int targetSuit, int targetNumber)
{
    // The groups are 0 and 1, so 1 - target is the opposite one. An invalid moved suit gives -1,
    // which equals neither, and fails too. Example: number 6 of suit 0 fits on number 7 of suit 1,
    // but not on number 7 of suit 3.
    int target = colourGroup(targetSuit);
    if (target < 0 || colourGroup(suit) != 1 - target)
        return false;
    return number + 1 == targetNumber;
}

CardAt lastCardOfColumn(const Grid& grid, int column)
{
    if (column < 0 || column >= kColumns)
        return {};
    // A full column has no empty slot for the scan below to stop at, so row 19 is read first.
    CardAt bottom = cardAt(grid, column, kLastRow);
    if (bottom.hasCard())
        return bottom;
    for (int r = 1; r <= kLastRow; ++r) {
        if (!isSlotEmpty(grid, column, r))
            continue;
        if (r == 1)
            return {-1, -1, column, 1};
        return cardAt(grid, column, r - 1);
    }
    return {-1, -1, column, 1}; // not reached: row 19 was empty
}

int lastRowOfColumn(const Grid& grid, int column)
{
    CardAt last = lastCardOfColumn(grid, column);
    // An empty column comes back with row 1, so the row may be used only after the card test.
    return last.hasCard() ? last.row : 0;
}

bool isColumnEmpty(const Grid& grid, int column) { return !lastCardOfColumn(grid, column).hasCard(); }

int freeReserveCellCount(const Grid& grid)
{
    int free = 0;
    for (int c = 0; c < kReserveCells; ++c)
        free += isSlotEmpty(grid, c, 0) ? 1 : 0;
    return free;
}

int emptyColumnCount(const Grid& grid)
{
    int empty = 0;
    for (int c = 0; c < kColumns; ++c)
        empty += isColumnEmpty(grid, c) ? 1 : 0;
    return empty;
}

int firstFreeReserveCell(const Grid& grid)
{
    for (int c = 0; c < kReserveCells; ++c)
        if (isSlotEmpty(grid, c, 0))
            return c;
    return -1;
}

long maxMoveCardNumber(int freeReserveCells, int emptyColumns, bool toEmpty)
{
    // Without an empty column toEmpty plays no part; the formula below would get exponent -1 and
    // halve the limit.
    if (emptyColumns == 0)
        return freeReserveCells + 1;
    // Example: 2 free cells and 2 empty columns allow 3 * 4 = 12 cards onto a card, but 3 * 2 = 6
    // into an empty column, as the receiving one is not counted.
    int exponent = emptyColumns - (toEmpty ? 1 : 0);
    return static_cast<long>((freeReserveCells + 1) * std::pow(2.0, exponent));
}

long maxMoveCardNumber(const Grid& grid, bool toEmpty)
{
    return maxMoveCardNumber(freeReserveCellCount(grid), emptyColumnCount(grid), toEmpty);
}

bool fitsCapacity(const Grid& grid, int rowArgument, int runLength)
{
    return runLength <= maxMoveCardNumber(grid, rowArgument == 0);
}

int runLengthFrom(const Grid& grid, int column, int row) { return runLengthBelow(grid, cardAt(grid, column, row)); }

int runLengthBelow(const Grid& grid, const CardAt& top)
{
    if (!top.hasCard() || !isSlotInGrid(top.column, top.row))
        return 0;
    CardAt q = top;
    int length = 1;
    // A card in row 0 has no column of its own below it, and row 19 has nothing below, so both
    // keep length 1.
    while (q.row <= kLastRow - 1 && q.row != 0) {
        CardAt next = cardAt(grid, q.column, q.row + 1);
        if (!next.hasCard())
            break;
        // One bad link voids the whole run instead of shortening it. With numbers 9, 8, 5 down a
        // column, a touch on the 9 or the 8 gives 0, and one on the 5 gives 1.
        if (!cardOtherDecision(next.suit, next.number, q.suit, q.number))
            return 0;
        ++length;
        q = next;
    }
    return length;
}

bool hasRoomBelow(const Grid& grid, const CardAt& target, int runLength)
{
    if (!target.hasCard() || !isSlotInGrid(target.column, target.row) || runLength < 1)
        return false;
    // A run of 4 below row 15 ends in row 19 and passes; a run of 5 does not. Testing one slot is
    // enough as long as columns have no gaps.
    return target.row + runLength <= kLastRow && isSlotEmpty(grid, target.column, target.row + 1);
}

Fit fitBelowCard(const Grid& grid, const CardAt& target, int suit, int number, int runLength)
{
    if (!hasRoomBelow(grid, target, runLength) || !cardOtherDecision(suit, number, target.suit, target.number))
        return Fit::No;
    // TooLong is given only to a run that passed every other test, so it means that space alone is
    // lacking.
    return fitsCapacity(grid, target.row, runLength) ? Fit::Yes : Fit::TooLong;
}

Fit fitInEmptyColumn(const Grid& grid, int column, int runLength)
{
    if (column < 0 || column >= kColumns || runLength < 1 || !isColumnEmpty(grid, column))
        return Fit::No;
    return fitsCapacity(grid, 0, runLength) ? Fit::Yes : Fit::TooLong;
}

bool mayPlaceBelowLastCard(const Grid& grid, int column, int suit, int number, int runLength)
{
    const CardAt last = lastCardOfColumn(grid, column);
    return last.hasCard() && fitBelowCard(grid, last, suit, number, runLength) == Fit::Yes;
}

bool mayPlaceInEmptyColumn(const Grid& grid, int column, int runLength)
{
    return fitInEmptyColumn(grid, column, runLength) == Fit::Yes;
}

bool mayPlaceInReserveCell(const Grid& grid, int cell, int runLength)
{
    return runLength == 1 && isReserveCell(cell, 0) && isSlotEmpty(grid, cell, 0);
}

bool mayPlaceOnHomeCell(const Grid& grid, int homeColumn, int suit, int number, int runLength)
{
    if (runLength != 1 || !isHomeCell(homeColumn, 0) || homeColumn - kFirstHomeColumn != suit)
        return false;
    // An empty home cell has top -1, so the first card it takes is number 0.
    return homeTop(grid, suit) + 1 == number;
}

int homeTop(const Grid& grid, int suit)
{
    if (suit < 0 || suit >= kSuits)
        return -1;
    CardAt top = cardAt(grid, kFirstHomeColumn + suit, 0);
    return top.hasCard() ? top.number : -1;
}

int lowestHomeTop(const Grid& grid)
{
    // Starts above the highest possible top, 12, so the first suit always replaces it.
    int lowest = kNumbers;
    for (int s = 0; s < kSuits; ++s)
        lowest = std::min(lowest, homeTop(grid, s));
    return lowest;
}

bool allKingsHome(const Grid& grid)
{
    for (int s = 0; s < kSuits; ++s)
        if (homeTop(grid, s) != kNumbers - 1)
            return false;
    return true;
}

CardAt nextAutoHomeMove(const Grid& grid)
{
    int lowest = lowestHomeTop(grid);
    for (int s = 0; s < kSuits; ++s) {
        int top = homeTop(grid, s);
        // With home tops 3, 5, 4, 4 the lowest is 3: suit 1 waits because 5 > 4, while the other
        // suits may go on. A finished suit wants number 13, which no card in range has.
        if (top > lowest + 1)
            continue;
        int wanted = top + 1;
        for (int c = 0; c < kReserveCells; ++c) {
            CardAt cell = cardAt(grid, c, 0);
            if (cell.suit == s && cell.number == wanted)
                return cell;
        }
        for (int j = 0; j < kColumns; ++j) {
            CardAt last = lastCardOfColumn(grid, j);
            if (last.suit == s && last.number == wanted)
                return last;
        }
    }
    return {};
}

std::vector<int> tapColumnOrder(int column, int row)
{
    std::vector<int> order;
    // From row 0 all columns are listed, and the last loop then adds those before `column` again:
    // column 2 gives 0..7, 0, 1. From a lower row the card's own column is left out: column 5
    // gives 6, 7, 0..4.
    if (row == 0) {
        for (int c = 0; c < kColumns; ++c)
            order.push_back(c);
    } else {
        for (int c = column + 1; c < kColumns; ++c)
            order.push_back(c);
    }
    for (int c = 0; c < column && c < kColumns; ++c)
        order.push_back(c);
    return order;
}

TapTarget findTapTarget(const Grid& grid, const CardAt& top, int runLength, CardAt& lastPlaced)
{
    for (int c : tapColumnOrder(top.column, top.row)) {
        CardAt last = lastCardOfColumn(grid, c);
        if (!last.hasCard()) {
            if (lastPlaced.column == c && lastPlaced.row == 2) {
                lastPlaced = {};
                continue;
            }
            if (fitInEmptyColumn(grid, c, runLength) == Fit::Yes)
                return {TapKind::Column, c, 0};
            continue;
        }
        const Fit fit = fitBelowCard(grid, last, top.suit, top.number, runLength);
        if (fit == Fit::No)
            continue;
        // Reached for TooLong as well as Yes, so a run that is too long still clears the note
        // before the search moves on.
        if (lastPlaced.column == c && lastPlaced.row == last.row + 1)
            lastPlaced = {};
        if (fit == Fit::Yes)
            return {TapKind::Column, c, last.row};
    }
    // Tried only after every column has declined. A card already in row 0 is not moved on to
    // another reserve cell.
    if (runLength == 1 && top.row != 0) {
        int cell = firstFreeReserveCell(grid);
        if (cell >= 0 && mayPlaceInReserveCell(grid, cell, runLength))
            return {TapKind::ReserveCell, cell, -1};
    }
    return {};
}

void notePlaced(CardAt& lastPlaced, const CardAt& top, int column, int rowArgument)
{
    if (lastPlaced.suit == top.suit && lastPlaced.number == top.number)
        return;
    // The run's top card lands one row below rowArgument: row 7 below a card in row 6, row 1 in an
    // empty column.
    lastPlaced = {top.suit, top.number, column, rowArgument + 1};
}

namespace {
// A whole number small enough to convert to int (a file may hold any number at all).
bool isWhole(float v) { return std::isfinite(v) && std::trunc(v) == v && std::fabs(v) <= 1e6f; }
} // namespace

// Faults are reported in the order of the passes: bad cells and home suits first, then gaps, then
// the card counts. A board with both a gap and a missing card therefore reports the gap.
BoardFault checkBoard(const Grid& grid)
{
    int seen[kSuits][kNumbers] = {};
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const eng::Vec2& p = grid[c][r];
            // Stricter than cardAt: both values must be exactly -1, so (-1, 5) is a fault here
            // although cardAt reads it as empty.
            if (p.x == -1 && p.y == -1)
                continue;
            // isWhole must come before the casts, since converting NaN or a huge float to int is
            // undefined.
            if (!isWhole(p.x) || !isWhole(p.y) || !isCardInRange(static_cast<int>(p.x), static_cast<int>(p.y)))
                return BoardFault::CellOutOfRange;
            int suit = static_cast<int>(p.x), number = static_cast<int>(p.y);
            if (isHomeCell(c, r)) {
                if (suit != c - kFirstHomeColumn)
                    return BoardFault::WrongHomeSuit;
                // A home top of 4 counts numbers 0 to 4, so a 3 of that suit still lying in a
                // column is seen twice.
                for (int n = 0; n <= number; ++n)
                    ++seen[suit][n];
            } else {
                ++seen[suit][number];
            }
        }
    }
    for (int c = 0; c < kColumns; ++c) {
        bool ended = false;
        for (int r = 1; r < kRows; ++r) {
            bool empty = isSlotEmpty(grid, c, r);
            if (!empty && ended)
                return BoardFault::GapInColumn;
            // Once set, `ended` stays set for the column, so any card further down is a gap.
            ended = ended || empty;
        }
    }
    bool missing = false;
    for (int s = 0; s < kSuits; ++s)
        for (int n = 0; n < kNumbers; ++n) {
            if (seen[s][n] > 1)
                return BoardFault::CardTwice;
            // Only noted here, because a card lying twice later in the scan takes precedence over
            // a missing one.
            missing = missing || seen[s][n] == 0;
        }
    return missing ? BoardFault::CardMissing : BoardFault::None;
}

const char* boardFaultText(BoardFault fault)
{
    switch (fault) {
    case BoardFault::None:
        return "valid";
    case BoardFault::CellOutOfRange:
        return "a cell holds no card of the deck";
    case BoardFault::WrongHomeSuit:
        return "a home cell holds another suit";
    case BoardFault::CardTwice:
        return "a card lies twice";
    case BoardFault::CardMissing:
        return "a card is missing";
    case BoardFault::GapInColumn:
        return "a column has a gap";
    }
    return "unknown";
}

} // namespace board
