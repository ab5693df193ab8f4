// The board by keyboard: the focus and its moves, the run a press picks up and how further
// presses shorten it, drops by the drag's rules, Back and the digit keys.
#include "engine/nodes/Sprite.h"
#include "game_support.h"
#include "widgets/FocusWalk.h"

using namespace gtest_game;
using eng::KeyCode;
using Focus = VarnelGameScene::BoardFocus;

namespace {

// As the drag tests' board: no aces out, so nothing goes home by itself; four free reserve
// cells and one empty column (ten cards may move onto a card).
BoardLayout keyBoard()
{
    BoardLayout b;
    b.columns[0] = {{0, 12}, {1, 4}};        // K0, 5 of suit 1
    b.columns[1] = {{2, 11}, {0, 5}};        // Q2, 6 of suit 0
    b.columns[2] = {};                       // empty
    b.columns[3] = {{3, 8}, {1, 7}, {0, 6}}; // 9-8-7 run
    b.columns[4] = {{2, 9}};                 // 10 of suit 2
    b.columns[5] = {{3, 10}};
    b.columns[6] = {{2, 2}}; // 3 of suit 2
    b.columns[7] = {{3, 3}};
    b.home[2] = 1; // ace and two of suit 2 home
    return b;
}

class GameKeysTest : public GameSceneTest {
protected:
    void keys(std::initializer_list<KeyCode> codes)
    {
        for (KeyCode k : codes)
            key(k);
    }
    eng::Node* ring() const
    {
        auto rings = findAll<eng::Scale9Sprite>(game());
        return rings.empty() ? nullptr : rings.front();
    }
    bool sameGrid(const board::Grid& a) const
    {
        for (int c = 0; c < board::kColumns; ++c)
            for (int r = 0; r < board::kRows; ++r)
                if (!(a[c][r] == game()->grid()[c][r]))
                    return false;
        return true;
    }
    std::size_t held() const { return game()->heldRun().size(); }
};

} // namespace

TEST_F(GameKeysTest, TheFocusShowsOnlyFromTheFirstArrowKeyOnWithoutMovingThen)
{
    VarnelGameScene* g = openBoard(keyBoard());
    EXPECT_FALSE(g->isFocusShown());
    EXPECT_TRUE(ring() == nullptr || !isShown(ring()));
    key(KeyCode::Right);
    EXPECT_TRUE(g->isFocusShown());
    ASSERT_NE(ring(), nullptr);
    EXPECT_TRUE(isShown(ring()));
    EXPECT_EQ(g->boardFocus(), (Focus{false, 0}));
    // The ring frames the cards a press would take: here the five of column 0 only.
    EXPECT_NEAR(ring()->getPosition().x, g->slotPosition(0, 2).x, 0.5);
    EXPECT_NEAR(ring()->getPosition().y, g->slotPosition(0, 2).y, 0.5);
}

struct FocusCase {
    const char* name;
    std::vector<KeyCode> keys; // after the first Right, which shows the focus on column 0
    Focus expected;
};

class GameKeysFocusMoves : public GameKeysTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(GameKeysFocusMoves, EndWhereTheKeysSay)
{
    openBoard(keyBoard());
    key(KeyCode::Right);
    for (KeyCode k : GetParam().keys)
        key(k);
    EXPECT_EQ(game()->boardFocus(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GameKeysFocusMoves,
    ::testing::Values(
        FocusCase{"RightTwice", {KeyCode::Right, KeyCode::Right}, {false, 2}},
        FocusCase{"LeftStopsAtTheFirstColumn", {KeyCode::Left, KeyCode::Left}, {false, 0}},
        FocusCase{"RightStopsAtTheLastColumn", std::vector<KeyCode>(10, KeyCode::Right), {false, 7}},
        FocusCase{"UpKeepsThePlace", {KeyCode::Right, KeyCode::Right, KeyCode::Up}, {true, 2}},
        FocusCase{"UpThenRightToAHomeCell",
                  {KeyCode::Up, KeyCode::Right, KeyCode::Right, KeyCode::Right, KeyCode::Right},
                  {true, 4}},
        FocusCase{"DownBackToTheColumns", {KeyCode::Up, KeyCode::Right, KeyCode::Down}, {false, 1}},
        FocusCase{"DigitFiveIsColumnFive", {KeyCode::Digit5}, {false, 4}},
        FocusCase{"DigitEightFromTheTopRow", {KeyCode::Up, KeyCode::Digit8}, {false, 7}},
        FocusCase{"DigitsZeroAndNineAreNotColumns", {KeyCode::Digit3, KeyCode::Digit9, KeyCode::Digit0}, {false, 2}}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

TEST_F(GameKeysTest, ADigitShowsTheFocusAtOnceOnItsColumn)
{
    VarnelGameScene* g = openBoard(keyBoard());
    key(KeyCode::Digit4);
    EXPECT_TRUE(g->isFocusShown());
    EXPECT_EQ(g->boardFocus(), (Focus{false, 3}));
}

TEST_F(GameKeysTest, UpAndDownFollowTheSwappedSidesOfTheTopRow)
{
    hGameControl::shareInstance()->homeCellPosition = 1; // home cells on the left
    VarnelGameScene* g = openBoard(keyBoard());
    keys({KeyCode::Digit1, KeyCode::Up});
    // The leftmost slot on screen is now home cell 4.
    EXPECT_EQ(g->boardFocus(), (Focus{true, 4}));
    EXPECT_LT(g->slotPosition(4, 0).x, g->slotPosition(0, 0).x);
    keys({KeyCode::Right, KeyCode::Right, KeyCode::Right, KeyCode::Right});
    EXPECT_EQ(g->boardFocus(), (Focus{true, 0}));
}

TEST_F(GameKeysTest, APressTakesTheWholeRunAndFurtherPressesShortenItUntilItIsPutBack)
{
    VarnelGameScene* g = openBoard(keyBoard());
    board::Grid before;
    copyGrid(g->grid(), before);
    keys({KeyCode::Digit4, KeyCode::Enter});
    ASSERT_TRUE(g->isHoldingByKeys());
    ASSERT_EQ(held(), 3u);
    EXPECT_EQ(g->heldRun().front(), (board::CardAt{3, 8, 3, 1}));
    EXPECT_EQ(count("sound/07.ogg"), 1);
    // Lifted as a drag lifts it.
    EXPECT_EQ(g->cardPicture(3, 8)->getLocalZOrder(), 200);
    key(KeyCode::Space);
    ASSERT_EQ(held(), 2u);
    EXPECT_EQ(g->heldRun().front(), (board::CardAt{1, 7, 3, 2}));
    EXPECT_EQ(g->cardPicture(3, 8)->getPosition(), g->slotPosition(3, 1)); // back in its place
    key(KeyCode::Enter);
    ASSERT_EQ(held(), 1u);
    EXPECT_EQ(g->heldRun().front(), (board::CardAt{0, 6, 3, 3}));
    key(KeyCode::Enter);
    EXPECT_FALSE(g->isHoldingByKeys());
    EXPECT_TRUE(sameGrid(before));
    EXPECT_TRUE(g->undoRecords().empty());
    EXPECT_EQ(warnings(), 0);
    settle();
    EXPECT_EQ(g->cardPicture(0, 6)->getPosition(), g->slotPosition(3, 3));
}

TEST_F(GameKeysTest, ThePickUpIsNoLongerThanTheFreeSpaceLetsMove)
{
    BoardLayout b = keyBoard();
    b.columns[2] = {{1, 12}}; // no empty column
    b.reserve[0] = {2, 12};
    b.reserve[1] = {3, 12};
    b.reserve[2] = {1, 11}; // one free reserve cell: two cards may move
    VarnelGameScene* g = openBoard(b);
    ASSERT_EQ(g->MaxMoveCardNumber(false), 2);
    keys({KeyCode::Digit4, KeyCode::Enter});
    ASSERT_EQ(held(), 2u);
    EXPECT_EQ(g->heldRun().front(), (board::CardAt{1, 7, 3, 2}));
}

TEST_F(GameKeysTest, AHeldRunFloatsOverTheFocusWhicheverKeyMovedIt)
{
    VarnelGameScene* g = openBoard(keyBoard());
    keys({KeyCode::Digit1, KeyCode::Enter});
    for (auto [k, column] : {std::pair{KeyCode::Digit5, 4}, std::pair{KeyCode::Right, 5}}) {
        key(k);
        const eng::Vec2 p = g->cardPicture(1, 4)->getPosition();
        EXPECT_EQ(p.x, g->slotPosition(column, 2).x) << column;
        EXPECT_GT(p.y, g->slotPosition(column, 2).y) << column; // lifted over the slot it would take
    }
    key(KeyCode::Up);
    EXPECT_EQ(g->cardPicture(1, 4)->getPosition().x, g->slotPosition(5, 0).x);
}

TEST_F(GameKeysTest, ADropOnALegalCardPlacesTheRunAsADragDoes)
{
    VarnelGameScene* g = openBoard(keyBoard());
    keys({KeyCode::Digit1, KeyCode::Enter, KeyCode::Right, KeyCode::Enter});
    EXPECT_FALSE(g->isHoldingByKeys());
    EXPECT_TRUE(holds(1, 3, 1, 4));
    EXPECT_FALSE(at(0, 2).hasCard());
    ASSERT_EQ(g->undoRecords().size(), 1u);
    EXPECT_EQ(g->getMoveNumber(), 1);
    EXPECT_EQ(warnings(), 0);
    settle();
    EXPECT_EQ(g->cardPicture(1, 4)->getPosition(), g->slotPosition(1, 3));
    EXPECT_EQ(g->cardPicture(1, 4)->getLocalZOrder(), 30);
}

TEST_F(GameKeysTest, AnIllegalDropPutsTheRunBackWithTheDragsWarning)
{
    VarnelGameScene* g = openBoard(keyBoard());
    board::Grid before;
    copyGrid(g->grid(), before);
    keys({KeyCode::Digit1, KeyCode::Enter, KeyCode::Digit5, KeyCode::Enter});
    EXPECT_FALSE(g->isHoldingByKeys());
    EXPECT_TRUE(sameGrid(before));
    EXPECT_TRUE(g->undoRecords().empty());
    EXPECT_EQ(warningText(), "That can not be moved.");
    settle();
    EXPECT_EQ(g->cardPicture(1, 4)->getPosition(), g->slotPosition(0, 2));
}

TEST_F(GameKeysTest, ARunTooLongForAnEmptyColumnGetsTheCapacityWarning)
{
    BoardLayout b = keyBoard();
    b.reserve[0] = {2, 12};
    b.reserve[1] = {3, 12};
    b.reserve[2] = {1, 11};
    b.reserve[3] = {1, 12}; // no free cell: one card into the empty column, 2 onto a card
    VarnelGameScene* g = openBoard(b);
    ASSERT_EQ(g->MaxMoveCardNumber(false), 2);
    keys({KeyCode::Digit4, KeyCode::Enter, KeyCode::Digit3, KeyCode::Enter});
    EXPECT_FALSE(at(2, 1).hasCard());
    EXPECT_EQ(warningText(), "you do not  have enough open varnel or\ntableau spots to make this move.");
}

TEST_F(GameKeysTest, ReserveAndHomeCellsTakeAndGiveCardsByTheTopRow)
{
    VarnelGameScene* g = openBoard(keyBoard());
    // The seven alone into reserve cell 3.
    keys({KeyCode::Digit4, KeyCode::Enter, KeyCode::Enter, KeyCode::Enter, KeyCode::Up, KeyCode::Enter});
    EXPECT_TRUE(holds(3, 0, 0, 6));
    // A run of two does not go into a reserve cell.
    keys({KeyCode::Down, KeyCode::Enter, KeyCode::Up, KeyCode::Left, KeyCode::Enter});
    EXPECT_FALSE(at(2, 0).hasCard());
    EXPECT_EQ(warningText(), "That can not be moved.");
    settle();
    // From reserve cell 3 back below the eight.
    keys({KeyCode::Right, KeyCode::Enter, KeyCode::Down, KeyCode::Enter});
    EXPECT_TRUE(holds(3, 3, 0, 6));
    EXPECT_FALSE(at(3, 0).hasCard());
    settle();
    // The three of suit 2 onto its home cell (column 6 of the top row).
    keys({KeyCode::Digit7, KeyCode::Enter, KeyCode::Up, KeyCode::Enter});
    EXPECT_EQ(board::homeTop(g->grid(), 2), 2);
    // A home cell gives nothing back.
    settle();
    key(KeyCode::Enter);
    EXPECT_FALSE(g->isHoldingByKeys());
}

TEST_F(GameKeysTest, BackPutsAHeldRunBackAndOnlyThenPauses)
{
    VarnelGameScene* g = openBoard(keyBoard());
    keys({KeyCode::Digit1, KeyCode::Enter, KeyCode::Right});
    ASSERT_TRUE(g->isHoldingByKeys());
    keyBack();
    EXPECT_FALSE(g->isHoldingByKeys());
    EXPECT_EQ(g->getChildByTag(Tag_PauseLayer), nullptr);
    EXPECT_EQ(warnings(), 0);
    settle();
    EXPECT_EQ(g->cardPicture(1, 4)->getPosition(), g->slotPosition(0, 2));
    keyBack();
    EXPECT_NE(g->getChildByTag(Tag_PauseLayer), nullptr);
    // Under the pause the board keys do nothing.
    key(KeyCode::Right);
    EXPECT_EQ(g->boardFocus(), (Focus{false, 1}));
}

TEST_F(GameKeysTest, UndoWaitsWhileARunIsHeldAndATouchPutsItBack)
{
    VarnelGameScene* g = openBoard(keyBoard());
    keys({KeyCode::Digit1, KeyCode::Enter, KeyCode::Right, KeyCode::Enter}); // one move
    settle();
    keys({KeyCode::Digit4, KeyCode::Enter});
    ASSERT_TRUE(g->isHoldingByKeys());
    key(KeyCode::Undo);
    EXPECT_TRUE(holds(1, 3, 1, 4)); // not undone
    tap(g->slotPosition(2, 5));     // a touch on no card
    EXPECT_FALSE(g->isHoldingByKeys());
    settle();
    EXPECT_EQ(g->cardPicture(3, 8)->getPosition(), g->slotPosition(3, 1));
    key(KeyCode::Undo);
    settle();
    EXPECT_TRUE(holds(0, 2, 1, 4));
}

TEST_F(GameKeysTest, TheRingFollowsTheBoardWhenAnUndoChangesTheFocusedColumn)
{
    VarnelGameScene* g = openBoard(keyBoard());
    keys({KeyCode::Digit1, KeyCode::Enter, KeyCode::Right, KeyCode::Enter}); // the five onto the six
    settle();
    ASSERT_NE(ring(), nullptr);
    // The six and the five below it are a run now: the ring frames both.
    EXPECT_NEAR(ring()->getPosition().y, (g->slotPosition(1, 2).y + g->slotPosition(1, 3).y) / 2, 0.5);
    key(KeyCode::Undo);
    settle();
    EXPECT_TRUE(holds(0, 2, 1, 4));
    EXPECT_NEAR(ring()->getPosition().y, g->slotPosition(1, 2).y, 0.5); // the six alone again
}

TEST_F(GameKeysTest, TabWalksTheButtonsAndTheArrowsComeBackToTheBoard)
{
    VarnelGameScene* g = openBoard(keyBoard());
    keys({KeyCode::Digit4, KeyCode::Enter});
    ASSERT_TRUE(g->isHoldingByKeys());
    key(KeyCode::Tab); // the buttons' focus: the held run goes back, the board's ring hides
    EXPECT_FALSE(g->isHoldingByKeys());
    EXPECT_FALSE(g->isFocusShown());
    eng::Node* button = widgets::focusedNode(g);
    ASSERT_NE(button, nullptr);
    // Walk to the pause button and press it, as a tap would.
    for (int i = 0; i < 10 && widgets::focusedNode(g) != g->pauseButton(); ++i)
        key(KeyCode::Tab);
    ASSERT_EQ(widgets::focusedNode(g), g->pauseButton());
    settle();
    key(KeyCode::Enter);
    EXPECT_NE(g->getChildByTag(Tag_PauseLayer), nullptr);
    keyBack(); // resumes
    EXPECT_EQ(g->getChildByTag(Tag_PauseLayer), nullptr);
    key(KeyCode::Left); // the board again
    EXPECT_TRUE(g->isFocusShown());
    EXPECT_EQ(widgets::focusedNode(g), nullptr);
    key(KeyCode::Enter);
    EXPECT_TRUE(g->isHoldingByKeys());
}
