// Book-keeping after an item was used: its sound, the stored counts and the button.
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "hud/GameUI.h"
#include "hud/HudNodes.h"
#include "progress/hGameControl.h"
#include "progress/hSound.h"
#include "widgets/PictureButton.h"

void GameUI::itemuseLindUp()
{
    hSound::sharedInstand()->Sound_Effect("sound/04.ogg");
    auto* control = hGameControl::shareInstance();
    int a = control->itemLineUpCount;
    if (a > 1) {
        a = a - 1;
    } else {
        widgets::setButtonLive(lineUpItem, false);
        a = 0;
    }
    control->etcGameData_Save(SaveKind_ItemLineUpCount, a);
    control->etcGameData_Save(SaveKind_TotalItemUse_LineUp, a);
    // What the store now holds: a count read from the file above 3 was clamped on saving.
    if (lineUpCountLabel)
        lineUpCountLabel->setString(hud::format("%d/3", control->itemLineUpCount));
}

void GameUI::itemuseMove()
{
    hSound::sharedInstand()->Sound_Effect("sound/05.ogg");
    auto* control = hGameControl::shareInstance();
    int a = control->itemMoveCount;
    control->etcGameData_Save(SaveKind_TotalItemUse_Move, 0);
    if (a > 1) {
        a = a - 1;
    } else {
        widgets::setButtonLive(moveItem, false);
        a = 0;
    }
    control->etcGameData_Save(SaveKind_ItemMoveCount, a);
    control->etcGameData_Save(SaveKind_TotalItemUse_Move, a);
    if (moveItemCountLabel)
        moveItemCountLabel->setString(hud::format("%d/3", control->itemMoveCount));
}
