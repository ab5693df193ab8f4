/*
 * Checks the four-field card entry, the undo record built from two lists of such entries, and the
 * replay of a record on a board grid. The replay tests lay out a grid as it stands after a move,
 * then build a record whose first list says where each card is now and whose second list says
 * where it came from. They run undoRecord on the grid and read the slots back. The last test needs
 * no grid, because isWellFormedUndoRecord judges a record by its own contents.
 */
#include <gtest/gtest.h>

#include "BoardTestHelpers.h"
#include "game/board/BoardRecords.h"
#include "game/board/CardInfo.h"
#include "game/board/StackGameData.h"

using board::CardAt;
using board::cardAt;

TEST(CardInfo, EmptyOnlyWhenAllFourFieldsAreMinusOne)
{
    auto empty = CardInfo::createWithCardInfo(-1, -1, -1, -1);
    EXPECT_FALSE(empty->isCardInfo());
    // A place without a card still counts as an entry. Undo records rely on this form: their
    // source side carries (-1, -1, column, row).
    auto placeOnly = CardInfo::createWithCardInfo(-1, -1, 3, 1);
    EXPECT_TRUE(placeOnly->isCardInfo());
    for (int field = 0; field < 4; ++field) {
        int v[4] = {-1, -1, -1, -1};
        // 0 is a real value in all four fields, so a check written as "> 0", or one that skips a
        // field, fails here. At field 2 the entry is (-1, -1, 0, -1).
        v[field] = 0;
        EXPECT_TRUE(CardInfo::createWithCardInfo(v[0], v[1], v[2], v[3])->isCardInfo()) << field;
    }
}

TEST(CardInfo, EqualsComparesAllFourFields)
{
    auto a = CardInfo::createWithCardInfo(2, 7, 3, 4);
    EXPECT_TRUE(a->equals(CardInfo::createWithCardInfo(2, 7, 3, 4)));
    EXPECT_FALSE(a->equals(CardInfo::createWithCardInfo(2, 7, 3, 5))) << "same card, other slot";
    EXPECT_FALSE(a->equals(CardInfo::createWithCardInfo(2, 7, 4, 4)));
    EXPECT_FALSE(a->equals(CardInfo::createWithCardInfo(1, 7, 3, 4)));
    EXPECT_FALSE(a->equals(CardInfo::createWithCardInfo(2, 6, 3, 4)));
    EXPECT_FALSE(a->equals(nullptr));
}

TEST(CardInfo, ResetRemoveAndInit)
{
    auto a = CardInfo::createWithCardInfo(2, 7, 3, 4);
    auto b = CardInfo::createWithCardInfo(0, 1, 5, 6);
    a->resetCardInfo(b);
    EXPECT_TRUE(a->equals(b));
    EXPECT_EQ(a->removeCardInfo(), a.get());
    EXPECT_FALSE(a->isCardInfo());
    a->initWithCardInfo(1, 2, 3, 4);
    EXPECT_EQ(a->nSuit, 1);
    EXPECT_EQ(a->nNumber, 2);
    EXPECT_EQ(a->nColumn, 3);
    EXPECT_EQ(a->nRow, 4);
    // init() also works on an entry already in use: the values 1, 2, 3, 4 set above are gone
    // afterwards.
    EXPECT_TRUE(a->init());
    EXPECT_FALSE(a->isCardInfo());
}

TEST(StackGameData, SharesRecordsAndStopsAtTheFirstMissingEntry)
{
    auto list = CardInfoList::create();
    auto first = CardInfo::createWithCardInfo(0, 1, 2, 3);
    list->append(first);
    list->append(CardInfo::createWithCardInfo(1, 1, 2, 4));
    // The null ends the copying: the two entries before it are taken and the one after it is
    // dropped, hence the size of 2 below.
    list->append(nullptr);
    list->append(CardInfo::createWithCardInfo(2, 1, 2, 5));
    // Read while the list and the local pointer already hold the entry, so the only later change
    // is the record's own reference.
    int before = first->refCount();

    auto record = StackGameData::createWithUndoData(list.get(), nullptr);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->infoA.size(), 2u);
    EXPECT_EQ(record->infoA.at(0), first.get()) << "shared, not copied";
    EXPECT_EQ(first->refCount(), before + 1) << "the record keeps its entries";
    EXPECT_TRUE(record->infoB.empty());
    // Drops the last reference to the record, which must give back the references it took on its
    // entries.
    record = nullptr;
    EXPECT_EQ(first->refCount(), before);
}

TEST(BoardRecords, UndoOfARunPutsTheCardsBack)
{
    board::Grid g;
    // After the move: the run 6-5-4 went from column 1 rows 3..5 to column 4 rows 8..10.
    makeBoard(g, {{4, 7, 0, 7}, {4, 8, 1, 6}, {4, 9, 0, 5}, {4, 10, 1, 4}, {1, 1, 2, 9}, {1, 2, 3, 8}});
    auto r =
        undoRecordOf({{1, 6, 4, 8}, {0, 5, 4, 9}, {1, 4, 4, 10}}, {{-1, -1, 1, 3}, {-1, -1, 1, 4}, {-1, -1, 1, 5}});
    // Entries pair up by index: the 6 of suit 1 at column 4, row 8 goes back to column 1, row 3.
    // The marks -1, -1 say that the source slot held no card after the move.
    board::undoRecord(g, *r);
    EXPECT_EQ(cardAt(g, 1, 3), (CardAt{1, 6, 1, 3}));
    EXPECT_EQ(cardAt(g, 1, 4), (CardAt{0, 5, 1, 4}));
    EXPECT_EQ(cardAt(g, 1, 5), (CardAt{1, 4, 1, 5}));
    for (int row = 8; row <= 10; ++row)
        EXPECT_TRUE(board::isSlotEmpty(g, 4, row)) << row;
    EXPECT_EQ(cardAt(g, 4, 7), (CardAt{0, 7, 4, 7}));
}

TEST(BoardRecords, UndoOfAHomeMoveLeavesTheCardBelowOnTop)
{
    board::Grid g;
    // The slot holds only the top card, number 4 of suit 1. Undo has to work out the card below
    // from it, number 3 of the same suit, since the grid does not store it.
    makeBoard(g, {{5, 0, 1, 4}});
    auto five = undoRecordOf({{1, 4, 5, 0}}, {{-1, -1, 2, 6}});
    board::undoRecord(g, *five);
    EXPECT_EQ(cardAt(g, 5, 0), (CardAt{1, 3, 5, 0}));
    EXPECT_EQ(cardAt(g, 2, 6), (CardAt{1, 4, 2, 6}));

    // Number 0 is the lowest, so no card lies below it and the slot has to become empty instead of
    // showing number -1.
    makeBoard(g, {{7, 0, 3, 0}});
    auto ace = undoRecordOf({{3, 0, 7, 0}}, {{-1, -1, 0, 0}});
    board::undoRecord(g, *ace);
    EXPECT_TRUE(board::isSlotEmpty(g, 7, 0));
    EXPECT_EQ(cardAt(g, 0, 0), (CardAt{3, 0, 0, 0}));
}

TEST(BoardRecords, UndoOfALineUpReturnsEveryCardToItsOldRow)
{
    board::Grid g;
    // Sorted column 2: rows 1..3 now hold K, 9, 5 that were in rows 3, 1, 2.
    makeBoard(g, {{2, 1, 0, 12}, {2, 2, 1, 8}, {2, 3, 2, 4}});
    auto r =
        undoRecordOf({{0, 12, 2, 1}, {1, 8, 2, 2}, {2, 4, 2, 3}}, {{-2, -2, 2, 3}, {-2, -2, 2, 1}, {-2, -2, 2, 2}});
    // Old and new slots overlap here. Moving and clearing card by card would put the K in row 3,
    // then erase it when the 5 leaves row 3 for row 2, so the slots must be cleared before any
    // card is placed.
    board::undoRecord(g, *r);
    EXPECT_EQ(cardAt(g, 2, 1), (CardAt{1, 8, 2, 1}));
    EXPECT_EQ(cardAt(g, 2, 2), (CardAt{2, 4, 2, 2}));
    EXPECT_EQ(cardAt(g, 2, 3), (CardAt{0, 12, 2, 3}));
}

TEST(BoardRecords, WellFormedUndoRecords)
{
    struct Case {
        const char* what;
        eng::RefPtr<StackGameData> record;
        bool ok;
    };
    // Each rejected record departs from an accepted shape in one respect, so a failure points at
    // one rule. An empty record is well formed, as there is nothing to put back, and the marks
    // must be both -1 or both -2.
    const std::vector<Case> table = {
        {"run", undoRecordOf({{1, 6, 4, 8}, {0, 5, 4, 9}}, {{-1, -1, 1, 3}, {-1, -1, 1, 4}}), true},
        {"line-up", undoRecordOf({{1, 6, 4, 1}}, {{-2, -2, 4, 2}}), true},
        {"home", undoRecordOf({{1, 0, 5, 0}}, {{-1, -1, 0, 0}}), true},
        {"empty", undoRecordOf({}, {}), true},
        {"unequal", undoRecordOf({{1, 6, 4, 8}, {0, 5, 4, 9}}, {{-1, -1, 1, 3}}), false},
        {"column 8", undoRecordOf({{1, 6, 8, 8}}, {{-1, -1, 1, 3}}), false},
        {"row 20", undoRecordOf({{1, 6, 4, 20}}, {{-1, -1, 1, 3}}), false},
        {"source row -1", undoRecordOf({{1, 6, 4, 8}}, {{-1, -1, 1, -1}}), false},
        {"suit 4", undoRecordOf({{4, 6, 4, 8}}, {{-1, -1, 1, 3}}), false},
        {"number 13", undoRecordOf({{1, 13, 4, 8}}, {{-1, -1, 1, 3}}), false},
        {"source holds a card", undoRecordOf({{1, 6, 4, 8}}, {{2, 3, 1, 3}}), false},
        {"mixed marks", undoRecordOf({{1, 6, 4, 8}}, {{-1, -2, 1, 3}}), false},
    };
    for (const Case& c : table)
        EXPECT_EQ(board::isWellFormedUndoRecord(*c.record), c.ok) << c.what;
}
