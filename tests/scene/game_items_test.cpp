// The two items of a stage game: the line-up item sorts the touched column (with its jump,
// its undo record and the home check after it), the move item lets one drop onto a last card
// ignore the rules and is used up only when it acts; counts stay after a restart.
#include "engine/nodes/Label.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"
#include "game_support.h"

using namespace gtest_game;

namespace {

constexpr int kStage = 1;

// Column 2 holds, from the top, 3, 9, K, 9, 5 of mixed suits; a red queen lies last in
// column 0, a red seven alone in column 1, a black king in reserve cell 1. No aces.
BoardLayout itemBoard()
{
    BoardLayout b;
    b.columns[0] = {{0, 12}, {1, 11}};
    b.columns[1] = {{2, 6}};
    b.columns[2] = {{1, 2}, {0, 8}, {3, 12}, {2, 8}, {0, 4}};
    b.columns[3] = {{3, 9}, {2, 4}, {1, 3}}; // 5 and 4 of one colour: not a run
    b.columns[5] = {{2, 10}};
    b.reserve[1] = {3, 11};
    return b;
}

std::vector<int> columnNumbers(const VarnelGameScene* g, int column)
{
    std::vector<int> out;
    for (int r = 1; r <= board::kLastRow && !board::isSlotEmpty(g->grid(), column, r); ++r)
        out.push_back(board::cardAt(g->grid(), column, r).number);
    return out;
}

} // namespace

class ItemTest : public GameSceneTest {
protected:
    // The item count labels: line-up at (w/2 - 40, 18), move at (w/2 + 77, 18).
    std::string countLabel(float x) const
    {
        for (eng::Label* l : findAll<eng::Label>(game()))
            if (l->getPosition() == eng::Vec2(x, 18))
                return l->getString();
        return "";
    }
    std::string lineUpLabel() const { return countLabel(240 - 40); }
    std::string moveLabel() const { return countLabel(240 + 77); }
    void armMove() { tapNode(game()->moveButton()); }
};

TEST_F(ItemTest, LineUpSortsTheTouchedColumnWithAJumpAndOneUndoRestoresIt)
{
    VarnelGameScene* g = openBoard(itemBoard(), kStage);
    tapNode(g->lineUpButton());
    EXPECT_EQ(count("sound/03.ogg"), 1);
    ASSERT_EQ(findByTag(Tag_LineUpOverlay).size(), 1u);
    EXPECT_EQ(findByTag(Tag_LineUpOverlay)[0]->getLocalZOrder(), 5);
    // One marker below the last card of each of the five columns with cards.
    const std::vector<eng::Node*> markers = findByTag(Tag_LineUpMarker);
    ASSERT_EQ(markers.size(), 5u);
    bool underColumn2 = false;
    for (eng::Node* m : markers)
        underColumn2 =
            underColumn2 || (m->getPosition() == g->slotPosition(2, 6) + eng::Vec2(0, 7) && m->getLocalZOrder() == 205);
    EXPECT_TRUE(underColumn2);
    EXPECT_FALSE(g->hintButton()->isEnabled());

    tapCard(2, 2); // a nine in column 2
    EXPECT_EQ(columnNumbers(g, 2), (std::vector<int>{12, 8, 8, 4, 2}));
    EXPECT_TRUE(holds(2, 2, 0, 8)) << "the nines keep their order";
    EXPECT_TRUE(holds(2, 3, 2, 8));
    EXPECT_TRUE(findByTag(Tag_LineUpOverlay).empty());
    EXPECT_TRUE(findByTag(Tag_LineUpMarker).empty());
    EXPECT_EQ(hGameControl::shareInstance()->itemLineUpCount, 2);
    EXPECT_EQ(lineUpLabel(), "2/3");
    EXPECT_EQ(count("sound/04.ogg"), 1);
    ASSERT_EQ(g->undoRecords().size(), 1u);
    EXPECT_EQ(g->undoRecords().back()->infoB.at(0)->nSuit, -2);

    // The moved pictures hop to the top of the column in 0.2 s (the touch's two frames and ten
    // more), then into their rows.
    frames(10);
    EXPECT_EQ(g->cardPicture(3, 12)->getPosition(), g->slotPosition(2, 1));
    EXPECT_EQ(g->cardPicture(1, 2)->getPosition(), g->slotPosition(2, 1));
    settle();
    EXPECT_EQ(g->cardPicture(1, 2)->getPosition(), g->slotPosition(2, 5));
    EXPECT_EQ(g->cardPicture(1, 2)->getLocalZOrder(), 50);
    EXPECT_TRUE(g->undoButton()->isEnabled());

    g->UndoButtonCallback();
    settle();
    EXPECT_EQ(columnNumbers(g, 2), (std::vector<int>{2, 8, 12, 8, 4}));
    EXPECT_TRUE(holds(2, 2, 0, 8));
    EXPECT_TRUE(holds(2, 4, 2, 8));
    EXPECT_EQ(g->cardPicture(3, 12)->getPosition(), g->slotPosition(2, 3));
}

TEST_F(ItemTest, ALineUpThatLeavesAnAceLastSendsItHome)
{
    BoardLayout b = itemBoard();
    b.columns[6] = {{1, 0}, {0, 7}};
    VarnelGameScene* g = openBoard(b, kStage);
    tapNode(g->lineUpButton());
    tapCard(6, 2);
    EXPECT_TRUE(holds(6, 2, 1, 0));
    wait(0.35);
    EXPECT_FALSE(at(5, 0).hasCard()) << "not before 0.4 s";
    settle();
    EXPECT_TRUE(holds(5, 0, 1, 0));
    EXPECT_EQ(g->undoRecords().size(), 2u);
}

TEST_F(ItemTest, ATouchOnNoCardDisarmsTheLineUpItemWithoutUsingIt)
{
    VarnelGameScene* g = openBoard(itemBoard(), kStage);
    tapNode(g->lineUpButton());
    tap(400, 150);
    EXPECT_TRUE(findByTag(Tag_LineUpOverlay).empty());
    EXPECT_TRUE(findByTag(Tag_LineUpMarker).empty());
    EXPECT_EQ(hGameControl::shareInstance()->itemLineUpCount, 3);
    EXPECT_TRUE(g->hintButton()->isEnabled());
    EXPECT_TRUE(g->undoRecords().empty());
}

TEST_F(ItemTest, TheMoveItemDropsARedSevenOntoARedQueenAndIsUsedUp)
{
    VarnelGameScene* g = openBoard(itemBoard(), kStage);
    armMove();
    EXPECT_EQ(g->getItemMode(), 2);
    ASSERT_EQ(findByTag(Tag_MoveOverlay).size(), 1u);
    // Markers on the five last cards and on the reserve card, which shows above the dark layer.
    EXPECT_EQ(findByTag(Tag_MoveMarker).size(), 6u);
    EXPECT_EQ(g->cardPicture(3, 11)->getLocalZOrder(), 10);

    dragCardOnto(1, 1, 0, 2);
    EXPECT_TRUE(holds(0, 3, 2, 6));
    EXPECT_TRUE(board::isColumnEmpty(g->grid(), 1));
    EXPECT_EQ(g->getItemMode(), 0);
    EXPECT_TRUE(findByTag(Tag_MoveOverlay).empty());
    EXPECT_TRUE(findByTag(Tag_MoveMarker).empty());
    EXPECT_EQ(g->cardPicture(3, 11)->getLocalZOrder(), 0);
    EXPECT_EQ(hGameControl::shareInstance()->itemMoveCount, 2);
    EXPECT_EQ(moveLabel(), "2/3");
    EXPECT_EQ(count("sound/05.ogg"), 1);
    EXPECT_EQ(warnings(), 0);
}

TEST_F(ItemTest, TheMoveItemTakesARunLongerThanTheFreeSpaceAllows)
{
    BoardLayout b = itemBoard();
    b.columns[4] = {{3, 8}, {2, 7}}; // black nine, red eight
    b.columns[6] = {{1, 9}};
    b.columns[7] = {{0, 9}};
    b.reserve[0] = {0, 11};
    b.reserve[2] = {1, 12};
    b.reserve[3] = {2, 12};
    VarnelGameScene* g = openBoard(b, kStage);
    ASSERT_EQ(g->MaxMoveCardNumber(false), 1);
    armMove();
    dragCardOnto(4, 1, 5, 1); // onto the red jack: a nine does not go on a jack
    EXPECT_TRUE(holds(5, 2, 3, 8));
    EXPECT_TRUE(holds(5, 3, 2, 7));
    EXPECT_TRUE(board::isColumnEmpty(g->grid(), 4));
    EXPECT_EQ(hGameControl::shareInstance()->itemMoveCount, 2);
    EXPECT_EQ(warnings(), 0);
}

// With the move item armed, a tap, a drop on an empty column or an empty reserve cell and a
// touch on cards that are no run leave everything where it was and the item unused.
TEST_F(ItemTest, TheMoveItemIsNotUsedUpWhenItDoesNotAct)
{
    VarnelGameScene* g = openBoard(itemBoard(), kStage);
    struct Try {
        const char* what;
        std::function<void()> touch;
        bool flyBack;
    };
    const std::vector<Try> tries = {
        {"a tap", [&] { tapCard(1, 1); }, true},
        {"a drop on an empty column", [&] { dragCardTo(1, 1, g->slotPosition(4, 1)); }, true},
        {"a drop on an empty reserve cell", [&] { dragCardTo(1, 1, g->slotPosition(2, 0)); }, true},
        {"a touch on cards that are no run", [&] { tapCard(3, 2); }, false},
    };
    for (const Try& t : tries) {
        armMove();
        ASSERT_EQ(g->getItemMode(), 2) << t.what;
        t.touch();
        EXPECT_TRUE(holds(1, 1, 2, 6)) << t.what;
        EXPECT_TRUE(g->undoRecords().empty()) << t.what;
        EXPECT_EQ(g->getItemMode(), 0) << t.what;
        EXPECT_TRUE(findByTag(Tag_MoveOverlay).empty()) << t.what;
        EXPECT_EQ(hGameControl::shareInstance()->itemMoveCount, 3) << t.what;
        EXPECT_EQ(warnings(), t.flyBack ? 1 : 0) << t.what;
        settle();
        EXPECT_TRUE(g->moveButton()->isEnabled()) << t.what << ": the buttons are back";
        EXPECT_EQ(g->cardPicture(2, 6)->getPosition(), g->slotPosition(1, 1)) << t.what;
        wait(1.6); // the warning goes
    }
    EXPECT_EQ(count("sound/05.ogg"), 0);
}

TEST_F(ItemTest, ItemCountsStayAfterARestart)
{
    VarnelGameScene* g = openBoard(itemBoard(), kStage);
    tapNode(g->lineUpButton());
    tapCard(2, 2);
    settle();
    armMove();
    dragCardOnto(1, 1, 0, 2);
    settle();
    restartApp();
    openStage(kStage);
    finishDeal();
    EXPECT_EQ(lineUpLabel(), "2/3");
    EXPECT_EQ(moveLabel(), "2/3");
    EXPECT_TRUE(game()->moveButton()->isEnabled());
}

// Counts read from the file are taken as stored; one below 0 is no item, one above 3 is
// clamped when the next use stores it, and the label shows what was stored.
// Counts outside 0..3 in the settings file are damage: they are held to 0..3 when read.
TEST_F(ItemTest, StoredCountsOutsideZeroToThreeAreHeldToTheRange)
{
    eng::ValueMap etc;
    etc["SaveKind_ItemMoveCount"] = eng::Value("-1");
    etc["SaveKind_ItemLineUpCount"] = eng::Value("7");
    ASSERT_TRUE(eng::plist::writeFile(writablePath() + "etcGameData.plist", etc));
    restartApp();
    VarnelGameScene* g = openBoard(itemBoard(), kStage);
    EXPECT_FALSE(g->moveButton()->isEnabled());
    g->secondItemUseCallback(g->moveButton());
    EXPECT_EQ(g->getItemMode(), 0) << "no item to arm";
    EXPECT_TRUE(findByTag(Tag_MoveOverlay).empty());

    EXPECT_TRUE(g->lineUpButton()->isEnabled());
    EXPECT_EQ(lineUpLabel(), "3/3");
    tapNode(g->lineUpButton());
    tapCard(2, 2);
    EXPECT_EQ(hGameControl::shareInstance()->itemLineUpCount, 2);
    EXPECT_EQ(lineUpLabel(), "2/3");
}
