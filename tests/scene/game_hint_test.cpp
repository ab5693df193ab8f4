// The hint button: each hint shown in turn by copies sliding to their target, the warning
// when there is none, presses during the display, and a touch that ends it.
#include <algorithm>

#include "game_support.h"

using namespace gtest_game;

namespace {

// A red nine (column 2) fits the black tens of columns 0 and 5; nothing else fits.
BoardLayout twoHintBoard()
{
    BoardLayout b;
    b.columns[0] = {{0, 9}};
    b.columns[2] = {{1, 8}};
    b.columns[5] = {{3, 9}};
    b.columns[7] = {{2, 12}};
    return b;
}

struct HintPictures {
    std::vector<eng::Node*> copies, frames;
};

} // namespace

class HintTest : public GameSceneTest {
protected:
    HintPictures shown() const
    {
        HintPictures p;
        for (eng::Node* n : findByTag(Tag_Hint)) {
            const std::string file = record(n)["file"].asString();
            (file == "game/game_img_select.png" ? p.frames : p.copies).push_back(n);
        }
        return p;
    }
    void pressHint() { tapNode(game()->hintButton()); }
};

TEST_F(HintTest, EachHintIsShownInTurnByACopyAndAFrameSlidingBelowItsTarget)
{
    VarnelGameScene* g = openBoard(twoHintBoard());
    pressHint();
    EXPECT_EQ(g->getHintNumber(), 1);
    HintPictures p = shown();
    ASSERT_EQ(p.copies.size(), 1u);
    ASSERT_EQ(p.frames.size(), 1u);
    EXPECT_EQ(record(p.copies[0])["file"].asString(), "card/card_2_9.png");
    EXPECT_EQ(p.copies[0]->getLocalZOrder(), 302);
    EXPECT_EQ(p.frames[0]->getLocalZOrder(), 301);
    EXPECT_EQ(p.copies[0]->getPosition(), g->slotPosition(2, 1)) << "it waits 0.5 s where the card lies";

    wait(1.2); // slid in 0.5 s after 0.5 s, and waits there
    p = shown();
    ASSERT_EQ(p.copies.size(), 1u);
    EXPECT_EQ(p.copies[0]->getPosition(), g->slotPosition(0, 2));
    EXPECT_EQ(p.frames[0]->getPosition(), g->slotPosition(0, 2));

    wait(1.5); // the second hint, 1.2 s into it
    p = shown();
    ASSERT_EQ(p.copies.size(), 1u);
    EXPECT_EQ(p.copies[0]->getPosition(), g->slotPosition(5, 2));

    wait(0.5);
    EXPECT_TRUE(findByTag(Tag_Hint).empty()) << "two hints take 3 s";
    // The real card never moved and nothing was recorded.
    EXPECT_EQ(g->cardPicture(1, 8)->getPosition(), g->slotPosition(2, 1));
    EXPECT_TRUE(g->undoRecords().empty());
    EXPECT_EQ(g->getHintNumber(), 1);
}

TEST_F(HintTest, ARunHintSlidesEveryCardOfTheRun)
{
    BoardLayout b;
    b.columns[1] = {{2, 12}, {0, 8}, {1, 7}}; // black nine, red eight below a king
    b.columns[4] = {{2, 9}};                  // red ten
    VarnelGameScene* g = openBoard(b);
    // The run hints of column 1's last card alone: the nine and the eight onto the ten.
    g->HintPerpendicularSave(CardInfo::createWithCardInfo(1, 7, 1, 3).get());
    EXPECT_EQ(g->hintsWaiting(), 1u);
    pressHint();
    EXPECT_EQ(g->hintsWaiting(), 0u) << "a press searches afresh and shows the one hint";
    wait(1.2);
    HintPictures p = shown();
    ASSERT_EQ(p.copies.size(), 2u);
    ASSERT_EQ(p.frames.size(), 2u);
    std::vector<eng::Vec2> at;
    for (eng::Node* n : p.copies)
        at.push_back(n->getPosition());
    std::sort(at.begin(), at.end(), [](eng::Vec2 a, eng::Vec2 c) { return a.y > c.y; });
    EXPECT_EQ(at[0], g->slotPosition(4, 2)) << "the nine right below the ten";
    EXPECT_EQ(at[1], g->slotPosition(4, 3));
}

TEST_F(HintTest, ABoardWithoutHintsShowsMessage0AndCountsNoPress)
{
    BoardLayout b;
    b.columns[0] = {{0, 0}}; // to a home cell, a reserve cell or an empty column only
    b.columns[1] = {{1, 5}};
    VarnelGameScene* g = openBoard(b);
    pressHint();
    EXPECT_EQ(warningText(), "Not any more hints ");
    EXPECT_TRUE(findByTag(Tag_Hint).empty());
    EXPECT_EQ(g->getHintNumber(), 0);
}

TEST_F(HintTest, APressDuringTheDisplayIsIgnored)
{
    VarnelGameScene* g = openBoard(twoHintBoard());
    pressHint();
    wait(0.3);
    g->HintButtonCallback();
    EXPECT_EQ(g->getHintNumber(), 1);
    EXPECT_EQ(g->hintsWaiting(), 1u);
    EXPECT_EQ(shown().copies.size(), 1u);
}

TEST_F(HintTest, ATouchDuringTheDisplayEndsItAndTheNextPressSearchesAfresh)
{
    VarnelGameScene* g = openBoard(twoHintBoard());
    pressHint();
    wait(0.7);
    tap(400, 150); // no card there
    EXPECT_TRUE(findByTag(Tag_Hint).empty());
    EXPECT_EQ(g->hintsWaiting(), 0u);
    wait(3);
    EXPECT_TRUE(findByTag(Tag_Hint).empty()) << "no hint comes back";

    // The nine goes onto the ten of column 0; now only the ten of column 5 is left to show.
    dragCardOnto(2, 1, 0, 1);
    settle();
    ASSERT_TRUE(holds(0, 2, 1, 8));
    pressHint();
    EXPECT_EQ(g->getHintNumber(), 2);
    wait(1.2);
    HintPictures p = shown();
    ASSERT_EQ(p.copies.size(), 1u);
    EXPECT_EQ(p.copies[0]->getPosition(), g->slotPosition(5, 2));
    EXPECT_EQ(g->hintsWaiting(), 0u);
}
