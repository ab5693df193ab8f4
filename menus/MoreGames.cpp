#include "menus/MoreGames.h"

#include "app/bridge/hNetworkMessage.h"

bool moreGamesScreenReady()
{
    // NOT-BUILT-YET: the more-games catalogue; this becomes
    // MoreManager::getInstance()->isMoreViewOk(). Until then the host's page is used.
    return false;
}

void askHostForMoreGames()
{
    hNetworkMessage* host = hNetworkMessage::SharedInstance();
    host->analytics_Event("MAINMENU", "SELECT", "MAIN_MOREGAME");
    host->JniMessage(101, 0);
}
