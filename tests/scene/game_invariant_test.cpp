// Long random play keeps the board whole: every card once, no gap inside a column, each
// picture at rest on the slot the grid gives it.
#include <algorithm>

#include "engine/core/Random.h"
#include "game_support.h"
#include "progress/hGameControl.h"

using namespace gtest_game;

TEST_F(GameSceneTest, RandomTapsDragsAndUndosKeepTheBoardAndPicturesInLine)
{
    VarnelGameScene* g = openClassic();
    finishDeal();
    for (int step = 0; step < 400; ++step) {
        const int kind = eng::randomInt(0, 9);
        const int c = eng::randomInt(0, 7);
        const int r = board::lastRowOfColumn(g->grid(), c);
        if (kind == 0) {
            g->UndoButtonCallback();
        } else if (kind <= 5 && r > 0) {
            tapCard(c, eng::randomInt(1, r));
        } else if (r > 0) {
            const int tc = eng::randomInt(0, 7);
            const int tr = std::max(1, board::lastRowOfColumn(g->grid(), tc));
            dragCardTo(c, r, g->slotPosition(tc, tr) - eng::Vec2(0, 25));
        } else {
            tapCard(eng::randomInt(0, 3), 0);
        }
        settle();
        ASSERT_EQ(board::checkBoard(g->grid()), board::BoardFault::None) << "step " << step;
        for (int col = 0; col < 8; ++col)
            for (int row = 0; row < 20; ++row) {
                const board::CardAt card = board::cardAt(g->grid(), col, row);
                if (!card.hasCard())
                    continue;
                eng::Sprite* p = g->cardPicture(card.suit, card.number);
                ASSERT_EQ(p->getUserData(), col * 100 + row) << "step " << step;
                ASSERT_EQ(p->getPosition(), g->slotPosition(col, row)) << "step " << step;
            }
        ASSERT_EQ(g->getMoveNumber(), static_cast<int>(g->undoRecords().size()) + 2 * g->getUndoNumber());
        ASSERT_FALSE(g->getIsTouching());
    }
    // The walk did play: many moves were made and taken back.
    EXPECT_GT(g->getMoveNumber(), 40);
    EXPECT_GT(g->getUndoNumber(), 10);

    // The long history saved along the way, automatic home moves included, resumes whole.
    const std::size_t records = g->undoRecords().size();
    eng::Director::reset();
    resetProgressSingletons();
    hGameControl* control = hGameControl::shareInstance();
    ASSERT_TRUE(control->hasSavedGame());
    EXPECT_EQ(control->savedUndoList.size(), records);
}
