// The pause overlay's buttons and the result overlay: its figures (also after a restart), its
// buttons and delays, the share button, and the stage layout's buttons.
#include <climits>

#include "engine/nodes/Label.h"
#include "engine/services/Value.h"
#include "game_flow_support.h"
#include "support/TestNames.h"
#include "widgets/PictureButton.h"

using namespace gtest_game;

namespace {

// Drives the pause and result overlays by tapping their buttons, then checks the labels, scene
// state, saved statistics and recorded host messages and sounds that follow. A test first puts a
// board in play or wins a game, usually clears the records so that earlier messages and sounds do
// not count, and then presses. Figures are checked on the overlay and in the plist, and
// restartApp() between the two proves that they were really stored. That restart also drops the
// running scene, so scene pointers taken before it must not be used afterwards. The closing
// parameterised tests check the win rate and clock arithmetic without any scene.
class OverlayTest : public FlowTest {
protected:
    // The value the result shows beside a caption (the label after it), or "" when there is none.
    std::string valueOf(const std::string& caption) const
    {
        // Relies on the order in which findAll lists the labels: a value has to follow its caption
        // directly. A layout change that puts another label between them breaks the tests, not the
        // overlay.
        const std::vector<eng::Label*> labels = findAll<eng::Label>(resultLayer());
        // Written as i + 1 < size() because size() - 1 would wrap round for an unsigned zero when
        // there are no labels. It also stops a caption in last place from reading past the end.
        for (std::size_t i = 0; i + 1 < labels.size(); ++i)
            if (labels[i]->getString() == caption)
                return labels[i + 1]->getString();
        return "";
    }
    // The result's three digit pairs of the game time, left to right.
    std::string shownTime() const
    {
        std::string out;
        // A colon goes before each pair except the first, when out is still empty: "01", "02",
        // "05" become "01:02:05".
        for (eng::LabelAtlas* a : findAll<eng::LabelAtlas>(resultLayer()))
            out += (out.empty() ? "" : ":") + a->getString();
        return out;
    }
    // Call this before opening a board: the restart makes the progress singletons read the new
    // file, and it takes away the scene that was open.
    void writeStatistics(const eng::ValueMap& values)
    {
        // A failed ASSERT leaves just this helper, not the calling test, so the restart is skipped
        // and the test goes on with the old figures.
        ASSERT_TRUE(eng::plist::writeFile(writablePath() + "etcGameData.plist", values));
        restartApp();
    }
    eng::ValueMap statistics() const
    {
        eng::ValueMap dict;
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. If reading fails, the test is marked failed and continues with whatever
        // dict holds.
        EXPECT_TRUE(eng::plist::readFile(writablePath() + "etcGameData.plist", &dict));
        return dict;
    }
    int analytics(const std::string& label) const
    {
        int n = 0;
        // The label is matched against the argument at index 2, and the comparison adds 1 or 0 to
        // the count.
        for (const vtest::HostCall& c : hostCallsTo("doAnalytics_Event"))
            n += c.stringArg(2) == label;
        return n;
    }
};

// Pads each part to two digits, so 1, 2, 5 gives "01:02:05", the form shownTime() returns. Parts
// are not carried over: 75 seconds would stay 75.
std::string time(int h, int m, int s)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
    return text;
}

} // namespace

// --- Pause overlay ----------------------------------------------------------------------

class PauseModeTest : public OverlayTest, public ::testing::WithParamInterface<int> {
protected:
    // Parameter -1 gives a classic game on a fixed board without aces, so nothing goes home by
    // itself. Another value is a stage number, played with its own deal, which has to finish
    // before the test acts.
    VarnelGameScene* openGame()
    {
        if (GetParam() == -1)
            return openBoard(noAceBoard());
        VarnelGameScene* g = openStage(GetParam());
        finishDeal();
        return g;
    }
};

TEST_P(PauseModeTest, ShowsItsFiveButtonsTopToBottomForTheMode)
{
    VarnelGameScene* g = openGame();
    clearRecords();
    g->PauseButtonCallback();
    ASSERT_NE(pauseLayer(), nullptr);
    EXPECT_EQ(messages(80, 0), 1);
    const bool stage = GetParam() != -1;
    const std::vector<std::string> order = {"popup_button_soundon",
                                            stage ? "mainmenu_button_stageselect" : "popup_button_menu",
                                            "popup_button_retry", "popup_button_newgame", "popup_button_continue"};
    // Starts above any screen position so that the first button passes. Y grows upward, so each
    // later button needs a smaller middle than the one before.
    float lastY = 1e9f;
    for (const std::string& base : order) {
        eng::Node* b = pauseButton(base);
        ASSERT_NE(b, nullptr) << base;
        const eng::Rect box = sceneBox(b);
        EXPECT_LT(box.midY(), lastY) << base << " lies below the one before";
        EXPECT_GT(box.minY(), 0) << base;
        lastY = box.midY();
    }
    // The second button differs by mode, and the other mode's button must be absent, not just
    // placed elsewhere.
    EXPECT_EQ(pauseButton(stage ? "popup_button_menu" : "mainmenu_button_stageselect"), nullptr);
    // The darkening takes a touch on the board: nothing is picked up.
    const eng::Vec2 card = g->slotPosition(0, 1) + eng::Vec2(0, 30);
    tap(card.x, card.y);
    EXPECT_EQ(count("sound/07.ogg"), 0);
    EXPECT_FALSE(g->getIsTouching());
}

TEST_P(PauseModeTest, NewGameCountsOneLossAndDealsAfresh)
{
    VarnelGameScene* g = openGame();
    board::Grid before;
    // The new deal overwrites the scene's grid, so the old cards have to be copied before the
    // button is pressed.
    copyGrid(g->grid(), before);
    g->PauseButtonCallback();
    clearRecords();
    tapNode(pauseButton("popup_button_newgame"));
    EXPECT_EQ(pauseLayer(), nullptr);
    EXPECT_EQ(messages(81, 0), 2) << "the button's and the closing overlay's";
    auto* control = hGameControl::shareInstance();
    EXPECT_EQ(control->loseCount, 1);
    // The loss must be in the file as soon as the button has acted, while the new deal is still
    // running; quitting at that point would not lose it.
    EXPECT_EQ(statistics()["SaveKind_LoseCount"].asString(), "1");
    EXPECT_FALSE(g->isTimerRunning()) << "stopped until the deal is on the board";
    finishDeal();
    EXPECT_TRUE(g->isTimerRunning());
    EXPECT_EQ(board::checkBoard(g->grid()), board::BoardFault::None);
    // One differing slot is enough to turn this false for good.
    bool same = true;
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            same = same && board::cardAt(g->grid(), c, r) == board::cardAt(before, c, r);
    EXPECT_FALSE(same) << "a new deal";
    EXPECT_EQ(g->get_nStageKind(), GetParam());
    EXPECT_EQ(g->undoLabel()->getString(), "0");
    // The scene behind g is gone from here on; just the stored loss is looked at.
    restartApp();
    EXPECT_EQ(hGameControl::shareInstance()->loseCount, 1);
}

// Test names may hold only letters, digits and underscores, so -1 is spelled "Classic"; 1 becomes
// "Stage1".
INSTANTIATE_TEST_SUITE_P(Modes, PauseModeTest, ::testing::Values(-1, 1), [](const auto& info) {
    return info.param == -1 ? std::string("Classic") : "Stage" + std::to_string(info.param);
});

TEST_F(OverlayTest, TheSoundButtonStoresOffThenOnAndLosesItsGreyPressedImage)
{
    VarnelGameScene* g = openBoard(noAceBoard());
    g->PauseButtonCallback();
    eng::MenuItem* sound = pauseLayer()->soundButton();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getUserData(), PauseLayer::Button_SoundOn);
    // The pressed image is fetched anew for each check, because a press changes the button's
    // pictures. It is grey at first and plain white after the first press.
    EXPECT_EQ(sound->getSelectedImage()->getColor(), widgets::kPressedGrey);
    tapNode(sound);
    EXPECT_FALSE(hSound::sharedInstand()->soundOn);
    EXPECT_EQ(statistics()["SaveKind_Sound"].asString(), "0");
    EXPECT_EQ(sound->getUserData(), PauseLayer::Button_SoundOff);
    // The same menu item changes its picture and user data; no second button takes its place, so
    // the pointer stays good for the next tap.
    EXPECT_EQ(pauseButton("popup_button_soundoff"), sound);
    EXPECT_EQ(sound->getSelectedImage()->getColor(), eng::Color3B::WHITE);
    tapNode(sound);
    EXPECT_TRUE(hSound::sharedInstand()->soundOn);
    EXPECT_EQ(statistics()["SaveKind_Sound"].asString(), "1");
    EXPECT_EQ(pauseButton("popup_button_soundon"), sound);
    EXPECT_NE(pauseLayer(), nullptr) << "the overlay stays";
}

TEST_F(OverlayTest, MenuThenContinueWithinHalfASecondOnlyClicksAndTheSceneChanges)
{
    VarnelGameScene* g = openBoard(noAceBoard());
    g->PauseButtonCallback();
    clearRecords();
    tapNode(pauseButton("popup_button_menu"));
    EXPECT_EQ(messages(104, 0), 1);
    // The menu press has already started its half-second delay. Continue still clicks, but must
    // neither close the overlay nor restart the clock while the scene is about to change.
    tapNode(pauseButton("popup_button_continue"));
    EXPECT_EQ(count("sound/02.ogg"), 2);
    EXPECT_NE(pauseLayer(), nullptr);
    EXPECT_FALSE(g->isTimerRunning());
    wait(0.5);
    frames(1);
    ASSERT_NE(screen(), nullptr);
    EXPECT_STREQ(screen()->typeName(), "MainMenuScene");
    EXPECT_GE(messages(81, 0), 2);
}

TEST_F(OverlayTest, ContinueResumesTheClockWhoseNextTickComesASecondLater)
{
    VarnelGameScene* g = openBoard(noAceBoard());
    // Stops the clock part way through a second. Were that part kept over the pause, the next tick
    // would come about half a second after Continue and the check at 0.9 s would fail.
    wait(2.5);
    g->PauseButtonCallback();
    // This local hides the time() helper for the rest of the test.
    const int time = g->getGameTime();
    wait(3.0);
    EXPECT_EQ(g->getGameTime(), time);
    tapNode(pauseButton("popup_button_continue"));
    EXPECT_EQ(pauseLayer(), nullptr);
    wait(0.9);
    EXPECT_EQ(g->getGameTime(), time);
    wait(0.2);
    EXPECT_EQ(g->getGameTime(), time + 1);
}

// --- Classic result --------------------------------------------------------------------

TEST_F(OverlayTest, TheClassicResultShowsTheFiguresThatARestartReadsBack)
{
    // One more win makes 2 wins and 2 losses, hence the 50%. The stored best of 3725 s is far
    // slower than the game about to be played, so that game must replace it.
    writeStatistics({{"SaveKind_WinCount", "1"}, {"SaveKind_LoseCount", "2"}, {"SaveKind_BestTime", "3725"}});
    clearRecords();
    winAfter(4.5);
    VarnelGameScene* g = game();
    const int t = g->getGameTime();
    ASSERT_GE(t, 3);
    // The game lasts only a few seconds, so t fits in the seconds place without being split into
    // minutes.
    const std::string played = time(0, 0, t);
    EXPECT_EQ(shownTime(), played);
    EXPECT_EQ(valueOf("Best Time"), played) << "the new best time";
    EXPECT_EQ(valueOf("Win"), "2");
    EXPECT_EQ(valueOf("Lose"), "2");
    EXPECT_EQ(valueOf("Wining rate"), "50%");
    EXPECT_EQ(analytics("RESULT_VIEW"), 2) << "construction and set-up";
    EXPECT_EQ(count("sound/08.ogg"), 1);

    // After a restart the file holds the same figures, and a result shows them again.
    restartApp();
    // A copy that is not const, because looking up a value with [] needs a map that can be
    // changed.
    eng::ValueMap stored = statistics();
    EXPECT_EQ(stored["SaveKind_WinCount"].asString(), "2");
    EXPECT_EQ(stored["SaveKind_LoseCount"].asString(), "2");
    EXPECT_EQ(stored["SaveKind_BestTime"].asString(), std::to_string(t));
    open(eng::Scene::create());
    // Built by hand for a slower game: 3725 s is 1 h, 2 min and 5 s. The best time has to stay at
    // t, and the rate at 50% shows that opening the result adds no win; 3 wins of 5 would give
    // 60%.
    runningScene()->addChild(ResultLayer::createWithClassicMode(3725));
    frames(1);
    EXPECT_EQ(shownTime(), "01:02:05");
    EXPECT_EQ(valueOf("Best Time"), played);
    EXPECT_EQ(valueOf("Wining rate"), "50%");
}

// A game won before the clock's first tick has no measured time: it never becomes the best
// time, and a stored best time that no game can have taken is none.
struct NoTimeCase {
    const char* name;
    const char* stored; // nullptr: no best time in the file
    const char* shown;
    // Expected text in the file after the win; "none" means that the key is absent, which differs
    // from a stored "0".
    const char* storedAfter;
};
// GoogleTest finds this by argument type and prints the case's name in failure messages instead of
// the struct's raw bytes.
void PrintTo(const NoTimeCase& c, std::ostream* os) { *os << c.name; }
class NoTimeTest : public OverlayTest, public ::testing::WithParamInterface<NoTimeCase> {};

TEST_P(NoTimeTest, AWinBeforeTheFirstTickLeavesTheBestTimeAlone)
{
    const NoTimeCase& k = GetParam();
    // The win count is written in every case, so the file exists even when there is no best time
    // to store.
    eng::ValueMap file = {{"SaveKind_WinCount", "3"}};
    if (k.stored)
        file["SaveKind_BestTime"] = k.stored;
    writeStatistics(file);
    winAfter(0);
    // Guards the premise: had the clock ticked once, the game would have a measured time and the
    // checks below would mean nothing.
    ASSERT_LT(game()->getGameTime(), 1);
    EXPECT_EQ(shownTime(), "00:00:00");
    EXPECT_EQ(valueOf("Best Time"), k.shown);
    eng::ValueMap stored = statistics();
    // The win itself still counts, 3 to 4; just the best time is left alone.
    EXPECT_EQ(stored["SaveKind_WinCount"].asString(), "4");
    // The key is looked for first, because [] on an absent key would yield an empty value and hide
    // the difference from "none".
    EXPECT_EQ(stored.count("SaveKind_BestTime") ? stored["SaveKind_BestTime"].asString() : "none", k.storedAfter);
}

// A stored 0 shows as dashes but stays in the file as it was. 250 s is 4 min 10 s, and the
// unmeasured win, although shown as 00:00:00, does not beat it.
INSTANTIATE_TEST_SUITE_P(Stored, NoTimeTest,
                         ::testing::Values(NoTimeCase{"NoBestTime", nullptr, "--:--:--", "none"},
                                           NoTimeCase{"ZeroStored", "0", "--:--:--", "0"},
                                           NoTimeCase{"RealBestTime", "250", "00:04:10", "250"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlayTest, NewGameThenMenuWithinHalfASecondDealsAfreshInTheSameScene)
{
    winAfter(1.5);
    VarnelGameScene* g = game();
    clearRecords();
    tapNode(resultButton("language/popup_button_newgame_0.png"));
    // Comes inside the half second that New Game waits. It clicks, but the first choice stands and
    // the scene is not left.
    tapNode(resultButton("language/popup_button_menu_0.png"));
    EXPECT_EQ(count("sound/02.ogg"), 2);
    EXPECT_EQ(messages(104, 0), 1);
    wait(0.4);
    ASSERT_NE(resultLayer(), nullptr) << "the new deal waits half a second";
    EXPECT_FALSE(g->getIsPlayable());
    // Together with the 0.4 s above and the frames of the taps, this passes the half second.
    wait(0.1);
    EXPECT_EQ(resultLayer(), nullptr);
    EXPECT_EQ(game(), g) << "the same scene";
    EXPECT_TRUE(g->getIsPlayable());
    EXPECT_FALSE(g->isTimerRunning());
    finishDeal();
    EXPECT_TRUE(g->isTimerRunning());
    EXPECT_EQ(board::checkBoard(g->grid()), board::BoardFault::None);
    // No card is home yet, so all 52 are still to go.
    EXPECT_EQ(g->cardLabel()->getString(), "52");
    EXPECT_EQ(messages(81, 0), 0) << "a new deal sends no host message";
    EXPECT_TRUE(hGameControl::shareInstance()->hasSavedGame()) << "the end of the deal saves it";
}

TEST_F(OverlayTest, MenuLeavesAfterHalfASecondAndShareReportsEachPress)
{
    winAfter(1.5);
    VarnelGameScene* g = game();
    clearRecords();
    eng::Node* share = resultButton("result/result_img_share.png");
    ASSERT_NE(share, nullptr);
    // The share button is already in the tree while fully transparent, so finding it does not mean
    // that a player can see it.
    EXPECT_EQ(resultLayer()->getShareMenu()->getOpacity(), 0);
    wait(0.9);
    EXPECT_EQ(resultLayer()->getShareMenu()->getOpacity(), 255) << "faded in from 0.5 s to 0.8 s";
    tapNode(share);
    // A second press straight after the first must be reported too: sharing, unlike leaving, does
    // not lock the button.
    tapNode(share);
    EXPECT_EQ(messages(84, 0), 2);
    EXPECT_EQ(analytics("RESULT_SHARED"), 2);
    EXPECT_NE(resultLayer(), nullptr);

    tapNode(resultButton("language/popup_button_menu_0.png"));
    wait(0.4);
    // Still the old scene at 0.4 s; the next wait carries the time past the half second, and g is
    // not used after that.
    EXPECT_EQ(game(), g);
    wait(0.2);
    ASSERT_NE(screen(), nullptr);
    EXPECT_STREQ(screen()->typeName(), "MainMenuScene");
    EXPECT_FALSE(hGameControl::shareInstance()->hasSavedGame()) << "the next classic game deals afresh";
}

// --- Stage layout's buttons -------------------------------------------------------------

TEST_F(OverlayTest, TheStageResultOffersNextOnlyBelowTheLastStageAndItsButtonsAct)
{
    const int last = hGameControl::shareInstance()->stageCount;
    // The test needs stage last - 1 to exist and stage 1 to have a successor, so a table with one
    // stage cannot serve.
    ASSERT_GT(last, 1);
    VarnelGameScene* g = openStage(1);
    finishDeal();
    // These layers are never added to a scene: the local pointer owns each one and releases it at
    // the end of the pass.
    for (int stage : {last, last - 1}) {
        auto layer = ResultLayer::createWithStageMode(stage, 30, 0, 10);
        ASSERT_NE(layer, nullptr);
        auto* item = dynamic_cast<eng::MenuItem*>(button(layer.get(), "result/result_button_next.png"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isEnabled(), stage != last) << stage;
        EXPECT_EQ(item->getColor(), stage == last ? widgets::kPressedGrey : eng::Color3B::WHITE);
    }
    // As the scene opens it after a win: play off, clock stopped.
    auto showResult = [&](int stage) {
        // Without this the later checks that play is on again would pass even if the button did
        // nothing.
        g->setIsPlayable(false);
        g->pauseTimer();
        g->addChild(ResultLayer::createWithStageMode(stage, 30, 0, 10), 500, Tag_ResultLayer);
        frames(1);
    };
    showResult(1);
    tapNode(resultButton("result/result_button_next.png"));
    // Checked with no wait after the tap: the stage layout acts at once, while New Game on the
    // classic result holds its layer for half a second.
    EXPECT_EQ(resultLayer(), nullptr);
    EXPECT_EQ(g->get_nStageKind(), 2);
    EXPECT_TRUE(g->getIsPlayable());
    finishDeal();
    EXPECT_EQ(g->stageClockLabel()->getString(), "00:00");
    EXPECT_TRUE(g->isTimerRunning());

    board::Grid dealt;
    // Taken once the deal is at rest, as the reference that Retry has to bring back slot for slot.
    copyGrid(g->grid(), dealt);
    showResult(2);
    tapNode(resultButton("language/popup_button_retry_0.png"));
    EXPECT_EQ(resultLayer(), nullptr);
    EXPECT_TRUE(g->getIsPlayable());
    settle();
    // ASSERT ends the test at the first differing slot instead of reporting every one that follows
    // from it.
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            ASSERT_EQ(board::cardAt(g->grid(), c, r), board::cardAt(dealt, c, r));
}

// --- The figures' arithmetic ----------------------------------------------------------

struct RateCase {
    int wins, losses, rate;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.wins << "/" << c.losses; }
class WinRateTest : public ::testing::TestWithParam<RateCase> {};

// One win and two losses are 33.3 percent and give 33; two and one are 66.6 and give 66, not 67.
TEST_P(WinRateTest, IsTruncatedTowardZeroAndNeverDividesByZero)
{
    EXPECT_EQ(ResultLayer::winRate(GetParam().wins, GetParam().losses), GetParam().rate);
}

// INT_MAX twice adds up to 4294967294, beyond a 32-bit int, so the sum needs a wider type to reach
// 50. Three cases total zero: 0/0 and -1/1 expect 0, but 3/-3 expects 100, so a zero total alone
// does not decide the result.
INSTANTIATE_TEST_SUITE_P(Counts, WinRateTest,
                         ::testing::Values(RateCase{0, 0, 0}, RateCase{0, 5, 0}, RateCase{1, 0, 100},
                                           RateCase{1, 2, 33}, RateCase{2, 1, 66}, RateCase{99, 1, 99},
                                           RateCase{INT_MAX, INT_MAX, 50}, RateCase{-1, 1, 0}, RateCase{3, -3, 100}),
                         [](const auto& info) {
                             return "Wins" + vtest::number(info.param.wins) + "_Losses" +
                                    vtest::number(info.param.losses);
                         });

struct ClockCase {
    int seconds;
    int h, m, s;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.seconds; }
class ResultClockTest : public ::testing::TestWithParam<ClockCase> {};

// Both sides are turned into text, so a failure shows the two whole times and not one odd part.
TEST_P(ResultClockTest, SplitsAsACalendarTimeInUtc)
{
    const ResultLayer::ClockParts p = ResultLayer::clockParts(GetParam().seconds);
    EXPECT_EQ(time(p.hours, p.minutes, p.seconds), time(GetParam().h, GetParam().m, GetParam().s));
}

// Whole days are dropped: 86400 s is exactly one day and gives 00:00:00, 90061 is a day plus 3661
// s and gives 01:01:01, and 359999 is four days plus 14399 s and gives 03:59:59. A negative time
// counts as zero, not as 23:59:59 of the day before.
INSTANTIATE_TEST_SUITE_P(Seconds, ResultClockTest,
                         ::testing::Values(ClockCase{3725, 1, 2, 5}, ClockCase{86400, 0, 0, 0},
                                           ClockCase{90061, 1, 1, 1}, ClockCase{359999, 3, 59, 59},
                                           ClockCase{0, 0, 0, 0}, ClockCase{-1, 0, 0, 0}),
                         [](const auto& info) { return "Seconds" + vtest::number(info.param.seconds); });
