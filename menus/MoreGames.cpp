#include "menus/MoreGames.h"

#include "app/bridge/hNetworkMessage.h"

void askHostForMoreGames()
{
    hNetworkMessage* host = hNetworkMessage::SharedInstance();
    host->analytics_Event("MAINMENU", "SELECT", "MAIN_MOREGAME");
    host->JniMessage(101, 0);
}
