#pragma once
// The rules of the game as plain functions over the board grid, so that they are tested
// without the engine. The grid is [column 0..7][row 0..19]: row 0 holds the reserve cells
// (columns 0..3) and the home cells (columns 4..7, home cell 4 + s takes suit s and records
// only its top card); rows 1..19 are the columns. A slot holds (suit, number) as two floats,
// (-1, -1) when empty; readers truncate to integers.
#include <vector>

#include "engine/core/Math.h"

namespace board {

constexpr int kColumns = 8;
constexpr int kRows = 20;
constexpr int kLastRow = 19;
constexpr int kSuits = 4;
constexpr int kNumbers = 13;
constexpr int kCards = kSuits * kNumbers;
constexpr int kReserveCells = 4;
constexpr int kFirstHomeColumn = 4;

using Grid = eng::Vec2[kColumns][kRows];

// A card and, where it matters, its slot; -1 means none.
struct CardAt {
    int suit = -1;
    int number = -1;
    int column = -1;
    int row = -1;
    bool hasCard() const { return suit >= 0; }
    bool operator==(const CardAt&) const = default;
};

bool isCardInRange(int suit, int number);
bool isSlotInGrid(int column, int row);
bool isReserveCell(int column, int row);
bool isHomeCell(int column, int row);

// The card in a slot (truncated); an empty slot or one outside the grid gives suit -1.
CardAt cardAt(const Grid& grid, int column, int row);
bool isSlotEmpty(const Grid& grid, int column, int row);
void setSlot(Grid& grid, int column, int row, int suit, int number);
void clearSlot(Grid& grid, int column, int row);
void clearGrid(Grid& grid);

// Colour groups: suits 0 and 3 against suits 1 and 2; -1 for anything else.
int colourGroup(int suit);
// The colour and number test: the card (suit, number) may lie directly below the target.
bool cardOtherDecision(int suit, int number, int targetSuit, int targetNumber);

// The last card of a column with its slot, or (-1, -1, column, 1) when the column is empty.
CardAt lastCardOfColumn(const Grid& grid, int column);
// Row of the last card, 0 for an empty column.
int lastRowOfColumn(const Grid& grid, int column);
bool isColumnEmpty(const Grid& grid, int column);
int freeReserveCellCount(const Grid& grid);
int emptyColumnCount(const Grid& grid);
// First empty reserve cell 0..3, or -1.
int firstFreeReserveCell(const Grid& grid);

// How many cards may move at once with F free reserve cells and E empty columns; the
// column that receives the run does not count as free space for it.
long maxMoveCardNumber(int freeReserveCells, int emptyColumns, bool toEmpty);
long maxMoveCardNumber(const Grid& grid, bool toEmpty);
// The size test of a placement below the slot of row `rowArgument` (-1 reserve or home
// cell, 0 empty column, else the target card's row).
bool fitsCapacity(const Grid& grid, int rowArgument, int runLength);

// Length of the run that a touch on (column, row) picks up: 1 for a card in row 0 or row 19,
// 0 when the slot is empty or the cards below it are not a run.
int runLengthFrom(const Grid& grid, int column, int row);
// The same for the card `top` (suit and number as the caller knows them) lying in its slot:
// the grid gives only the cards below it.
int runLengthBelow(const Grid& grid, const CardAt& top);

// What a destination says to a run: it may not go there; it may, but the free space is too
// small for that many cards (the player is told so); or it may.
enum class Fit { No, TooLong, Yes };
// Below the card `target` (its suit, number and slot): the slot below it is empty, the run
// ends above row 20 and its top card passes the colour and number test. `target` is the last
// card of a column, or a card in row 0 over an empty column (the run then fills that column,
// sized as a move into an empty column).
Fit fitBelowCard(const Grid& grid, const CardAt& target, int suit, int number, int runLength);
// Only the slot test of fitBelowCard: what a drop with the move item still needs.
bool hasRoomBelow(const Grid& grid, const CardAt& target, int runLength);
Fit fitInEmptyColumn(const Grid& grid, int column, int runLength);

// What may go where (moves by the move item aside).
bool mayPlaceBelowLastCard(const Grid& grid, int column, int suit, int number, int runLength);
bool mayPlaceInEmptyColumn(const Grid& grid, int column, int runLength);
bool mayPlaceInReserveCell(const Grid& grid, int cell, int runLength);
bool mayPlaceOnHomeCell(const Grid& grid, int homeColumn, int suit, int number, int runLength);

// Home top of a suit: number of the top card of home cell 4 + suit, -1 when empty.
int homeTop(const Grid& grid, int suit);
// min(13, home tops).
int lowestHomeTop(const Grid& grid);
// Every home cell has its king on top: a classic game is won.
bool allKingsHome(const Grid& grid);

// The next card that goes home by itself: suits in order 0..3, a suit only while its home
// top is at most one above the lowest; the wanted card is looked for in reserve cells 0..3,
// then as the last card of columns 0..7. No card: suit -1.
CardAt nextAutoHomeMove(const Grid& grid);

// Columns a tap tries, in order, for a run whose top card lies in (column, row).
std::vector<int> tapColumnOrder(int column, int row);

enum class TapKind { None, Column, ReserveCell };
struct TapTarget {
    TapKind kind = TapKind::None;
    int column = -1;      // the column, or the reserve cell
    int rowArgument = -1; // row the run goes below: 0 empty column, else the last card's row
    bool operator==(const TapTarget&) const = default;
};
// Where a tap sends the run of `runLength` cards whose top card is `top`. Skipping an empty
// column that the last placed card just left clears `lastPlaced`, as does a target slot that
// it names; both happen while searching, so they apply even when the search fails.
TapTarget findTapTarget(const Grid& grid, const CardAt& top, int runLength, CardAt& lastPlaced);
// After a run was placed below (column, rowArgument): its top card becomes the last placed
// card at its new slot, unless it already is the last placed card (it keeps its first slot).
void notePlaced(CardAt& lastPlaced, const CardAt& top, int column, int rowArgument);

// Board invariants: every cell empty or a card in range, home cell 4 + s only suit s,
// each of the 52 cards exactly once (home cells count the cards under their top),
// no gap inside a column.
enum class BoardFault { None, CellOutOfRange, WrongHomeSuit, CardTwice, CardMissing, GapInColumn };
BoardFault checkBoard(const Grid& grid);
const char* boardFaultText(BoardFault fault);

} // namespace board
