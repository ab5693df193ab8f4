#include "app/ScreenTable.h"

#include "app/IntroScene.h"
#include "game/VarnelGameScene.h"
#include "menus/MainMenuScene.h"
#include "promo/MoreScene.h"
#include "widgets/Screens.h"

namespace {

eng::RefPtr<eng::Scene> intro(int) { return IntroScene::scene(); }
eng::RefPtr<eng::Scene> mainMenu(int) { return MainMenuScene::scene(); }
eng::RefPtr<eng::Scene> classicGame(int) { return VarnelGameScene::scene(); }
eng::RefPtr<eng::Scene> stageGame(int stage) { return VarnelGameScene::sceneWithStageMode(stage); }
eng::RefPtr<eng::Scene> moreGames(int) { return MoreScene::scene(); }

} // namespace

void registerScreens()
{
    // NOT-BUILT-YET: the agreement, GDPR and stage select screens.
    screens::setFactory(Screen::Intro, intro);
    screens::setFactory(Screen::MainMenu, mainMenu);
    screens::setFactory(Screen::ClassicGame, classicGame);
    screens::setFactory(Screen::StageGame, stageGame);
    screens::setFactory(Screen::MoreGames, moreGames);
}
