#pragma once
// Shared pieces of the game-scene tests: a fixture that reads the stage table (the scene
// fixture already starts every test with fresh progress singletons), and a small board
// builder for exact layouts.
#include <string>
#include <vector>

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "fixture/SceneFixture.h"
#include "game/VarnelGameScene.h"
#include "game/board/BoardRules.h"
#include "progress/hGameControl.h"
#include "progress/hSound.h"

namespace gtest_game {

struct Card {
    int suit;
    int number;
};

// A board given by its columns (top card first), reserve cells and home tops (-1 empty).
struct BoardLayout {
    std::vector<std::vector<Card>> columns = std::vector<std::vector<Card>>(8);
    Card reserve[4] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    int home[4] = {-1, -1, -1, -1};
};

inline void toGrid(const BoardLayout& layout, board::Grid& grid)
{
    board::clearGrid(grid);
    for (int c = 0; c < 8; ++c)
        for (std::size_t i = 0; i < layout.columns[c].size(); ++i)
            board::setSlot(grid, c, static_cast<int>(i) + 1, layout.columns[c][i].suit, layout.columns[c][i].number);
    for (int c = 0; c < 4; ++c)
        if (layout.reserve[c].suit >= 0)
            board::setSlot(grid, c, 0, layout.reserve[c].suit, layout.reserve[c].number);
    for (int s = 0; s < 4; ++s)
        if (layout.home[s] >= 0)
            board::setSlot(grid, 4 + s, 0, s, layout.home[s]);
}

// The grid type is a C array: copied cell by cell.
inline void copyGrid(const board::Grid& from, board::Grid& to)
{
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            to[c][r] = from[c][r];
}

// Every column holds a card (column 3 two: K of suit 0, then a five of suit 1); no aces, so
// nothing goes home by itself.
inline BoardLayout noAceBoard()
{
    BoardLayout b;
    b.columns[0] = {{2, 12}};
    b.columns[1] = {{2, 11}};
    b.columns[2] = {{2, 10}};
    b.columns[3] = {{0, 12}, {1, 4}};
    b.columns[4] = {{1, 11}};
    b.columns[5] = {{1, 10}};
    b.columns[6] = {{1, 9}};
    b.columns[7] = {{1, 8}};
    return b;
}

// Three kings home, the king of suit 3 alone in column 0: one drag wins.
inline BoardLayout oneDragFromTheWin()
{
    BoardLayout b;
    b.home[0] = 12;
    b.home[1] = 12;
    b.home[2] = 12;
    b.home[3] = 11;
    b.columns[0] = {{3, 12}};
    return b;
}

class GameSceneTest : public vtest::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        hGameControl::stageDataInit();
    }

    VarnelGameScene* game() const { return dynamic_cast<VarnelGameScene*>(screen()); }

    VarnelGameScene* openClassic()
    {
        open(VarnelGameScene::scene());
        return game();
    }
    VarnelGameScene* openStage(int stage)
    {
        open(VarnelGameScene::sceneWithStageMode(stage));
        return game();
    }
    // A restart of the application: the scene goes, the progress singletons go, and the next
    // start reads the files and the stage table again.
    void restartApp()
    {
        eng::Director::reset();
        resetProgressSingletons();
        hGameControl::stageDataInit();
    }
    // Runs frames until the deal chain is over and every picture is at rest.
    void finishDeal()
    {
        for (int i = 0; i < 600 && (game()->isAnyCardMoving() || game()->getNumberOfRunningActions() > 0); ++i)
            frames(1);
    }
    // Until no picture moves and no delayed check is pending.
    void settle()
    {
        for (int i = 0; i < 1200 && (game()->isAnyCardMoving() || game()->getNumberOfRunningActions() > 0); ++i)
            frames(1);
    }
    // A classic game (or the stage given), dealt, then laid out as given, with the records
    // cleared.
    VarnelGameScene* openBoard(const BoardLayout& layout, int stage = -1)
    {
        VarnelGameScene* g = stage == -1 ? openClassic() : openStage(stage);
        finishDeal();
        board::Grid grid;
        toGrid(layout, grid);
        EXPECT_TRUE(g->loadBoardForTests(grid)) << "the test board holds a card twice";
        frames(1);
        clearRecords();
        return g;
    }

    // Where to touch a card so that the cards below it do not cover the point.
    eng::Vec2 grabPoint(int column, int row) const { return game()->slotPosition(column, row) + eng::Vec2(0, 30); }
    // Drags the card of (column, row) so that its centre ends at `centre`.
    void dragCardTo(int column, int row, eng::Vec2 centre)
    {
        const eng::Vec2 from = grabPoint(column, row);
        const eng::Vec2 to = centre + eng::Vec2(0, 30);
        drag(from.x, from.y, to.x, to.y);
    }
    // Drags the card of (column, row) onto the card of (tc, tr) the way it would lie below it.
    void dragCardOnto(int column, int row, int tc, int tr)
    {
        dragCardTo(column, row, game()->slotPosition(tc, tr) - eng::Vec2(0, 25));
    }
    void tapCard(int column, int row) { tap(grabPoint(column, row)); }

    board::CardAt at(int column, int row) const { return board::cardAt(game()->grid(), column, row); }
    bool holds(int column, int row, int suit, int number) const
    {
        const board::CardAt c = at(column, row);
        return c.suit == suit && c.number == number;
    }
    int count(const std::string& sound) const
    {
        int n = 0;
        for (const auto& s : sounds())
            n += s == sound;
        return n;
    }
    int warnings() const { return static_cast<int>(findByType("WarningLayer").size()); }
    std::string warningText() const
    {
        for (eng::Node* w : findByType("WarningLayer"))
            for (eng::Node* n : allNodes(w))
                if (auto* l = dynamic_cast<eng::Label*>(n))
                    return l->getString();
        return "";
    }
};

} // namespace gtest_game
