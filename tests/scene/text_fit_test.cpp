// Texts in fixed places fit them: the fitting helper on its own, then every such label of the
// screens, in all sixteen languages, measured against the place it sits in (the panel, the
// strip, the result's lines) rather than against the box the code asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "app/bridge/hNetworkMessage.h"
#include "consent/GdprManager.h"
#include "consent/PopupGDPRLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Font.h"
#include "game/VarnelGameScene.h"
#include "game_support.h"
#include "hud/ResultLayer.h"
#include "menu_support.h"
#include "menus/GameExitLayer.h"
#include "menus/OptionLayer.h"
#include "menus/StageSelectScene.h"
#include "menus/WarningLayer.h"
#include "progress/hGameControl.h"
#include "support/TestNames.h"
#include "tests/fixture/SceneFixture.h"
#include "widgets/TextFit.h"

namespace {

// Language codes run from 0 to 15, and the tests use the same number as test parameter, as
// languageCode and as index into the names below.
constexpr int kLanguages = 16;
// Indexed by language code, so the order matters: an entry out of place would put a failure under
// the wrong language. The names become parts of test names, which may hold no spaces, hence the
// joined words.
constexpr const char* kLanguageNames[kLanguages] = {"English",    "Korean",
                                                    "Japanese",   "ChineseTraditional",
                                                    "Spanish",    "Russian",
                                                    "Portuguese", "German",
                                                    "French",     "ChineseSimplified",
                                                    "Italian",    "Thai",
                                                    "Indonesian", "Vietnamese",
                                                    "Hindi",      "Turkish"};

// The space the text takes as the text engine lays it out: the widest line, and the lines'
// height. Measured here from the engine's own answers, not by the helper under test.
eng::Size usedSpace(const eng::Label& label)
{
    eng::FontManager* fonts = eng::FontManager::getInstance();
    // Width and height 0 lift the box from this copy of the style, so that each line is measured
    // at its natural width and is not wrapped a second time.
    eng::TextStyle oneLine = label.style();
    oneLine.width = oneLine.height = 0;
    float widest = 0;
    // The lines come from the label's own style, box included, so they break where the drawn text
    // breaks.
    const std::vector<std::string> lines = fonts->layoutLines(label.getString(), label.style());
    for (const std::string& line : lines)
        widest = std::max(widest, fonts->measure(line, oneLine).width);
    // Here the width stays, because the wrapping decides how many lines there are. Only the height
    // is cleared, so that the text's own height is measured and not the box's.
    eng::TextStyle all = label.style();
    all.height = 0;
    return eng::Size(widest, fonts->measure(label.getString(), all).height);
}

int lineCount(const eng::Label& label)
{
    return int(eng::FontManager::getInstance()->layoutLines(label.getString(), label.style()).size());
}

// Where the text is drawn, in scene coordinates: its lines as the label aligns them in its
// content box, from the top of the box.
eng::Rect inkBox(const eng::Label* label)
{
    // Labels here are neither rotated nor flipped: two corners give the box.
    const eng::Size size = label->getContentSize();
    // World coordinates make the result comparable with sceneBox, whatever nodes the label hangs
    // under. The used size is added to them unscaled, so this holds for labels drawn at scale one.
    const eng::Vec2 a = label->convertToWorldSpace(eng::Vec2(0, 0));
    const eng::Vec2 b = label->convertToWorldSpace(eng::Vec2(size.width, size.height));
    const eng::Rect box(a.x, a.y, b.x - a.x, b.y - a.y);
    const eng::Size used = usedSpace(*label);
    // Centred unless the style says otherwise; the two branches below move the left edge for the
    // other alignments. A text 60 wide in a box from 100 to 200 starts at 120 centred, at 100
    // flush left and at 140 flush right.
    float left = box.midX() - used.width / 2;
    if (label->style().hAlign == eng::TextHAlign::Left)
        left = box.minX();
    else if (label->style().hAlign == eng::TextHAlign::Right)
        left = box.maxX() - used.width;
    // The y axis points up, so text hanging from the top of its box has its lower edge at maxY
    // minus its height: 30 high in a box from 100 to 140, it covers 110 to 140.
    return eng::Rect(left, box.maxY() - used.height, used.width, used.height);
}

::testing::AssertionResult inside(const eng::Rect& ink, const eng::Rect& place, const std::string& what)
{
    // Absorbs the float rounding of the coordinate conversions. It is far below a pixel, so a text
    // that really sticks out still fails.
    constexpr float kSlack = 0.01f;
    if (ink.minX() >= place.minX() - kSlack && ink.maxX() <= place.maxX() + kSlack &&
        ink.minY() >= place.minY() - kSlack && ink.maxY() <= place.maxY() + kSlack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": text at [" << ink.minX() << ", " << ink.minY() << ", "
                                         << ink.maxX() << ", " << ink.maxY() << "] outside its place [" << place.minX()
                                         << ", " << place.minY() << ", " << place.maxX() << ", " << place.maxY() << "]";
}

// Sets no width or height, so nothing wraps. The font must be the one that FitLabelTest gives its
// label, or the fractions in FitCase would refer to another text size.
eng::Size oneLineSize(const std::string& text, float size)
{
    eng::TextStyle style;
    style.font = "Helvetica";
    style.size = size;
    return eng::FontManager::getInstance()->measure(text, style);
}

} // namespace

// --- The helper ------------------------------------------------------------------------

// Boxes are given in fractions of the text's own one-line size at 20, so that the cases do not
// depend on the installed font's metrics.
struct FitCase {
    const char* name;
    const char* text;
    float boxWidth, boxHeight; // fractions of the one-line width and height at size 20
    int maxLines;
    // The value expected from fitLabel. When false, the test asks for the smallest size instead of
    // a text inside the box.
    bool fits;
    bool keepsSize; // the font size stays 20
    int lines;      // lines after fitting; 0 = not checked
};
// GoogleTest finds this by its name and prints the case by it in failure messages, instead of
// dumping the struct's bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitLabelTest : public vtest::SceneTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitLabelTest, LaysTheTextOutInsideTheBox)
{
    const FitCase& k = GetParam();
    const eng::Size line = oneLineSize(k.text, 20);
    const eng::Size box(k.boxWidth * line.width, k.boxHeight * line.height);
    auto label = eng::Label::createWithSystemFont(k.text, "Helvetica", 20, eng::Size(0, 0), eng::TextHAlign::Center);
    ASSERT_NE(label, nullptr);
    // The 8 is the smallest size allowed, which the checks below rely on. The return value tells
    // whether the text fits at that size or a larger one.
    EXPECT_EQ(widgets::fitLabel(label.get(), {box, 8, k.maxLines}), k.fits);
    EXPECT_EQ(label->getString(), k.text) << "the text itself never changes";
    if (k.fits) {
        const eng::Size used = usedSpace(*label);
        EXPECT_LE(used.width, box.width);
        EXPECT_LE(used.height, box.height);
        // Fitting inside the box is not enough, since a text shrunk below the floor would fit as
        // well.
        EXPECT_GE(label->getSystemFontSize(), 8);
    } else {
        EXPECT_EQ(label->getSystemFontSize(), 8) << "the floor when nothing fits";
    }
    if (k.keepsSize)
        EXPECT_EQ(label->getSystemFontSize(), 20);
    else
        EXPECT_LT(label->getSystemFontSize(), 20);
    // Zero leaves the count open, as in the case where nothing fits and the number of lines
    // carries no promise.
    if (k.lines > 0) {
        EXPECT_EQ(lineCount(*label), k.lines);
    }
}

// The same sentence shows the order of preference. In a box 0.9 wide it shrinks a little and stays
// on one line; at 0.7 with height for two lines it wraps at size 20; at 0.7 with height 1.2 two
// lines cannot stand at 20, so it shrinks to one line of about 14. The last case cannot fit,
// because a line at size 8 is about 0.4 high and the box only 0.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitLabelTest,
    ::testing::Values(
        FitCase{"FitsAsItIs", "Keine weiteren Hinweise", 1.2f, 1.5f, 2, true, true, 1},
        FitCase{"TooWideTakesASecondLine", "Impossible de deplacer cela maintenant", 0.7f, 2.5f, 2, true, true, 2},
        FitCase{"ALittleTooWideShrinksKeepingItsLines", "Impossible de deplacer cela maintenant", 0.9f, 2.5f, 2, true,
                false, 1},
        FitCase{"TooWideAndTooLowShrinks", "Impossible de deplacer cela maintenant", 0.7f, 1.2f, 2, true, false, 1},
        FitCase{"OneLineOnlyShrinksInsteadOfWrapping", "1234567890", 0.6f, 2.5f, 1, true, false, 1},
        FitCase{"TwoWrittenLinesTooTallShrink", "Oyunu kapatmak\nistediginizden emin misiniz?", 1.0f, 0.8f, 3, true,
                false, 2},
        FitCase{"NothingFitsKeepsTheFloor", "Bu hamle icin yeterli bos hucre yok", 0.1f, 0.2f, 2, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Every language ----------------------------------------------------------------------

class FitInEveryLanguage : public vtest::SceneTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        vtest::SceneTest::SetUp();
        // Set before the tests create their layers, so that the layers pick up their words in this
        // language.
        hNetworkMessage::SharedInstance()->languageCode = GetParam();
        open(eng::Scene::create());
    }
    void TearDown() override
    {
        // The language lives in a shared instance that outlasts the test. Code 0, English, is put
        // back so that later tests do not run in the last language tried.
        hNetworkMessage::SharedInstance()->languageCode = 0;
        vtest::SceneTest::TearDown();
    }
    // A wrong number of labels is recorded as a failure, yet the first one is still returned so
    // that the test can go on. Callers must check for null, which comes back when there is none.
    eng::Label* onlyLabel(const eng::Node* root) const
    {
        std::vector<eng::Label*> labels = findAll<eng::Label>(root);
        EXPECT_EQ(labels.size(), 1u);
        return labels.empty() ? nullptr : labels.front();
    }
};

TEST_P(FitInEveryLanguage, TheExitQuestionSitsInsideItsPanelAboveTheButtons)
{
    auto popup = GameExitLayer::create();
    ASSERT_NE(popup, nullptr);
    runningScene()->addChild(popup.get());
    frames(1);
    eng::Label* question = onlyLabel(popup.get());
    ASSERT_NE(question, nullptr);
    // The expected word is fetched for the same language code, so a question left in another
    // language or cut to fit fails here before its place is measured.
    EXPECT_EQ(question->getString(), nationWordFor(Word_Exit, GetParam()));
    EXPECT_GE(question->getSystemFontSize(), 18) << "still easy to read";

    const std::vector<eng::Scale9Sprite*> panels = findAll<eng::Scale9Sprite>(popup.get());
    ASSERT_EQ(panels.size(), 1u);
    float buttonsTop = 0;
    int buttons = 0;
    for (eng::MenuItem* item : findAll<eng::MenuItem>(popup.get())) {
        const eng::Rect box = sceneBox(item);
        // The scene is 480 wide, and an item of that width is no button. Counted in, its top edge
        // would leave no room above the buttons.
        if (box.size.width >= 480)
            continue; // the dark cover
        buttonsTop = std::max(buttonsTop, box.maxY());
        ++buttons;
    }
    // Confirms that the width test sorted the items rightly, as buttonsTop is only meaningful if
    // all three buttons went into it.
    ASSERT_EQ(buttons, 3);
    const eng::Rect panel = sceneBox(panels.front());
    // The part of the panel from the highest button's top edge up to the panel's own top. With
    // buttons up to 350 and a panel up to 500, the question has 150 to stand in.
    const eng::Rect aboveButtons(panel.minX(), buttonsTop, panel.size.width, panel.maxY() - buttonsTop);
    EXPECT_TRUE(inside(inkBox(question), aboveButtons, question->getString()));
}

TEST_P(FitInEveryLanguage, EveryWarningSitsInsideItsStrip)
{
    const struct {
        _warningmsg msg;
        _nationWord word;
        float size; // its own size, which only a text that does not fit gives up
    } warnings[] = {{Warning_NotHint, Word_NotHint, 21},
                    {Warning_DontMove, Word_DontMove, 23},
                    {Warning_NotSpaceCell, Word_NotSpaceCell, 18}};
    for (const auto& w : warnings) {
        SCOPED_TRACE(std::string("warning ") + std::to_string(w.msg));
        auto layer = WarningLayer::createWithWarningMsg(w.msg);
        ASSERT_NE(layer, nullptr);
        runningScene()->addChild(layer.get());
        frames(1);
        eng::Label* text = onlyLabel(layer.get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), nationWordFor(w.word, GetParam()));
        // An upper bound only: a short word keeps its size, a long one may shrink. Together with
        // the next check, the hint warning has to end up between 10 and 21.
        EXPECT_LE(text->getSystemFontSize(), w.size);
        EXPECT_GE(text->getSystemFontSize(), 10);
        // The strip is a plain colour node, so it is found by type. The count below makes sure
        // that the text is measured against the right one.
        std::vector<eng::Node*> strips = findByType("LayerColor", layer.get());
        ASSERT_EQ(strips.size(), 1u);
        EXPECT_TRUE(inside(inkBox(text), sceneBox(strips.front()), text->getString()));
        layer->removeFromParent();
    }
}

// Range leaves out its end, so the parameters are 0 to 15 and each has its entry in
// kLanguageNames.
INSTANTIATE_TEST_SUITE_P(Languages, FitInEveryLanguage, ::testing::Range(0, kLanguages),
                         [](const auto& info) { return std::string(kLanguageNames[info.param]); });

// --- The classic result's two columns ----------------------------------------------------

struct StatisticsCase {
    // Each case holds the counts and the digits expected on screen, written out by hand so that
    // the check does not share the code's own way of turning numbers into text.
    const char* name;
    int wins, losses;
    const char* winText;
    const char* lossText;
};
void PrintTo(const StatisticsCase& c, std::ostream* os) { *os << c.name; }

class ResultColumnsTest : public vtest::SceneTest, public ::testing::WithParamInterface<StatisticsCase> {};

TEST_P(ResultColumnsTest, CaptionsAndValuesStandInTwoAlignedColumnsInsideTheLines)
{
    const StatisticsCase& k = GetParam();
    hGameControl* control = hGameControl::shareInstance();
    // The figures must be in the shared control before the result layer is created below, as the
    // layer is given only one number itself.
    control->winCount = k.wins;
    control->loseCount = k.losses;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, which the first row must show as 01:02:05.
    control->bestTime = 3725;
    control->bestTimeKnown = true;
    open(eng::Scene::create());
    auto result = ResultLayer::createWithClassicMode(61);
    ASSERT_NE(result, nullptr);
    runningScene()->addChild(result.get());
    frames(1);

    const std::vector<eng::Label*> labels = findAll<eng::Label>(result.get());
    // The loop below indexes up to 7 and expects each caption to be followed directly by its
    // value, so the count has to be right first.
    ASSERT_EQ(labels.size(), 8u) << "four captions and their values";
    const std::vector<std::string> captions = {"Best Time", "Win", "Lose", "Wining rate"};
    const std::vector<std::string> values = {"01:02:05", k.winText, k.lossText,
                                             std::to_string(ResultLayer::winRate(k.wins, k.losses)) + "%"};
    // Heights of the four rows on the 800 high scene: 416, 376, 336 and 296. They lie 40 apart, so
    // the bands of 20 above and below each row meet without overlapping.
    const std::vector<float> lineYs = {0.52f * 800, 0.47f * 800, 0.42f * 800, 0.37f * 800};
    const std::vector<eng::Node*> rules = findByFile("result/result_bg_line.png", result.get());
    ASSERT_EQ(rules.size(), 3u);
    // One drawn rule stands for all rows, as only its left and right ends are used as limits.
    const eng::Rect rule = sceneBox(rules.front());
    for (std::size_t i = 0; i < captions.size(); ++i) {
        SCOPED_TRACE(captions[i]);
        eng::Label* caption = labels[2 * i];
        eng::Label* value = labels[2 * i + 1];
        EXPECT_EQ(caption->getString(), captions[i]);
        EXPECT_EQ(value->getString(), values[i]) << "the whole value, never cut";
        const eng::Rect line(rule.minX(), lineYs[i] - 20, rule.size.width, 40);
        const eng::Rect c = inkBox(caption), v = inkBox(value);
        EXPECT_TRUE(inside(c, line, caption->getString()));
        EXPECT_TRUE(inside(v, line, value->getString()));
        // Both texts may lie inside the line and still run into each other, which is most likely
        // with the ten digit counts.
        EXPECT_LT(c.maxX(), v.minX()) << "caption and value apart";
        // One column edge for all lines: captions flush left, values flush right.
        EXPECT_NEAR(c.minX(), inkBox(labels[0]).minX(), 0.01f);
        // Values differ in width, so only their right edges can agree. Every row is compared with
        // the first, which keeps the tolerance from adding up down the column.
        EXPECT_NEAR(v.maxX(), inkBox(labels[1]).maxX(), 0.01f);
        EXPECT_NEAR(sceneBox(caption).midY(), lineYs[i], 0.5f);
    }
}

// LargestCounts has the widest figures an int can give, and its sum of wins and losses,
// 4294967294, is beyond the range of a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Counts, ResultColumnsTest,
    ::testing::Values(StatisticsCase{"FewGames", 7, 3, "7", "3"},
                      StatisticsCase{"TenDigitCounts", 1234567890, 987654321, "1234567890", "987654321"},
                      StatisticsCase{"LargestCounts", INT_MAX, INT_MAX, "2147483647", "2147483647"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The consent popup from the options --------------------------------------------------

class ConsentPopupPlaceTest : public menutest::MenuTest {};

TEST_F(ConsentPopupPlaceTest, BothPagesKeepTheirPanelOnTheScreen)
{
    setHostCountry("DE");
    GdprManager* manager = GdprManager::getInstance();
    ASSERT_TRUE(manager->checkGdprOn());
    // Agreeing before the menu opens means that the popup examined here is the one reached through
    // the options.
    manager->setAgree();
    ASSERT_NE(openMenu(), nullptr);
    tapNode(menuButton(MainMenuScene::Button_Options));
    auto* options = dynamic_cast<OptionLayer*>(menu()->getChildByTag(MainMenuScene::Tag_OptionLayer));
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->gdprItem, nullptr);
    tapNode(options->gdprItem);
    auto* popup = dynamic_cast<PopupGDPRLayer*>(menu()->getChildByTag(MainMenuScene::Tag_PopupGDPR));
    ASSERT_NE(popup, nullptr);
    const eng::Rect screen(0, 0, 480, 800);
    // The order is fixed: the notice page is reached from the first page by its Disagree button,
    // so the first has to be measured before that tap.
    for (int page : {PopupGDPRLayer::kFirstPageTag, PopupGDPRLayer::kNoticePageTag}) {
        SCOPED_TRACE("page " + std::to_string(page));
        if (page == PopupGDPRLayer::kNoticePageTag)
            tapNode(button(PopupGDPRLayer::kDisagree, popup));
        std::vector<eng::Node*> panels = findByFile("gdpr/gdpr_img_bg.webp", popup);
        // Looked up anew for each page, since the tap may have changed the nodes. A single match
        // also shows that the two pages' panels do not stand there together.
        ASSERT_EQ(panels.size(), 1u);
        const eng::Rect panel = sceneBox(panels.front());
        EXPECT_GE(panel.minY(), screen.minY());
        EXPECT_LE(panel.maxY(), screen.maxY());
        // The panel's middle may lie at 240 or higher, so a panel kept on the screen by moving it
        // down would fail.
        EXPECT_GE(panel.minY() + panel.size.height / 2, 0.3f * 800) << "it only rises, never sinks";
        for (eng::MenuItem* item : findAll<eng::MenuItem>(panels.front()))
            EXPECT_TRUE(inside(sceneBox(item), screen, "a button"));
    }
}

// --- The HUD's counters ------------------------------------------------------------------

struct CounterCase {
    const char* name;
    int stage; // -1: classic
    int count; // shown by every counter
};
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class HudCounterTest : public gtest_game::GameSceneTest, public ::testing::WithParamInterface<CounterCase> {
protected:
    // The picture of `file` under the point: the box a counter sits in.
    eng::Rect boxUnder(eng::Vec2 at, const char* file) const
    {
        for (eng::Node* n : findByFile(file))
            if (sceneBox(n).containsPoint(at))
                return sceneBox(n);
        // Without a match the test fails with the place named, and the empty rectangle returned
        // makes the caller's comparison fail too.
        ADD_FAILURE() << "no " << file << " under " << at.x << ", " << at.y;
        return eng::Rect();
    }
    // Returns void because ASSERT macros need that. A null label ends only this helper, and the
    // calling test carries on with its next counter.
    void expectInItsBox(const eng::Label* label, const char* file, const std::string& text)
    {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), text) << "the whole number, never cut";
        const eng::Rect around = sceneBox(label);
        // Finding the box by the label's middle means that even a text too wide for it is compared
        // with its own box.
        const eng::Rect box = boxUnder(eng::Vec2(around.midX(), around.midY()), file);
        EXPECT_TRUE(inside(inkBox(label), box, text));
    }
};

TEST_P(HudCounterTest, EveryCounterStaysInsideItsBox)
{
    const CounterCase& k = GetParam();
    VarnelGameScene* g = k.stage == -1 ? openClassic() : openStage(k.stage);
    ASSERT_NE(g, nullptr);
    finishDeal();
    const std::string shown = std::to_string(k.count);
    // The numbers are put straight into the counters, as no test could play 99999 moves. This
    // waits for finishDeal so that the deal is over before they are set.
    g->undoCount(k.count);
    g->moveCount(k.count);
    expectInItsBox(g->undoLabel(), "game/game_ui_infobox.png", shown);
    expectInItsBox(g->moveLabel(), "game/game_ui_infobox.png", shown);
    // Guards the other direction: a counter that shrank its text without need would still pass the
    // box check.
    if (k.count < 100) {
        EXPECT_EQ(g->undoLabel()->getSystemFontSize(), 32) << "a short count keeps its size";
    }
    // The classic game ends here after its card counter; the clock and the stage number below are
    // looked at for stages only.
    if (k.stage == -1) {
        g->cardCount(k.count);
        expectInItsBox(g->cardLabel(), "game/game_ui_infobox.png", shown);
        return;
    }
    // The clock's text is compared with itself, so this line is about its place and not about the
    // time shown.
    expectInItsBox(g->stageClockLabel(), "game/game_ui_infobox.png", g->stageClockLabel()->getString());
    // The stage number is changed first and startTimer called after it; the label is expected to
    // show the new number only once both have run.
    g->set_nStageKind(k.count);
    g->startTimer();
    expectInItsBox(g->stageLabel(), "game/game_ui_stagebg.png", shown);
}

INSTANTIATE_TEST_SUITE_P(Counts, HudCounterTest,
                         ::testing::Values(CounterCase{"ClassicShortCounts", -1, 7},
                                           CounterCase{"ClassicFiveDigits", -1, 99999},
                                           CounterCase{"StageShortCounts", 1, 12},
                                           CounterCase{"StageFiveDigits", 1, 12345}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The stage result's figures ------------------------------------------------------------

class StageResultFiguresTest : public gtest_game::GameSceneTest {};

TEST_F(StageResultFiguresTest, LongFiguresStayBetweenTheSlashesAndInsideThePanel)
{
    open(eng::Scene::create());
    // 59 * 60 + 59 is 3599 seconds, the last time before a full hour. The other two figures are
    // longer than the short ones of an ordinary game, to press against the slashes.
    auto result = ResultLayer::createWithStageMode(1, 59 * 60 + 59, 123456, 9876543);
    ASSERT_NE(result, nullptr);
    runningScene()->addChild(result.get());
    frames(1);
    const std::vector<eng::Scale9Sprite*> panels = findAll<eng::Scale9Sprite>(result.get());
    ASSERT_EQ(panels.size(), 1u);
    const eng::Rect panel = sceneBox(panels.front());
    // Labels are sorted by their text: those that are exactly "/" are separators, all others count
    // as figures and must keep clear of them.
    std::vector<eng::Label*> slashes, figures;
    for (eng::Label* l : findAll<eng::Label>(result.get()))
        (l->getString() == "/" ? slashes : figures).push_back(l);
    ASSERT_EQ(slashes.size(), 4u) << "the heading's and the three rows'";
    for (eng::Label* figure : figures) {
        const eng::Rect ink = inkBox(figure);
        EXPECT_TRUE(inside(ink, panel, figure->getString()));
        for (eng::Label* slash : slashes) {
            const eng::Rect s = inkBox(slash);
            // Rows are told apart by height. Middles more than 10 apart belong to different rows,
            // where sharing the same x range does no harm.
            if (std::abs(s.midY() - ink.midY()) > 10)
                continue; // another row
            // A figure may stand on either side of its slash, but must lie wholly there; even
            // touching edges count as covering.
            EXPECT_TRUE(ink.maxX() < s.minX() || ink.minX() > s.maxX()) << figure->getString() << " covers its slash";
        }
    }
    const auto shown = [&](const std::string& text) {
        return std::any_of(figures.begin(), figures.end(), [&](eng::Label* l) { return l->getString() == text; });
    };
    // Looks for a label with exactly these digits, so a figure that kept its place by being
    // shortened would fail.
    EXPECT_TRUE(shown("123456"));
    EXPECT_TRUE(shown("9876543"));
}

// --- The stage select's labels -------------------------------------------------------------

class StageSelectLabelsTest : public menutest::MenuTest {};

TEST_F(StageSelectLabelsTest, TheStarTotalStaysOnTheScreenAndThePageNumberInItsPlate)
{
    hGameControl::stageDataInit();
    hGameControl* control = hGameControl::shareInstance();
    // Put in after stageDataInit and before the scene is created, so that the scene builds its
    // label from the six digit total.
    control->totalStars = 123456;
    open(StageSelectScene::scene());
    auto* select = dynamic_cast<StageSelectScene*>(screen());
    ASSERT_NE(select, nullptr);
    eng::Label* stars = select->getStarLabel();
    ASSERT_NE(stars, nullptr);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the whole total and its slash. What follows the slash is left open.
    EXPECT_EQ(stars->getString().rfind("123456/", 0), 0u);
    EXPECT_TRUE(inside(inkBox(stars), eng::Rect(0, 0, 480, 800), stars->getString()));
    const std::vector<eng::Node*> plates = findByFile("stageselect/stageselect_img_ttfbg.png");
    // With exactly one plate on the screen, the page number can only be compared with its own.
    ASSERT_EQ(plates.size(), 1u);
    eng::Label* page = select->getPageLabel();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(inside(inkBox(page), sceneBox(plates.front()), page->getString()));
}
