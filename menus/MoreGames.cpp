/*
 * Opens the catalogue screen when it is ready; otherwise reports the choice to analytics before
 * asking the host for its own page.
 */
#include "menus/MoreGames.h"

#include "app/bridge/hNetworkMessage.h"
#include "promo/MoreManager.h"
#include "widgets/Screens.h"

void askHostForMoreGames()
{
    hNetworkMessage* host = hNetworkMessage::SharedInstance();
    host->analytics_Event("MAINMENU", "SELECT", "MAIN_MOREGAME");
    host->JniMessage(hostmsg::kMoreGamesStore, 0);
}

bool openMoreGames()
{
    if (MoreManager::getInstance()->isMoreViewOk()) {
        screens::replaceWith(Screen::MoreGames);
        return true;
    }
    askHostForMoreGames();
    return false;
}
