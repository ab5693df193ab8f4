/*
 * Turns a local date into a number without the year, and picks the bonus for items down to two or
 * fewer.
 */
#include "menus/DailyBonus.h"

// tm_mon counts from 0: 3 March gives 200 + 3 + 104 = 307.
int dailyBonusDayCode(const std::tm& localDate) { return 100 * localDate.tm_mon + localDate.tm_mday + 104; }

// On false, kind is left unwritten.
bool dailyBonusKindFor(int lineUpCount, int moveCount, _bonusItemKind* kind)
{
    if (moveCount <= 2 && lineUpCount <= 2)
        *kind = BonusItem_Both;
    else if (moveCount <= 2)
        *kind = BonusItem_Move;
    else if (lineUpCount <= 2)
        *kind = BonusItem_LineUp;
    else
        return false;
    return true;
}
