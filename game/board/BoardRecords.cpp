/*
 * Takes moves back on the grid and tests the shape of undo records. undoRecord does not call the
 * shape test; it skips pairs with a missing entry and ignores the surplus of a longer list. Slots
 * outside the grid are dropped by setSlot.
 */
#include "game/board/BoardRecords.h"

#include <algorithm>

namespace board {

void undoRecord(Grid& grid, const StackGameData& record)
{
    std::size_t count = std::min(record.infoA.size(), record.infoB.size());
    for (std::size_t i = 0; i < count; ++i) {
        const CardInfo* a = record.infoA.at(i);
        const CardInfo* b = record.infoB.at(i);
        if (!a || !b)
            continue;
        // The mark -2 matters when one entry's destination is another entry's source: writing
        // there could erase a card already put back.
        if (b->nSuit != -2)
            setSlot(grid, a->nColumn, a->nRow, b->nSuit, b->nNumber);
        // A home cell stores only its top, so the card below is computed: taking back number 5
        // leaves 4, and taking back 0 leaves the cell empty.
        if (isHomeCell(a->nColumn, a->nRow)) {
            if (a->nNumber == 0)
                clearSlot(grid, a->nColumn, a->nRow);
            else
                setSlot(grid, a->nColumn, a->nRow, a->nSuit, a->nNumber - 1);
        }
        setSlot(grid, b->nColumn, b->nRow, a->nSuit, a->nNumber);
    }
}

bool isWellFormedUndoRecord(const StackGameData& record)
{
    if (record.infoA.size() != record.infoB.size())
        return false;
    for (std::size_t i = 0; i < record.infoA.size(); ++i) {
        const CardInfo* a = record.infoA.at(i);
        const CardInfo* b = record.infoB.at(i);
        if (!a || !b)
            return false;
        if (!isSlotInGrid(a->nColumn, a->nRow) || !isSlotInGrid(b->nColumn, b->nRow))
            return false;
        if (!isCardInRange(a->nSuit, a->nNumber))
            return false;
        bool emptyMark = b->nSuit == -1 && b->nNumber == -1;
        bool untouchedMark = b->nSuit == -2 && b->nNumber == -2;
        if (!emptyMark && !untouchedMark)
            return false;
    }
    return true;
}

} // namespace board
