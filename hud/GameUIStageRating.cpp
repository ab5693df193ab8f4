// The live star rating of a stage game: the rating stars (child tags 10 to 12) and the bars.
// The rating itself comes with the stage HUD; these keep their call sites.
#include "engine/nodes/Widgets.h"
#include "hud/GameUI.h"

void GameUI::StageUIReset()
{
    if (!isStageMode())
        return;
    for (int tag = 10; tag <= 12; ++tag)
        if (getChildByTag(tag))
            removeChildByTag(tag);
    for (eng::ProgressTimer* bar : {timeBar, undoBar, moveBar})
        if (bar)
            bar->setUserData(0);
}

void GameUI::starDel() {}

void GameUI::ratingUpdate(int criterion, int value)
{
    (void)criterion;
    (void)value;
}
