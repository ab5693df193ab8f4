// The HUD as a player meets it: the clock's first tick, the counters, the button clicks and
// the sounds of a move; the warning strip's layout.
#include "engine/nodes/Label.h"
#include "game_support.h"

using namespace gtest_game;

// The time is -1 until the first tick, so that tick, a full second after the start, shows 0 and
// not 1.
TEST_F(GameSceneTest, TheClockTicksFirstOneSecondAfterTheDealAndShowsZero)
{
    VarnelGameScene* g = openClassic();
    // Advances frame by frame to catch the start of the clock to within one frame; a longer wait
    // would blur the 0.95 s check below.
    while (!g->isTimerRunning())
        frames(1);
    EXPECT_EQ(g->getGameTime(), -1);
    wait(0.95);
    EXPECT_EQ(g->getGameTime(), -1);
    wait(0.05);
    EXPECT_EQ(g->getGameTime(), 0);
    EXPECT_EQ(g->secondAtlas()->getString(), "00");
    wait(1.0);
    EXPECT_EQ(g->getGameTime(), 1);
    EXPECT_EQ(g->secondAtlas()->getString(), "01");
    // Sixty more ticks take 1 to 61: the seconds label is back at "01" and the minutes label has
    // moved on to "01".
    wait(60.0);
    EXPECT_EQ(g->getGameTime(), 61);
    EXPECT_EQ(g->secondAtlas()->getString(), "01");
    EXPECT_EQ(g->minuteAtlas()->getString(), "01");
    EXPECT_EQ(g->hourAtlas()->getString(), "00");
}

TEST_F(GameSceneTest, TheHudOfAClassicGameHasItsLayout)
{
    VarnelGameScene* g = openClassic();
    const float w = 480, h = 800;
    // The button sits in a menu that carries the position, so the parent is the node to ask.
    EXPECT_EQ(g->pauseButton()->getParent()->getPosition(), eng::Vec2(0.9f * w, h - 102));
    EXPECT_EQ(g->cardLabel()->getPosition(), eng::Vec2(0.5f * w - 120, h - 146));
    EXPECT_EQ(g->undoLabel()->getPosition(), eng::Vec2(0.5f * w + 40, h - 146));
    EXPECT_EQ(g->moveLabel()->getPosition(), eng::Vec2(0.5f * w + 190, h - 146));
    EXPECT_EQ(g->hourAtlas()->getPosition(), eng::Vec2(0.5f * w - 37, h - 114));
    EXPECT_EQ(g->hourAtlas()->getAnchorPoint(), eng::Vec2(1, 0));
    EXPECT_FLOAT_EQ(g->hourAtlas()->getScaleX(), 1.1f);
    // Hint bottom-left, undo bottom-right, 0.52 w apart at the edges.
    const eng::Rect hint = sceneBox(g->hintButton()), undo = sceneBox(g->undoButton());
    EXPECT_LT(hint.midX(), 0.5f * w);
    EXPECT_GT(undo.midX(), 0.5f * w);
    // The distance is measured between the facing edges, 0.52 * 480 = 249.6, not between the
    // centres.
    EXPECT_NEAR(undo.minX() - hint.maxX(), 0.52f * w, 0.5f);
    // A centre at half the height plus 5 means that the button's lower edge lies 5 above the
    // bottom of the scene.
    EXPECT_NEAR(undo.midY(), g->undoButton()->getContentSize().height / 2 + 5, 0.5f);
    EXPECT_EQ(findByFile("game/game_ui_cardzone_0.png").size(), 1u);
    EXPECT_EQ(findByFile("game/game_bg_cardguideline.png").size(), 8u);
}

TEST_F(GameSceneTest, SlotPositionsFollowTheCardSize)
{
    VarnelGameScene* g = openClassic();
    const float W = 480, H = 800, cw = 56, ch = 84;
    ASSERT_EQ(g->getCardSize(), eng::Size(cw, ch));
    // Row 0 has its own spacing of cw + 2 = 58 and a gap between its two groups: slot 0 is at x =
    // 240 - 174 - 32 = 34, slot 7 at 240 + 232 - 26 = 446.
    EXPECT_EQ(g->slotPosition(0, 0), eng::Vec2(W / 2 + (cw + 2) * -3 - 32, H / 2 + 186));
    EXPECT_EQ(g->slotPosition(7, 0), eng::Vec2(W / 2 + (cw + 2) * 4 - 26, H / 2 + 186));
    // Below row 0 the columns are cw + 4 = 60 apart and each row lies ch - 59 = 25 lower: row 1 is
    // at y = 400 + 75 + 26 = 501, row 4 three steps down at 426.
    EXPECT_EQ(g->slotPosition(2, 1), eng::Vec2(W / 2 + (cw + 4) * -1 - 30, H / 2 + 3 * (ch - 59) + 26));
    EXPECT_EQ(g->slotPosition(5, 4).y, H / 2 + 26);
    EXPECT_EQ(VarnelGameScene::deckPoint(), eng::Vec2(W / 2, H / 2 - 300));
}

TEST_F(GameSceneTest, WithTheHomeCellsOnTheLeftTheTwoGroupsOfRowZeroChangeSides)
{
    // Set before the scene opens, so that the board is laid out with it from the start.
    hGameControl::shareInstance()->homeCellPosition = 1;
    VarnelGameScene* g = openClassic();
    EXPECT_LT(g->slotPosition(4, 0).x, g->slotPosition(5, 0).x);
    EXPECT_LT(g->slotPosition(7, 0).x, g->slotPosition(0, 0).x);
    // Slot 4 now has x = 34, where slot 0 lies in the default layout, and slot 3 has 446, the
    // default place of slot 7.
    EXPECT_EQ(g->slotPosition(4, 0).x, 480.0f / 2 + 58 * -3 - 32);
    EXPECT_EQ(g->slotPosition(3, 0).x, 480.0f / 2 + 58 * 4 - 26);
    EXPECT_EQ(findByFile("game/game_ui_cardzone_1.png").size(), 1u);
}

TEST_F(GameSceneTest, HintOnlyClicksForNowAndPauseClicksAndStopsTheClock)
{
    VarnelGameScene* g = openClassic();
    finishDeal();
    wait(0.3);
    // Drops the sounds of the deal, so that the two clicks are all that is counted below.
    clearRecords();
    tapNode(g->hintButton());
    EXPECT_TRUE(g->isTimerRunning());
    tapNode(g->pauseButton());
    EXPECT_EQ(count("sound/02.ogg"), 2);
    EXPECT_EQ(sounds().size(), 2u);
    EXPECT_FALSE(g->isTimerRunning());
    EXPECT_EQ(findByType("PauseLayer").size(), 1u);
}

TEST_F(GameSceneTest, AMovePlaysThePickUpSoundAndOneCardSoundPerCardMoved)
{
    // The nine, eight and seven from row 2 down alternate in colour and form one run, which fits
    // the red ten of column 1.
    BoardLayout b;
    b.columns[0] = {{0, 12}, {3, 8}, {1, 7}, {0, 6}};
    b.columns[1] = {{1, 9}};
    VarnelGameScene* g = openBoard(b);
    dragCardOnto(0, 2, 1, 1);
    settle();
    // One pick-up sound, then one sound for each of the three cards; the move counter still rises
    // by 1, because the run is a single move.
    ASSERT_EQ(sounds().size(), 4u);
    EXPECT_EQ(sounds()[0], "sound/07.ogg");
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(sounds()[static_cast<std::size_t>(i)], "sound/06.ogg");
    EXPECT_EQ(g->moveLabel()->getString(), "1");
}

TEST_F(GameSceneTest, SoundSwitchedOffSilencesTheDeal)
{
    // Switched off before the scene opens, because the deal itself already plays sounds.
    hSound::sharedInstand()->soundOn = false;
    openClassic();
    finishDeal();
    EXPECT_TRUE(sounds().empty());
}

TEST_F(GameSceneTest, TheWarningStripSitsLowOverTheBoardAndFadesAwayIn1Point5Seconds)
{
    VarnelGameScene* g = openClassic();
    finishDeal();
    auto w = WarningLayer::createWithWarningMsg(Warning_DontMove);
    ASSERT_NE(w, nullptr);
    g->addChild(w, 101, Tag_WarningLayer);
    auto strips = findAll<eng::LayerColor>(w);
    ASSERT_EQ(strips.size(), 1u);
    // The strip covers y = 60 to 100, so the label at y = 80 is on its middle line.
    EXPECT_EQ(strips[0]->getPosition(), eng::Vec2(0, 400 - 340));
    EXPECT_EQ(strips[0]->getContentSize(), eng::Size(480, 40));
    auto labels = findAll<eng::Label>(w.get());
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), "That can not be moved.");
    EXPECT_EQ(labels[0]->getPosition(), eng::Vec2(240, 80));
    EXPECT_FLOAT_EQ(labels[0]->getSystemFontSize(), 23.0f);
    // The two checks at 1.45 s and 1.55 s enclose the end at 1.5 s; the layer must then have left
    // its parent by itself.
    wait(1.45);
    EXPECT_NE(g->getChildByTag(Tag_WarningLayer), nullptr);
    wait(0.1);
    EXPECT_EQ(g->getChildByTag(Tag_WarningLayer), nullptr);
}

TEST_F(GameSceneTest, WarningsSpeakTheHostsLanguage)
{
    // The language must be set first, since the layer takes its text while it is being created.
    hNetworkMessage::SharedInstance()->languageCode = 8;
    auto w = WarningLayer::createWithWarningMsg(Warning_NotHint);
    ASSERT_NE(w, nullptr);
    auto labels = findAll<eng::Label>(w.get());
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), nationWordFor(Word_NotHint, 8));
    // Guards against a silent fall back to language 0, which the comparison above could not tell
    // apart if both texts were equal.
    EXPECT_NE(labels[0]->getString(), nationWordFor(Word_NotHint, 0));
    EXPECT_FLOAT_EQ(labels[0]->getSystemFontSize(), 21.0f);
    // For a value without a message the layer is still created with its strip, only without a
    // label.
    auto empty = WarningLayer::createWithWarningMsg(static_cast<_warningmsg>(7));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(findAll<eng::Label>(empty.get()).empty());
    EXPECT_EQ(findAll<eng::LayerColor>(empty.get()).size(), 1u);
}
