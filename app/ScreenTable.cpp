/*
 * Ties each screen to its log name, start target and factory in one constant table. The
 * compile-time checks keep a row's index equal to its Screen value, which lets a lookup by screen
 * index the table directly, while a lookup by start target walks it. registerScreens passes the
 * factories to the screen changer, so it has to run before a screen is made through that changer;
 * GameApp does this early in its launch.
 */
#include "app/ScreenTable.h"

#include <iterator>

#include "app/IntroScene.h"
#include "consent/AgreeLayer.h"
#include "consent/GdprScene.h"
#include "game/VarnelGameScene.h"
#include "menus/GamesServiceScreens.h"
#include "menus/MainMenuScene.h"
#include "menus/StageSelectScene.h"
#include "promo/MoreScene.h"

namespace {

// The factories share one signature so that they fit the table; only stageGame uses its argument.
eng::RefPtr<eng::Scene> agreement(int) { return AgreeLayer::createScene(); }
eng::RefPtr<eng::Scene> gdprConsent(int) { return GdprScene::scene(); }
eng::RefPtr<eng::Scene> intro(int) { return IntroScene::scene(); }
eng::RefPtr<eng::Scene> mainMenu(int) { return MainMenuScene::scene(); }
eng::RefPtr<eng::Scene> stageSelect(int) { return StageSelectScene::scene(); }
eng::RefPtr<eng::Scene> classicGame(int) { return VarnelGameScene::scene(); }
eng::RefPtr<eng::Scene> stageGame(int stage) { return VarnelGameScene::sceneWithStageMode(stage); }
eng::RefPtr<eng::Scene> moreGames(int) { return MoreScene::scene(); }
eng::RefPtr<eng::Scene> achievements(int) { return GamesServiceLayer::achievementsScene(); }
eng::RefPtr<eng::Scene> ranking(int) { return GamesServiceLayer::rankingScene(); }

constexpr ScreenRow kRows[] = {
    {Screen::Agreement, "agreement", "agree", false, agreement},
    {Screen::Gdpr, "GDPR consent", "gdpr", false, gdprConsent},
    {Screen::Intro, "intro", "intro", false, intro},
    {Screen::MainMenu, "main menu", "mainmenu", false, mainMenu},
    {Screen::StageSelect, "stage select", "stageselect", false, stageSelect},
    {Screen::ClassicGame, "classic game", "classic", false, classicGame},
    {Screen::StageGame, "stage game", "stage:", true, stageGame}, // the argument is the stage from 1
    {Screen::MoreGames, "more games", "more", false, moreGames},
    {Screen::Achievements, "achievements", "achievements", false, achievements},
    {Screen::Ranking, "ranking", "ranking", false, ranking},
};

// A row for every screen, each in its place: a screen added to the list without its row (or
// a row out of order) does not build.
constexpr bool rowsInListOrder()
{
    // Compares position with enum value: if the Gdpr and Intro rows were swapped, index 1 would
    // hold value 2 and the build would stop.
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (static_cast<std::size_t>(kRows[i].screen) != i || !kRows[i].name || !kRows[i].factory)
            return false;
    return true;
}
// Needed beside the order check, which walks only the rows present and would still pass if the
// last one were missing.
static_assert(std::size(kRows) == screens::kScreenCount, "every screen needs its row");
static_assert(rowsInListOrder(), "rows in the order of the Screen list, each with a name and a factory");

} // namespace

const ScreenRow* screenRows() { return kRows; }
std::size_t screenRowCount() { return std::size(kRows); }
const ScreenRow* screenRowOf(Screen screen)
{
    // A negative value becomes a huge unsigned one, so the single upper bound rejects both ends.
    const auto i = static_cast<std::size_t>(screen);
    return i < std::size(kRows) ? &kRows[i] : nullptr;
}

const ScreenRow* screenOfStartTarget(const std::string& target)
{
    // Rows that take a number are skipped, so a bare "stage:" matches nothing here; GameApp parses
    // the numbered form itself.
    for (const ScreenRow& row : kRows)
        if (row.startTarget && !row.targetTakesNumber && target == row.startTarget)
            return &row;
    return nullptr;
}

std::string startTargetList()
{
    std::string list;
    for (const ScreenRow& row : kRows) {
        if (!row.startTarget)
            continue;
        if (!list.empty())
            list += ", ";
        // The N stands for the number the player types: the prefix "stage:" is listed as
        // "stage:N".
        list += row.startTarget;
        if (row.targetTakesNumber)
            list += "N";
    }
    return list;
}

void registerScreens()
{
    for (const ScreenRow& row : kRows)
        screens::setScreen(row.screen, row.name, row.factory);
}
