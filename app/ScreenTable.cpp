#include "app/ScreenTable.h"

#include "game/VarnelGameScene.h"
#include "widgets/Screens.h"

namespace {

eng::RefPtr<eng::Scene> classicGame(int) { return VarnelGameScene::scene(); }
eng::RefPtr<eng::Scene> stageGame(int stage) { return VarnelGameScene::sceneWithStageMode(stage); }

} // namespace

void registerScreens()
{
    // NOT-BUILT-YET: the agreement, GDPR, intro, main menu, stage select and more-games screens.
    screens::setFactory(Screen::ClassicGame, classicGame);
    screens::setFactory(Screen::StageGame, stageGame);
}
