/*
 * Holds a card and its slot in one shared object whose four numbers are set, copied and compared
 * together, with no range check.
 */
#include "game/board/CardInfo.h"

#include <new>

bool CardInfo::init()
{
    nSuit = nNumber = nColumn = nRow = -1;
    return true;
}

eng::RefPtr<CardInfo> CardInfo::createWithCardInfo(int suit, int number, int column, int row)
{
    // The nothrow new gives null when memory runs out, so callers can get an empty pointer.
    auto info = eng::RefPtr<CardInfo>::adopt(new (std::nothrow) CardInfo());
    if (info)
        info->initWithCardInfo(suit, number, column, row);
    return info;
}

bool CardInfo::initWithCardInfo(int suit, int number, int column, int row)
{
    nSuit = suit;
    nNumber = number;
    nColumn = column;
    nRow = row;
    return true;
}

CardInfo* CardInfo::removeCardInfo()
{
    // The object itself is reset, so whoever else holds it sees the -1 values too.
    init();
    return this;
}

bool CardInfo::isCardInfo() const { return nSuit != -1 || nNumber != -1 || nColumn != -1 || nRow != -1; }

void CardInfo::resetCardInfo(const CardInfo* other)
{
    // A null source leaves the fields as they are.
    if (other)
        initWithCardInfo(other->nSuit, other->nNumber, other->nColumn, other->nRow);
}

bool CardInfo::equals(const CardInfo* other) const
{
    return other && nSuit == other->nSuit && nNumber == other->nNumber && nColumn == other->nColumn &&
           nRow == other->nRow;
}
