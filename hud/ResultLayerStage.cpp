// The stage result: its darkening, buttons and share button.
// NOT-BUILT-YET: the table of record and mission, the small and big stars with their
// animation (StarAni, StarParticle, StarNextAni), storing the stage result and the host
// notice of every third result; until then the share button fades in as with no star.
#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "hud/HudNodes.h"
#include "hud/ResultLayer.h"
#include "progress/hGameControl.h"
#include "widgets/PictureButton.h"

bool ResultLayer::initWithStageMode(int stage, int time, int undos, int moves)
{
    (void)time;
    (void)undos;
    (void)moves;
    if (!initOverlay(150))
        return false;

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    auto retry = makeButton(localised("language/popup_button_retry"), Button_Retry);
    auto stageSelect = makeButton(localised("language/mainmenu_button_stageselect"), Button_StageSelect);
    auto next = makeButton("result/result_button_next.png", Button_Next);
    if (retry && stageSelect && next) {
        if (stage >= hGameControl::shareInstance()->stageCount) {
            next->setEnabled(false);
            next->setColor(widgets::kPressedGrey);
        }
        auto buttons = eng::Menu::create({retry.get(), stageSelect.get(), next.get()});
        buttons->alignItemsVerticallyWithPadding(20);
        buttons->setPosition(0.5f * w, 0.18f * h);
        addChild(buttons, 0);
    }

    addShareButton(0.88f * w, 0.765f * h);
    fadeInShareButton(0.5f);
    hud::holdKeysBelow(this);
    hNetworkMessage::SharedInstance()->analytics_Event("RESULT", "VIEW", "RESULT_VIEW");
    return true;
}
