// Set-up, fields and entry points of the game scene.
#include "game/VarnelGameScene.h"

#include <new>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/board/SlotCode.h"
#include "progress/hGameControl.h"
#include "widgets/ScreenInput.h"

namespace {
// Shared by all game scenes; recomputed whenever one is set up.
eng::Size g_winSize;
// Set in init(), so deckPoint() means something only once a game scene has been set up.
eng::Vec2 g_deckPoint;
} // namespace

eng::Vec2 VarnelGameScene::deckPoint() { return g_deckPoint; }

VarnelGameScene::VarnelGameScene()
{
    // -1 stands for a classic game; init() picks the HUD by it.
    nStageKind = -1;
    board::clearGrid(boardGrid);
}

eng::RefPtr<eng::Scene> VarnelGameScene::scene()
{
    auto root = eng::Scene::create();
    if (!root)
        return nullptr;
    auto layer = create();
    // If the layer could not be made, the caller still gets a scene, but an empty one.
    if (layer)
        root->addChild(layer);
    return root;
}

eng::RefPtr<VarnelGameScene> VarnelGameScene::create()
{
    return eng::adoptInit(new (std::nothrow) VarnelGameScene(), &VarnelGameScene::init);
}

eng::RefPtr<eng::Scene> VarnelGameScene::sceneWithStageMode(int stage)
{
    auto root = eng::Scene::create();
    if (!root)
        return nullptr;
    auto layer = eng::RefPtr<VarnelGameScene>::adopt(new (std::nothrow) VarnelGameScene());
    if (!layer)
        return root;
    // The stage must be set before init(), which chooses the stage HUD and starts the deal;
    // create() would run init() with -1.
    layer->nStageKind = stage;
    layer->init();
    root->addChild(layer);
    return root;
}

bool VarnelGameScene::init()
{
    if (!GameUI::init())
        return false;
    if (nStageKind == -1)
        setClassicModeUI();
    else
        setStageModeUI();

    auto* control = hGameControl::shareInstance();
    control->wentToBackground = false;

    keyListener = widgets::listenForKeyReleases([this](eng::KeyCode key, eng::Event* e) { onKeyRelease(key, e); });
    touchListener = widgets::listenForTouchesOf(this);

    isTouching = false;
    isPlayable = true;
    undoNumber = moveNumber = hintNumber = 0;
    itemMode = kItemModeNone;
    undoStack.clear();
    hintList.clear();
    isTouchAccepted = false;
    touchStart = eng::Vec2(0, 0);
    // A record of -1s stands for no card placed yet.
    lastPlaced = CardInfo::createWithCardInfo(-1, -1, -1, -1);
    tapPending = false;

    g_winSize = eng::Director::getInstance()->getWinSize();
    const float W = g_winSize.width, H = g_winSize.height;
    g_deckPoint = eng::Vec2(W / 2, H / 2 - 300);

    // Loaded only for its size, from which the slots are laid out. Without the picture the size is
    // zero and the columns end up 4 units apart.
    auto probe = eng::Sprite::create("card/card_1_1.png");
    cardSize = probe ? probe->getContentSize() : eng::Size(0, 0);
    const float cw = cardSize.width, ch = cardSize.height;

    // Row 0: reserve cells left and home cells right, or the reverse with the side setting 1.
    auto rowZeroX = [&](int c) { return c <= 3 ? W / 2 + (cw + 2) * (c - 3) - 32 : W / 2 + (cw + 2) * (c - 3) - 26; };
    // The swap changes only where slots are shown: grid column 0 takes the place of column 4, and
    // column 5 that of column 1. The grid's own column numbers keep their meaning.
    const bool swapped = control->homeCellPosition == 1;
    for (int c = 0; c < board::kColumns; ++c) {
        for (int r = 0; r < board::kRows; ++r) {
            boardGrid[c][r] = eng::Vec2(-1, -1);
            if (r == 0) {
                const int from = swapped ? (c <= 3 ? c + 4 : c - 4) : c;
                // Unswapped, neighbours in a group lie cw + 2 apart and the groups cw + 8: column
                // 3 is at W/2 - 32, column 4 at W/2 + cw + 2 - 26.
                cardPosition[c][r] = eng::Vec2(rowZeroX(from), H / 2 + 186);
            } else {
                // Rows step by 59 less than the card height, so cards in a column overlap. With
                // cards 100 high the step is 41, putting row 1 at H/2 + 149 and row 4 at H/2 + 26.
                cardPosition[c][r] = eng::Vec2(W / 2 + (cw + 4) * (c - 3) - 30, H / 2 + (ch - 59) * (4 - r) + 26);
            }
        }
    }

    for (int c = 0; c < board::kColumns; ++c) {
        auto guide = eng::Sprite::create("game/game_bg_cardguideline.png");
        if (!guide)
            continue;
        // The guide marks the first card's slot of each column and, at z -1, stays behind the
        // cards.
        guide->setPosition(cardPosition[c][1]);
        addChild(guide, -1);
    }

    schedule([this](float dt) { JniMegCheckFun(dt); }, kMessageCheckKey, 0);
    addShortcutKeys();
    addButtonWalk();

    // The deal comes last, as it needs the slot positions, card size and cleared counters set
    // above.
    CardShuffle();
    return true;
}

VarnelGameScene::~VarnelGameScene()
{
    // A search's answer must not come to a scene that is gone.
    if (solveTicket)
        SolverWorker::shared()->cancel(solveTicket);
    undoStack.clear();
    hintList.clear();
    unschedule(kMessageCheckKey);
    // The window's title named this game's deal; a scene that named another since keeps its own.
    eng::Director* director = eng::Director::getInstance();
    if (!titleShown.empty() && director->viewTitle() == titleShown)
        director->setViewTitle(director->viewName());
}

// A picture counts as moving while it has a running action; pictures not created yet are passed
// over.
bool VarnelGameScene::isAnyCardMoving() const
{
    for (int s = 0; s < board::kSuits; ++s)
        for (int n = 0; n < board::kNumbers; ++n)
            if (cardSprite[s][n] && cardSprite[s][n]->getNumberOfRunningActions() > 0)
                return true;
    return false;
}

// Checks the whole grid before changing anything, so a refused board leaves the current game as it
// was. Then it stops pending work, sends every picture to the deck and lays out those the grid
// holds.
bool VarnelGameScene::loadBoardForTests(const board::Grid& grid)
{
    // A board may leave cards out (they wait at the deck), but never holds one twice.
    int seen[board::kSuits][board::kNumbers] = {};
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r) {
            const board::CardAt card = board::cardAt(grid, c, r);
            if (!card.hasCard())
                continue;
            // The range test must come before the suit and number are used as indexes into seen.
            if (!board::isCardInRange(card.suit, card.number)) {
                eng::logWarn("game", "test board holds no card %d,%d", card.suit, card.number);
                return false;
            }
            // A home cell's card also accounts for the lower ones of its suit: number 4 there
            // marks 0 to 4, so a 2 of that suit in a column is then a duplicate.
            const int first = board::isHomeCell(c, r) ? 0 : card.number;
            for (int n = first; n <= card.number; ++n)
                if (++seen[card.suit][n] > 1) {
                    eng::logWarn("game", "test board holds card %d,%d twice", card.suit, n);
                    return false;
                }
        }
    // A deal, home check, search or automatic finish still under way would otherwise go on to act
    // on the new board.
    stopActionByTag(kDealChainTag);
    stopActionByTag(kHomeCheckTag);
    forgetSolver();
    solverMemo.clear();
    autoFinishing = false;
    unschedule(kAutoFinishKey);
    stopActionByTag(kAutoFinishTag);
    undoStack.clear();
    hintList.clear();
    undoNumber = moveNumber = hintNumber = 0;
    itemMode = kItemModeNone;
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            boardGrid[c][r] = grid[c][r];
    for (int s = 0; s < board::kSuits; ++s)
        for (int n = 0; n < board::kNumbers; ++n) {
            eng::Sprite* p = cardSprite[s][n];
            if (!p)
                continue;
            // Running actions go first, or they would keep moving the picture away from the place
            // set below.
            p->stopAllActions();
            p->setUserData(board::kUndealtCode);
            p->setVisible(false);
            // Zero width and full height: the picture is shut until the layout below, or a deal,
            // opens it.
            p->setScale(0, 1);
            p->setPosition(g_deckPoint);
        }
    // A home cell stands for its whole pile; lower cards lie under the top.
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r) {
            const board::CardAt card = board::cardAt(boardGrid, c, r);
            if (!card.hasCard())
                continue;
            const int first = board::isHomeCell(c, r) ? 0 : card.number;
            for (int n = first; n <= card.number; ++n) {
                eng::Sprite* p = cardSprite[card.suit][n];
                p->setUserData(board::slotCode(c, r));
                p->setVisible(true);
                p->setScale(1, 1);
                p->setPosition(cardPosition[c][r]);
                // Higher rows are drawn over lower ones: row 3 gets 30, row 4 gets 40.
                p->setLocalZOrder(r * 10);
            }
        }
    // Touches are accepted only now that every picture lies at its slot.
    isTouchAccepted = true;
    isPlayable = true;
    undoCount(0);
    moveCount(0);
    // Shows the cards still to go home: with 5 of the 52 on home cells, 47.
    cardCount(board::kCards - cardsOnHomeCells());
    menuItmeAllEnable();
    return true;
}
