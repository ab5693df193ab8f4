// The end of a game and what follows it in the same scene: the win once the cards rest, retry,
// the back key in each state, the pause on a return from the background, and the desktop keys.
#include <functional>

#include "app/GameApp.h"
#include "app/ScreenTable.h"
#include "engine/core/Action.h"
#include "engine/services/Value.h"
#include "game_flow_support.h"
#include "support/TestNames.h"
#include "widgets/Screens.h"

using namespace gtest_game;

namespace {

// A screen of its own for the main menu and the stage select while the test runs, so that a
// change of screen shows where it led; the table is as before afterwards.
class ScreenMarker : public eng::Layer {
public:
    explicit ScreenMarker(Screen s) : screen(s) {}
    // The type name is what the tests compare to learn which screen was reached.
    const char* typeName() const override { return screen == Screen::MainMenu ? "MenuMarker" : "StageSelectMarker"; }
    Screen screen;
};

// The screen is a template argument, so each instance is a plain function that fits the factory
// table. The int it is called with is not used.
template <Screen S>
eng::RefPtr<eng::Scene> markerScene(int)
{
    auto root = eng::Scene::create();
    root->addChild(eng::RefPtr<ScreenMarker>::adopt(new ScreenMarker(S)));
    return root;
}

// Swaps the factories for the lifetime of the object. It has to be created before the change of
// screen that a test looks at, and kept until after it.
struct MarkedScreens {
    MarkedScreens()
    {
        screens::setFactory(Screen::MainMenu, markerScene<Screen::MainMenu>);
        screens::setFactory(Screen::StageSelect, markerScene<Screen::StageSelect>);
    }
    ~MarkedScreens()
    {
        // The stage select marker is taken out by hand first, then registerScreens() enters the
        // app's own screens again. Being in the destructor, this also happens when a test returns
        // early.
        screens::setFactory(Screen::StageSelect, nullptr);
        registerScreens();
    }
};

} // namespace

TEST_F(FlowTest, AClassicWinIsCountedAndShownOnlyOnceEveryCardRests)
{
    // Starts from a board that is not won, so that the clock is running and the game playable
    // before the won board is loaded.
    VarnelGameScene* g = openBoard(noAceBoard());
    wait(2.5);
    BoardLayout b;
    // 12 is the king, so each of the four home piles is complete and the columns are empty.
    for (int s = 0; s < 4; ++s)
        b.home[s] = 12;
    board::Grid won;
    toGrid(b, won);
    ASSERT_TRUE(g->loadBoardForTests(won));
    // A card still sliding when the check runs (the check after a move comes 0.5 s later).
    eng::Sprite* card = g->cardPicture(2, 12);
    // A move by nothing leaves the picture where it is but counts as a running action for 2 s.
    card->runAction(eng::MoveBy::create(2.0f, eng::Vec2(0, 0)));
    g->resultCheckCallback(0);
    auto* control = hGameControl::shareInstance();
    // Half a second before the action ends: the board is already won, yet nothing may be counted,
    // shown or stopped.
    wait(1.5);
    EXPECT_EQ(control->winCount, 0);
    EXPECT_EQ(resultLayer(), nullptr);
    EXPECT_TRUE(g->getIsPlayable());
    EXPECT_TRUE(g->isTimerRunning());

    ASSERT_TRUE(waitUntil([this] { return resultLayer() != nullptr; }, 2));
    // The overlay may come only after the last action is gone.
    EXPECT_EQ(card->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(control->winCount, 1);
    EXPECT_FALSE(control->hasSavedGame());
    EXPECT_FALSE(g->getIsPlayable());
    EXPECT_FALSE(g->isTimerRunning());
    EXPECT_EQ(resultLayer()->getLocalZOrder(), 500);
    EXPECT_EQ(g->getChildByTag(Tag_ResultLayer), resultLayer());
    // Long enough for a check that was still repeating to count the win again or add a second
    // overlay.
    wait(10);
    EXPECT_EQ(control->winCount, 1) << "counted once";
    EXPECT_EQ(findAll<ResultLayer>().size(), 1u);
}

// Retry after moves and undos, in a classic game and in a stage whose home cells start filled.
class RetryTest : public FlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(RetryTest, AfterMovesAndUndosGivesTheDealtBoardWithZeroedCountersAndClock)
{
    // -1 stands for the classic game, another value for the stage of that number.
    const int stage = GetParam();
    VarnelGameScene* g = stage == -1 ? openClassic() : openStage(stage);
    finishDeal();
    board::Grid dealt;
    // Copied before the first move, because grid() shows the board as it is now and not as it was
    // dealt.
    copyGrid(g->grid(), dealt);
    wait(3.0);
    for (int i = 0; i < 5; ++i) {
        // Asked again for each move, since the move before it and the automatic moves that
        // followed have changed the board.
        const std::vector<solver::Move> moves = solver::legalMoves(g->grid());
        ASSERT_FALSE(moves.empty()) << "move " << i;
        const solver::Move& m = moves.front();
        dragCardTo(m.fromColumn, m.fromRow, g->slotPosition(m.toColumn, m.toRow));
        settle();
    }
    g->UndoButtonCallback();
    // The first undo has to come to rest before the second is pressed, so that both are counted.
    settle();
    g->UndoButtonCallback();
    settle();
    ASSERT_EQ(g->getUndoNumber(), 2);
    ASSERT_GT(g->getMoveNumber(), 2);
    ASSERT_GT(g->getGameTime(), 0);

    g->PauseButtonCallback();
    ASSERT_NE(pauseLayer(), nullptr);
    tapNode(pauseButton("popup_button_retry"));
    EXPECT_EQ(pauseLayer(), nullptr);
    // Read before anything settles: the clock is back at 0 as soon as the retry is pressed, not
    // when the cards have arrived.
    EXPECT_EQ(g->getGameTime(), 0);
    EXPECT_TRUE(g->isTimerRunning());
    settle();
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r) {
            // The grid and the pictures are checked separately, as a right grid could still have a
            // picture lying elsewhere.
            const board::CardAt k = board::cardAt(g->grid(), c, r);
            ASSERT_EQ(k, board::cardAt(dealt, c, r)) << c << "," << r;
            if (k.hasCard()) {
                EXPECT_EQ(g->cardPicture(k.suit, k.number)->getPosition(), g->slotPosition(c, r));
            }
        }
    EXPECT_TRUE(g->undoRecords().empty());
    EXPECT_EQ(g->getUndoNumber(), 0);
    EXPECT_EQ(g->getMoveNumber(), 0);
    EXPECT_EQ(g->undoLabel()->getString(), "0");
    EXPECT_EQ(g->moveLabel()->getString(), "0");
    EXPECT_TRUE(g->undoButton()->isEnabled());
    wait(1.0);
    EXPECT_EQ(g->getGameTime(), 1) << "the clock runs from 0 again";

    if (stage == -1) {
        // A game left right after the retry resumes at its start, not with the old clock.
        eng::ValueMap saved;
        // The counters are stored as strings, so the comparison is with "0" and not with a number.
        ASSERT_TRUE(eng::plist::readFile(writablePath() + "SaveNowGame.plist", &saved));
        EXPECT_EQ(saved["undocount"].asString(), "0");
        EXPECT_EQ(saved["undonumber"].asString(), "0");
        EXPECT_EQ(saved["timecount"].asString(), "0");
    } else {
        EXPECT_FALSE(hGameControl::shareInstance()->hasSavedGame()) << "a stage game is never saved";
    }
}

INSTANTIATE_TEST_SUITE_P(Games, RetryTest, ::testing::Values(-1, 1), [](const auto& info) {
    return info.param == -1 ? std::string("Classic") : "Stage" + std::to_string(info.param);
});

TEST_F(FlowTest, RetryFromThePauseDisarmsAnArmedMoveItemAndRemovesItsOverlay)
{
    VarnelGameScene* g = openStage(1);
    finishDeal();
    // Arms the move item without a tap: the mode becomes 2 and the overlay and its markers appear.
    // Nothing is moved before the retry, so the item must not be spent.
    g->secondItemUseCallback(g->moveButton());
    ASSERT_EQ(g->getItemMode(), 2);
    ASSERT_FALSE(findByTag(Tag_MoveOverlay).empty());
    ASSERT_FALSE(findByTag(Tag_MoveMarker).empty());
    keyBack(); // the pause button is off while an item is armed; the back key pauses
    ASSERT_NE(pauseLayer(), nullptr);
    tapNode(pauseButton("popup_button_retry"));
    settle();
    EXPECT_EQ(g->getItemMode(), 0);
    EXPECT_TRUE(findByTag(Tag_MoveOverlay).empty());
    EXPECT_TRUE(findByTag(Tag_MoveMarker).empty());
    EXPECT_EQ(hGameControl::shareInstance()->itemMoveCount, 3) << "not used up";
    EXPECT_TRUE(g->moveButton()->isEnabled());
    EXPECT_TRUE(g->pauseButton()->isEnabled());
}

// The back key in each state of the scene.
class BackKeyTest;
// A state of the scene in two parts: setUp brings it about, then the test presses the back key,
// and check looks at the result. Both get the fixture as an argument, which is why BackKeyTest is
// declared ahead of it.
struct BackKeyCase {
    const char* name;
    std::function<void(BackKeyTest&)> setUp;
    std::function<void(BackKeyTest&)> check;
};
// Lets the test library print the case by its name instead of the bytes of the struct.
void PrintTo(const BackKeyCase& c, std::ostream* os) { *os << c.name; }

class BackKeyTest : public FlowTest, public ::testing::WithParamInterface<BackKeyCase> {
public:
    // What the table's functions use.
    using FlowTest::finishDeal;
    using FlowTest::keyBack;
    using FlowTest::messages;
    using FlowTest::open;
    using FlowTest::pauseButton;
    using FlowTest::pauseLayer;
    using FlowTest::screen;
    using FlowTest::tapNode;
    using FlowTest::wait;
    using FlowTest::winAfter;
    // Gives the functions of the table, which are not members, a public way to the scene.
    VarnelGameScene* scene() const { return game(); }
};

const BackKeyCase kBackKeyCases[] = {
    {"Playing", [](BackKeyTest&) {},
     [](BackKeyTest& b) {
         ASSERT_NE(b.pauseLayer(), nullptr);
         EXPECT_EQ(b.pauseLayer()->getLocalZOrder(), 501);
         EXPECT_EQ(b.pauseLayer()->getPauseMode(), PauseMode_Classic);
         EXPECT_FALSE(b.scene()->isTimerRunning());
         // The records are cleared just before the key, so this one message comes from the pause
         // it caused.
         EXPECT_EQ(b.messages(80, 0), 1);
     }},
    {"Paused", [](BackKeyTest& b) { b.scene()->PauseButtonCallback(); },
     [](BackKeyTest& b) {
         EXPECT_EQ(b.pauseLayer(), nullptr);
         EXPECT_TRUE(b.scene()->isTimerRunning());
         EXPECT_EQ(b.messages(81, 0), 2) << "the key's and the closing overlay's";
         b.keyBack();
         EXPECT_NE(b.pauseLayer(), nullptr) << "pressed again, it pauses again";
         EXPECT_FALSE(b.scene()->isTimerRunning());
     }},
    {"CardsMoving",
     [](BackKeyTest& b) { b.scene()->cardPicture(2, 12)->runAction(eng::MoveBy::create(1.0f, eng::Vec2(0, 0))); },
     [](BackKeyTest& b) {
         // The action lasts 1 s and the check comes a frame or so after the key, so the card is
         // still moving and the key has no effect.
         EXPECT_EQ(b.pauseLayer(), nullptr);
         EXPECT_TRUE(b.scene()->isTimerRunning());
     }},
    {"PauseLeavingForTheMenu",
     [](BackKeyTest& b) {
         b.scene()->PauseButtonCallback();
         b.tapNode(b.pauseButton("popup_button_menu"));
     },
     [](BackKeyTest& b) {
         ASSERT_NE(b.pauseLayer(), nullptr) << "the back key is off while the overlay leaves";
         EXPECT_TRUE(b.pauseLayer()->getIsBusy());
         // Leaving takes a moment after the tap. By now the change of screen is done, and it
         // happened once, to the menu, despite the back key in between.
         b.wait(0.5);
         EXPECT_STREQ(b.screen()->typeName(), "MenuMarker");
     }},
    {"ClassicResult", [](BackKeyTest& b) { b.winAfter(1.5); },
     [](BackKeyTest& b) { EXPECT_STREQ(b.screen()->typeName(), "MenuMarker"); }},
    {"StageResult",
     [](BackKeyTest& b) {
         b.open(VarnelGameScene::sceneWithStageMode(1));
         b.finishDeal();
         // The result of a stage is put up by hand, with the z order 500 and the tag that the
         // scene's own overlay has, so no stage has to be won here.
         b.scene()->addChild(ResultLayer::createWithStageMode(1, 30, 0, 10), 500, Tag_ResultLayer);
     },
     [](BackKeyTest& b) { EXPECT_STREQ(b.screen()->typeName(), "StageSelectMarker"); }},
};

TEST_P(BackKeyTest, PausesResumesOrLeavesByWhatIsShown)
{
    // Declared first, so that the markers are in place for the whole test and the app's screens
    // return when it ends.
    MarkedScreens marked;
    openBoard(noAceBoard());
    wait(1.5);
    GetParam().setUp(*this);
    // A failed ASSERT inside setUp leaves only that function, so the test has to stop itself
    // before it uses a scene that is not ready.
    if (HasFatalFailure())
        return;
    frames(1);
    // Forgets the sounds and messages of the setup; the counts in the checks start from here.
    clearRecords();
    keyBack();
    frames(1);
    GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(States, BackKeyTest, ::testing::ValuesIn(kBackKeyCases),
                         [](const auto& info) { return vtest::identifier(info.param.name); });

// A return from the background pauses a game in play (the deal included), and nothing else.
enum class Moment { Playing, Dealing, Paused, Result };
const char* nameOf(Moment m)
{
    switch (m) {
    case Moment::Playing:
        return "Playing";
    case Moment::Dealing:
        return "Dealing";
    case Moment::Paused:
        return "Paused";
    case Moment::Result:
        return "Result";
    }
    return "Unknown";
}
void PrintTo(Moment m, std::ostream* os) { *os << nameOf(m); }
class BackgroundTest : public FlowTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(BackgroundTest, AReturnPausesOnlyAGameInPlay)
{
    GameApp app; // its background handler sets the flag the scene reads
    const Moment moment = GetParam();
    if (moment == Moment::Result) {
        winAfter(1.5);
    } else if (moment == Moment::Dealing) {
        openClassic();
        wait(0.5);
        // Makes sure the deal has not ended yet, or the case would be the same as Playing.
        ASSERT_TRUE(game()->isAnyCardMoving());
    } else {
        openBoard(noAceBoard());
        wait(1.5);
        if (moment == Moment::Paused)
            game()->PauseButtonCallback();
    }
    VarnelGameScene* g = game();
    // During the deal this is -1, the value before the clock has started.
    const int time = g->getGameTime();
    background();
    wait(2.0); // nothing runs in the background
    foreground();
    frames(1);
    // The scene has taken note of the return and reset the flag, so the same return cannot pause
    // the game twice.
    EXPECT_FALSE(hGameControl::shareInstance()->wentToBackground);
    EXPECT_EQ(findAll<ResultLayer>().size(), moment == Moment::Result ? 1u : 0u);
    // One overlay for Paused too: a game that is already paused does not get a second one.
    ASSERT_EQ(findAll<PauseLayer>().size(), moment == Moment::Result ? 0u : 1u);
    EXPECT_FALSE(g->isTimerRunning());
    if (moment == Moment::Dealing) {
        // The deal runs to its end behind the pause overlay. Its end would normally start the
        // clock, which here has to wait until the player continues.
        finishDeal();
        EXPECT_FALSE(g->isTimerRunning()) << "the end of the deal leaves the clock to the overlay";
        EXPECT_EQ(g->getGameTime(), -1);
        tapNode(pauseButton("popup_button_continue"));
        EXPECT_TRUE(g->isTimerRunning());
        return;
    }
    wait(3.0);
    // Three seconds would show on a clock that counts seconds, so an equal value means it really
    // stands still.
    EXPECT_EQ(g->getGameTime(), time) << "the clock stays stopped";
}

INSTANTIATE_TEST_SUITE_P(Moments, BackgroundTest,
                         ::testing::Values(Moment::Playing, Moment::Dealing, Moment::Paused, Moment::Result),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

TEST_F(FlowTest, RetryOfADealPausedHalfWayDealsTheSameBoardAgain)
{
    // Its background handler sets the flag that makes the scene pause on the return.
    GameApp app;
    VarnelGameScene* g = openClassic();
    // About 16 of the 52 cards have been dealt at 0.05 s each, so the pause falls in the middle.
    wait(0.8);
    board::Grid dealt;
    // The grid already holds the complete deal while the pictures are still arriving, so it can be
    // compared with the finished board.
    copyGrid(g->grid(), dealt);
    background();
    foreground();
    frames(1);
    ASSERT_NE(pauseLayer(), nullptr);
    tapNode(pauseButton("popup_button_retry"));
    finishDeal();
    wait(0.5);
    int shown = 0;
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r) {
            const board::CardAt k = board::cardAt(g->grid(), c, r);
            ASSERT_EQ(k, board::cardAt(dealt, c, r));
            if (!k.hasCard())
                continue;
            const eng::Sprite* p = g->cardPicture(k.suit, k.number);
            // A picture stopped on its way by the retry must not stay hidden or squeezed, so its
            // scale is checked along with its place.
            EXPECT_TRUE(p->isVisible() && p->getScaleX() == 1) << k.suit << ":" << k.number;
            EXPECT_EQ(p->getPosition(), g->slotPosition(c, r));
            ++shown;
        }
    // The loop skips empty slots; reaching 52 shows that no card was lost.
    EXPECT_EQ(shown, board::kCards);
    EXPECT_TRUE(g->isTimerRunning());
    EXPECT_EQ(g->hintButton()->getOpacity(), 255);
}

// The desktop keys press the HUD's buttons: exactly what a tap does, nothing while the button
// is hidden or disabled or an overlay covers it.
struct ShortcutCase {
    eng::KeyCode key;
    Moment moment;
};
const char* nameOf(eng::KeyCode key)
{
    switch (key) {
    case eng::KeyCode::Undo:
        return "Undo";
    case eng::KeyCode::H:
        return "H";
    case eng::KeyCode::P:
        return "P";
    default:
        return "Other";
    }
}
std::string nameOf(const ShortcutCase& c) { return std::string(nameOf(c.key)) + "_While" + nameOf(c.moment); }
void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << nameOf(c); }
// Each of the 3 keys with each of the 4 moments, 12 cases in all.
std::vector<ShortcutCase> shortcutCases()
{
    std::vector<ShortcutCase> cases;
    for (eng::KeyCode key : {eng::KeyCode::Undo, eng::KeyCode::H, eng::KeyCode::P})
        for (Moment m : {Moment::Playing, Moment::Dealing, Moment::Paused, Moment::Result})
            cases.push_back({key, m});
    return cases;
}
class ShortcutKeyTest : public FlowTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutKeyTest, PressesItsButtonOnlyWhenATapCould)
{
    const ShortcutCase k = GetParam();
    BoardLayout b = noAceBoard();
    if (k.moment == Moment::Dealing) {
        openClassic();
        wait(0.5);
    } else if (k.moment == Moment::Result) {
        winAfter(1.5);
    } else {
        VarnelGameScene* g = openBoard(b);
        tapCard(3, 2); // the five goes to a reserve cell: something to undo
        settle();
        // Without a record the Undo key would have nothing to take back, and the Playing case
        // would prove nothing.
        ASSERT_EQ(g->undoRecords().size(), 1u);
        if (k.moment == Moment::Paused)
            g->PauseButtonCallback();
    }
    VarnelGameScene* g = game();
    // Taken after the setup, as the moments start from different numbers: Paused already has an
    // overlay, and a new deal has no records.
    const std::size_t records = g->undoRecords().size();
    const std::size_t pauses = findAll<PauseLayer>().size();
    clearRecords();
    key(k.key);
    settle();
    const bool pressable = k.moment == Moment::Playing;
    // The button sound shows whether the press was accepted, also for H, which changes neither the
    // records nor the overlays.
    EXPECT_EQ(count("sound/02.ogg"), pressable ? 1 : 0);
    const bool undone = pressable && k.key == eng::KeyCode::Undo;
    EXPECT_EQ(g->undoRecords().size(), undone ? records - 1 : records);
    EXPECT_EQ(g->getUndoNumber(), undone ? 1 : 0);
    const bool paused = pressable && k.key == eng::KeyCode::P;
    // P does not close an open pause either: in the Paused case the one overlay remains.
    EXPECT_EQ(findAll<PauseLayer>().size(), pauses + (paused ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Keys, ShortcutKeyTest, ::testing::ValuesIn(shortcutCases()),
                         [](const auto& info) { return nameOf(info.param); });

TEST_F(FlowTest, EnterPressesTheDefaultButtonOfThePauseAndOfTheClassicResult)
{
    VarnelGameScene* g = openBoard(noAceBoard());
    g->PauseButtonCallback();
    clearRecords();
    key(eng::KeyCode::Enter);
    EXPECT_EQ(pauseLayer(), nullptr) << "continue";
    EXPECT_TRUE(g->isTimerRunning());
    EXPECT_EQ(count("sound/02.ogg"), 1);

    winAfter(1.5);
    // winAfter() opened another board, so the scene is fetched again before the old pointer is
    // used.
    g = game();
    key(eng::KeyCode::Enter);
    ASSERT_NE(resultLayer(), nullptr);
    // Enter has been accepted but the overlay stays up for a moment, busy, before the new deal
    // begins.
    EXPECT_TRUE(resultLayer()->getIsBusy()) << "new game, after its delay";
    wait(0.5);
    EXPECT_EQ(resultLayer(), nullptr);
    // The game is playable again in the scene that showed the result, so the new deal needed no
    // change of screen.
    EXPECT_TRUE(g->getIsPlayable());
    finishDeal();
    EXPECT_EQ(board::checkBoard(g->grid()), board::BoardFault::None);
}
