/*
 * Searches for moves by reading the last card of each column once and testing single cards and
 * growing runs against those targets. findHints hands the same snapshot to both helpers, so the
 * grid must stay unchanged during a search. The helpers append to one list, and the order of their
 * calls is the order of the hints. The public appendRunHints checks its card and runs the same
 * search for one column.
 */
#include "game/board/BoardHints.h"

namespace board {

namespace {

// The last cards of the eight columns (suit -1 for an empty column).
struct LastCards {
    CardAt of[kColumns];
    explicit LastCards(const Grid& grid)
    {
        for (int j = 0; j < kColumns; ++j)
            of[j] = lastCardOfColumn(grid, j);
    }
};

// A run of `length` cards whose top card goes below `target` lands its bottom card in row
// target.row + length; the move rules refuse anything below row 19.
bool landsOnBoard(const CardAt& target, int length) { return target.row + length <= kLastRow; }

// `x` alone onto the last card of every column but `skipColumn`.
void appendSingleCardHints(const LastCards& lasts, const CardAt& x, int skipColumn, std::vector<Hint>& out)
{
    for (int j = 0; j < kColumns; ++j) {
        const CardAt& y = lasts.of[j];
        if (j == skipColumn || !y.hasCard() || !cardOtherDecision(x.suit, x.number, y.suit, y.number) ||
            !landsOnBoard(y, 1))
            continue;
        out.push_back(Hint{{x}, {y}});
    }
}

void appendRunHints(const Grid& grid, const LastCards& lasts, const CardAt& x, std::vector<Hint>& out)
{
    const long capWhole = maxMoveCardNumber(grid, true);
    const long capPart = maxMoveCardNumber(grid, false);
    const int k = x.column;
    std::vector<CardAt> run{x};
    // A run of two needs a card above x, so x has to lie in row 2 or further down.
    if (x.row < 2)
        return;
    for (;;) {
        const CardAt b = run.back();
        const CardAt u = cardAt(grid, k, b.row - 1);
        run.push_back(u);
        const int length = static_cast<int>(run.size());
        // Once the card above does not fit, no longer run can exist either, so the whole search
        // for this column ends.
        if (!cardOtherDecision(b.suit, b.number, u.suit, u.number))
            return;
        for (int j = 0; j < kColumns; ++j) {
            const CardAt& y = lasts.of[j];
            if (j == k || !y.hasCard() || !cardOtherDecision(u.suit, u.number, y.suit, y.number))
                continue;
            if (u.row == 1 && length > capWhole)
                return;
            // The limit does not depend on the target, so the other columns need no test.
            if (u.row > 1 && length > capPart)
                break;
            // Only this target is too long; another column may still have room.
            if (!landsOnBoard(y, length))
                continue;
            Hint hint{run, {}};
            hint.below.reserve(run.size());
            // For a target in row 5 and a run of three, the below rows are 7, 6, 5 and the cards
            // land in rows 8, 7, 6. Only the last entry names the slot where y really lies.
            for (int m = 0; m < length; ++m)
                hint.below.push_back({y.suit, y.number, j, y.row + length - 1 - m});
            out.push_back(std::move(hint));
        }
        if (u.row == 1)
            return;
    }
}

} // namespace

void appendRunHints(const Grid& grid, const CardAt& x, std::vector<Hint>& out)
{
    if (!x.hasCard() || x.column < 0 || x.column >= kColumns || x.row < 1)
        return;
    appendRunHints(grid, LastCards(grid), x, out);
}

std::vector<Hint> findHints(const Grid& grid)
{
    std::vector<Hint> out;
    const LastCards lasts(grid);
    for (int i = 0; i < kColumns; ++i) {
        const CardAt& x = lasts.of[i];
        if (!x.hasCard())
            continue;
        appendSingleCardHints(lasts, x, i, out);
        appendRunHints(grid, lasts, x, out);
    }
    for (int c = 0; c < kReserveCells; ++c) {
        const CardAt x = cardAt(grid, c, 0);
        // A reserve card lies in no column, so -1 lets it try all eight.
        if (x.hasCard())
            appendSingleCardHints(lasts, x, -1, out);
    }
    return out;
}

} // namespace board
