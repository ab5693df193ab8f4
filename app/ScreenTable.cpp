/*
 * Binds each screen identifier to the function that builds its scene. registerScreens hands small
 * adapters to the screens module, and screens::make can then build a scene from an identifier
 * without its caller including the scene's header. Registration must therefore come before the
 * first request for a screen.
 */
#include "app/ScreenTable.h"

#include "app/IntroScene.h"
#include "consent/AgreeLayer.h"
#include "consent/GdprScene.h"
#include "game/VarnelGameScene.h"
#include "menus/MainMenuScene.h"
#include "menus/StageSelectScene.h"
#include "promo/MoreScene.h"
#include "widgets/Screens.h"

namespace {

// The adapters share one signature, with an int argument that the screens without a stage ignore.
eng::RefPtr<eng::Scene> agreement(int) { return AgreeLayer::createScene(); }
eng::RefPtr<eng::Scene> gdprConsent(int) { return GdprScene::scene(); }
eng::RefPtr<eng::Scene> intro(int) { return IntroScene::scene(); }
eng::RefPtr<eng::Scene> mainMenu(int) { return MainMenuScene::scene(); }
eng::RefPtr<eng::Scene> stageSelect(int) { return StageSelectScene::scene(); }
eng::RefPtr<eng::Scene> classicGame(int) { return VarnelGameScene::scene(); }
// The one adapter that uses its argument, passing the stage number on.
eng::RefPtr<eng::Scene> stageGame(int stage) { return VarnelGameScene::sceneWithStageMode(stage); }
eng::RefPtr<eng::Scene> moreGames(int) { return MoreScene::scene(); }

} // namespace

void registerScreens()
{
    screens::setFactory(Screen::Agreement, agreement);
    screens::setFactory(Screen::Gdpr, gdprConsent);
    screens::setFactory(Screen::Intro, intro);
    screens::setFactory(Screen::MainMenu, mainMenu);
    screens::setFactory(Screen::StageSelect, stageSelect);
    screens::setFactory(Screen::ClassicGame, classicGame);
    screens::setFactory(Screen::StageGame, stageGame);
    screens::setFactory(Screen::MoreGames, moreGames);
}
