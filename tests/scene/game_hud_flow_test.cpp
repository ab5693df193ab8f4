// The HUD's clocks at their limits, the item book-keeping, hiding and showing the buttons,
// and the buttons during a chain of automatic home moves.
#include "engine/nodes/Label.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"
#include "game_support.h"

using namespace gtest_game;

namespace {

// The HUD alone, with its clock reachable, for the clock limits.
class ClockHud : public GameUI {
public:
    // Sets nStageKind before init() runs, then picks the layout: -1 gives the classic HUD, every
    // other value the stage HUD. A failed init() gives null, which the tests check before use.
    static eng::RefPtr<ClockHud> make(int stage)
    {
        auto hud = eng::RefPtr<ClockHud>::adopt(new ClockHud());
        hud->nStageKind = stage;
        if (!hud->init())
            return nullptr;
        if (stage == -1)
            hud->setClassicModeUI();
        else
            hud->setStageModeUI();
        return hud;
    }
    // Writes the field alone; the clock labels keep their old text until the next timerSchedule().
    void setTime(int t) { nGameTime = t; }
};

// Reads the classic clock's three separate labels as one text such as "01:00:00"; the stage clock
// has a single label, read through stageClockLabel().
std::string clockText(const GameUI* g)
{
    return g->hourAtlas()->getString() + ":" + g->minuteAtlas()->getString() + ":" + g->secondAtlas()->getString();
}

// The tint expected on a button whose item has run out.
const eng::Color3B kGrey(166, 166, 166);

} // namespace

TEST_F(GameSceneTest, TheClassicClockStopsAt99Hours59Minutes59Seconds)
{
    auto hud = ClockHud::make(-1);
    ASSERT_NE(hud, nullptr);
    // The limit is 99 * 3600 + 59 * 60 + 59 = 359999. Starting two below it, the first two ticks
    // still count and the third must change neither the time nor the labels.
    hud->setTime(359997);
    hud->timerSchedule(0);
    EXPECT_EQ(hud->getGameTime(), 359998);
    EXPECT_EQ(clockText(hud.get()), "99:59:58");
    hud->timerSchedule(0);
    EXPECT_EQ(hud->getGameTime(), 359999);
    EXPECT_EQ(clockText(hud.get()), "99:59:59");
    hud->timerSchedule(0);
    EXPECT_EQ(hud->getGameTime(), 359999);
    EXPECT_EQ(clockText(hud.get()), "99:59:59");
    // Hours wrap at 100 in the label: 3599 s is 00:59:59 and 3600 s 01:00:00.
    hud->setTime(3598);
    // A tick adds its second before it writes the labels, so 3598 shows as 3599, the last second
    // without an hour.
    hud->timerSchedule(0);
    EXPECT_EQ(clockText(hud.get()), "00:59:59");
    hud->timerSchedule(0);
    EXPECT_EQ(clockText(hud.get()), "01:00:00");
}

TEST_F(GameSceneTest, TheStageClockStopsAt99Minutes59Seconds)
{
    auto hud = ClockHud::make(1);
    ASSERT_NE(hud, nullptr);
    // setStageModeUI() has already run a tick here, so the clock stands at 0 and its label is
    // filled before the test ticks it.
    EXPECT_EQ(hud->getGameTime(), 0) << "the stage layout runs one tick";
    EXPECT_EQ(hud->stageClockLabel()->getString(), "00:00");
    // One below the stage limit of 99 * 60 + 59 = 5999: the first tick reaches it, the second must
    // leave it there.
    hud->setTime(5998);
    hud->timerSchedule(0);
    EXPECT_EQ(hud->stageClockLabel()->getString(), "99:59");
    hud->timerSchedule(0);
    EXPECT_EQ(hud->getGameTime(), 5999);
    EXPECT_EQ(hud->stageClockLabel()->getString(), "99:59");
    hud->resetTimer();
    EXPECT_EQ(hud->getGameTime(), 0);
    EXPECT_EQ(hud->stageClockLabel()->getString(), "00:00");
    EXPECT_FALSE(hud->isTimerRunning()) << "resetTimer does not start the clock";
}

TEST_F(GameSceneTest, ASavedClockOf359998IsResumedAndTicksOnceMore)
{
    openClassic();
    finishDeal();
    // The dealt board is saved again unchanged, so the save can be resumed and differs from the
    // running game only in its clock.
    board::Grid grid;
    copyGrid(game()->grid(), grid);
    hGameControl::shareInstance()->gameDataSave(grid, nullptr, 359998, 0);
    restartApp();
    VarnelGameScene* g = openClassic();
    finishDeal();
    EXPECT_EQ(g->getGameTime(), 359998);
    // One second brings the resumed clock from 359998 to its limit; the two seconds after that
    // must add nothing.
    wait(1.0);
    EXPECT_EQ(clockText(g), "99:59:59");
    wait(2.0);
    EXPECT_EQ(g->getGameTime(), 359999);
}

TEST_F(GameSceneTest, LineUpItemUsesCountDownToZeroAndGreyTheButton)
{
    VarnelGameScene* g = openStage(1);
    finishDeal();
    ASSERT_NE(g->lineUpButton(), nullptr);
    clearRecords();
    const char* expected[] = {"2/3", "1/3", "0/3"};
    // Each pass checks only the stored count, taken from the text's first digit ("2/3" gives 2).
    // The label itself is read once, after the last use.
    for (const char* text : expected) {
        g->itemuseLindUp();
        EXPECT_EQ(hGameControl::shareInstance()->itemLineUpCount, text[0] - '0');
    }
    auto labels = findAll<eng::Label>(g);
    bool found = false;
    // The label is recognised by its place, (200, 18), together with its text, so another label
    // that happens to read 0/3 does not count.
    for (eng::Label* l : labels)
        found = found || (l->getPosition() == eng::Vec2(240 - 40, 18) && l->getString() == "0/3");
    EXPECT_TRUE(found) << "the line-up count label reads 0/3";
    EXPECT_FALSE(g->lineUpButton()->isEnabled());
    EXPECT_EQ(g->lineUpButton()->getColor(), kGrey);
    // Enabling all buttons must pass over the one whose count is 0, while the move button, with
    // uses left, comes back enabled and white.
    g->menuItmeAllEnable();
    EXPECT_FALSE(g->lineUpButton()->isEnabled()) << "stays disabled while the count is 0";
    EXPECT_TRUE(g->moveButton()->isEnabled());
    EXPECT_EQ(g->moveButton()->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(count("sound/04.ogg"), 3);
    EXPECT_EQ(hGameControl::shareInstance()->totalItemUseLineUp, 3);
}

TEST_F(GameSceneTest, OneMoveItemUseCountsTwiceInItsTotalAndStoresTheNewCount)
{
    VarnelGameScene* g = openStage(1);
    finishDeal();
    clearRecords();
    g->itemuseMove();
    auto* control = hGameControl::shareInstance();
    EXPECT_EQ(control->itemMoveCount, 2);
    EXPECT_EQ(control->totalItemUseMove, 2);
    eng::ValueMap etc;
    // Reads the file back instead of asking the singleton again, so a use that changed only the
    // count in memory would fail here.
    ASSERT_TRUE(eng::plist::readFile(writablePath() + "etcGameData.plist", &etc));
    EXPECT_EQ(etc["SaveKind_ItemMoveCount"].asString(), "2");
    EXPECT_EQ(etc["SaveKind_TotalItemUse_Move"].asString(), "2");
    EXPECT_EQ(count("sound/05.ogg"), 1);
}

TEST_F(GameSceneTest, HidingTwiceDoesNothingTheSecondTimeAndDisplayFadesBackIn)
{
    VarnelGameScene* g = openStage(1);
    finishDeal();
    // Gives the buttons time to be fully opaque, which the next line requires, so that the later 0
    // is known to come from the hiding.
    wait(0.3);
    ASSERT_EQ(g->hintButton()->getOpacity(), 255);
    g->menuItmeAllHide();
    // Checked before any wait: hiding disables the buttons at once, and only the opacity takes
    // time.
    EXPECT_FALSE(g->undoButton()->isEnabled());
    EXPECT_FALSE(g->lineUpButton()->isEnabled());
    wait(0.25);
    for (eng::MenuItem* b : {g->hintButton(), g->undoButton(), g->pauseButton(), g->lineUpButton(), g->moveButton()})
        EXPECT_EQ(b->getOpacity(), 0);
    g->menuItmeAllHide();
    EXPECT_EQ(g->hintButton()->getNumberOfRunningActions(), 0u) << "already hidden: no new fade";
    g->menuItmeAllDispaly();
    // Showing works the same way round: the buttons answer again at once, before the fade has
    // brought them back to 255.
    EXPECT_TRUE(g->undoButton()->isEnabled());
    EXPECT_TRUE(g->lineUpButton()->isEnabled());
    wait(0.25);
    for (eng::MenuItem* b : {g->hintButton(), g->undoButton(), g->pauseButton(), g->lineUpButton(), g->moveButton()})
        EXPECT_EQ(b->getOpacity(), 255);
}

TEST_F(GameSceneTest, HidingButtonsAlreadyTransparentStillDisablesThem)
{
    VarnelGameScene* g = openStage(1);
    const std::vector<eng::MenuItem*> buttons = {g->hintButton(), g->undoButton(), g->pauseButton(), g->lineUpButton(),
                                                 g->moveButton()};
    for (eng::MenuItem* b : buttons)
        EXPECT_FALSE(b->isEnabled()) << "disabled while the first deal runs";
    finishDeal();
    g->menuItmeAllHide();
    wait(0.25);
    ASSERT_EQ(g->hintButton()->getOpacity(), 0);
    // Enabling does not touch the opacity, so the buttons are now enabled but still transparent.
    // The second hide has nothing to fade and must disable them all the same.
    g->menuItmeAllEnable();
    g->menuItmeAllHide();
    for (eng::MenuItem* b : buttons)
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(GameSceneTest, TheButtonsStayDisabledThroughTheWholeAutomaticChain)
{
    // Numbers count from 0, so {0, 0} is an ace and {1, 3} a four. With the twos of the other
    // suits home, suit 0 can follow up to its three; the four stays, as its own suit's three is
    // not home, and the chain ends after three cards.
    BoardLayout b;
    b.columns[0] = {{2, 12}, {0, 2}, {0, 1}, {0, 0}, {1, 3}}; // three, two, ace under a four
    b.columns[1] = {{3, 4}};                                  // takes the four
    b.home[1] = 1;
    b.home[2] = 1;
    b.home[3] = 1;
    VarnelGameScene* g = openBoard(b);
    // Lifts the four off the ace and lays it on the five of column 1, which frees the ace and
    // starts the chain.
    dragCardOnto(0, 5, 1, 1);
    // Three automatic moves, 0.21 s apart; the buttons come back only after the last check.
    for (int step = 0; step < 3; ++step) {
        wait(0.21);
        EXPECT_FALSE(g->undoButton()->isEnabled()) << step;
        EXPECT_FALSE(g->hintButton()->isEnabled()) << step;
        EXPECT_FALSE(g->pauseButton()->isEnabled()) << step;
    }
    // Column 4 of row 0 is suit 0's home cell; after 3 * 0.21 s its top card is the three.
    EXPECT_TRUE(holds(4, 0, 0, 2));
    settle();
    EXPECT_TRUE(g->undoButton()->isEnabled());
    EXPECT_TRUE(g->pauseButton()->isEnabled());
    // The drag and the three automatic moves each leave a record and each count as a move: 1 + 3 =
    // 4.
    EXPECT_EQ(g->undoRecords().size(), 4u);
    EXPECT_EQ(g->moveLabel()->getString(), "4");
}

TEST_F(GameSceneTest, UndoIsIgnoredWhileATouchIsHeld)
{
    BoardLayout b;
    b.columns[0] = {{2, 12}, {1, 4}};
    b.columns[1] = {{2, 11}, {3, 6}};
    VarnelGameScene* g = openBoard(b);
    // Provides the one undo record that the refused undo must leave in place.
    tapCard(0, 2);
    settle();
    ASSERT_EQ(g->undoRecords().size(), 1u);
    ASSERT_FALSE(at(0, 2).hasCard());
    // A card of the other column is pressed and not released, so the undo call arrives in the
    // middle of a touch.
    const eng::Vec2 p = grabPoint(1, 2);
    down(p.x, p.y);
    ASSERT_TRUE(g->getIsTouching());
    g->UndoButtonCallback();
    EXPECT_EQ(g->undoRecords().size(), 1u);
    EXPECT_EQ(g->getUndoNumber(), 0);
    EXPECT_FALSE(at(0, 2).hasCard()) << "the four stays where the tap put it";
    // Ends the touch, so the test does not finish with a finger still down.
    up(p.x, p.y);
}

TEST_F(GameSceneTest, TheEndOfAResumedDealStartsNoAutomaticMove)
{
    openClassic();
    finishDeal();
    // A saved board whose column 0 ends with the ace of suit 0.
    BoardLayout b;
    // The ace lies free at row 2, so an automatic move would have a card to take at once.
    b.columns[0] = {{2, 12}, {0, 0}};
    b.columns[1] = {{2, 11}};
    board::Grid grid;
    toGrid(b, grid);
    // Fill the rest so that the saved board holds every card once.
    std::vector<Card> rest;
    // Leaves out the three cards placed above, suit 2's two highest and the ace of suit 0, which
    // makes 52 - 3 = 49 cards.
    for (int s = 0; s < 4; ++s)
        for (int n = 0; n < 13; ++n)
            if (!(s == 2 && n >= 11) && !(s == 0 && n == 0))
                rest.push_back({s, n});
    // Deals the 49 cards in rows across columns 2 to 7, starting at row 1: card 0 goes to column 2
    // row 1, card 6 to column 2 row 2, and card 48 to column 2 row 9.
    for (std::size_t i = 0; i < rest.size(); ++i)
        board::setSlot(grid, 2 + static_cast<int>(i % 6), 1 + static_cast<int>(i / 6), rest[i].suit, rest[i].number);
    ASSERT_EQ(board::checkBoard(grid), board::BoardFault::None);
    hGameControl::shareInstance()->gameDataSave(grid, nullptr, 10, 0);
    restartApp();
    VarnelGameScene* g = openClassic();
    finishDeal();
    // Automatic moves follow each other within a fraction of a second, so a full second would show
    // one if the deal's end had started it.
    wait(1.0);
    EXPECT_TRUE(holds(0, 2, 0, 0)) << "the ace waits for the player's first move";
    EXPECT_TRUE(g->undoRecords().empty());
}

TEST_F(GameSceneTest, AGameSceneThatGoesLeavesNoListenerBehind)
{
    openClassic();
    auto* dispatcher = eng::Director::getInstance()->getInputDispatcher();
    // Only a lower bound, since the number of menus may change; what matters is that the count
    // falls to 0 with the next scene.
    EXPECT_GE(dispatcher->listenerCount(), 2u); // its key and touch listeners, the HUD's menus
    open(eng::Scene::create());
    EXPECT_EQ(dispatcher->listenerCount(), 0u);
    // Sends a real key and a real touch as well, so a listener that outlived its scene would show
    // itself by its effect and not only in the count.
    keyBack(); // nothing left that could answer
    tap(240, 400);
    EXPECT_FALSE(endRequested());
}
