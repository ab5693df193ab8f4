#pragma once
// The daily bonus rules: the day code of a date and which gift a player's item stock earns.
#include <ctime>

enum _bonusItemKind {
    BonusItem_LineUp = 0,
    BonusItem_Move = 1,
    BonusItem_Both = 2,
};

// 100 x month (January 0) + day of month + 104: 1 January is 105, 31 December 1235. The year
// takes no part; stored last-play days are in this code.
int dailyBonusDayCode(const std::tm& localDate);

// The gift for the held line-up and move items (0..3 each): one of each that is short; false
// when both are full.
bool dailyBonusKindFor(int lineUpCount, int moveCount, _bonusItemKind* kind);
