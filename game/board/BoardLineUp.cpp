/*
 * Lists the cards of one column in descending number order and leaves the grid unchanged, so that
 * each entry still names the row its card has to leave.
 */
#include "game/board/BoardLineUp.h"

#include <algorithm>

namespace board {

std::vector<CardAt> lineUpOrder(const Grid& grid, int column)
{
    std::vector<CardAt> cards;
    if (column < 0 || column >= kColumns)
        return cards;
    for (int r = 1; r <= kLastRow; ++r) {
        const CardAt card = cardAt(grid, column, r);
        if (!card.hasCard())
            break;
        cards.push_back(card);
    }
    std::stable_sort(cards.begin(), cards.end(), [](const CardAt& a, const CardAt& b) { return a.number > b.number; });
    return cards;
}

} // namespace board
