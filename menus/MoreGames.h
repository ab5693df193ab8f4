#pragma once
// The more-games buttons of the main menu and of the exit popup: the catalogue screen when it
// can be shown, else the host's own more-games page.

// Whether the more-games catalogue screen can be shown now.
bool moreGamesScreenReady();

// The host's own more-games page: analytics ("MAINMENU", "SELECT", "MAIN_MOREGAME"), then (101, 0).
void askHostForMoreGames();
