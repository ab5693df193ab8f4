#include "app/ScreenTable.h"

#include "game/VarnelGameScene.h"
#include "menus/StageSelectScene.h"
#include "widgets/Screens.h"

namespace {

eng::RefPtr<eng::Scene> stageSelect(int) { return StageSelectScene::scene(); }
eng::RefPtr<eng::Scene> classicGame(int) { return VarnelGameScene::scene(); }
eng::RefPtr<eng::Scene> stageGame(int stage) { return VarnelGameScene::sceneWithStageMode(stage); }

} // namespace

void registerScreens()
{
    // NOT-BUILT-YET: the agreement, GDPR, intro, main menu and more-games screens.
    screens::setFactory(Screen::StageSelect, stageSelect);
    screens::setFactory(Screen::ClassicGame, classicGame);
    screens::setFactory(Screen::StageGame, stageGame);
}
