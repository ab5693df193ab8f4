#pragma once
// The more-games buttons of the main menu and of the exit popup open the catalogue screen when
// MoreManager::isMoreViewOk says so, else the host's own more-games page.

// The host's own more-games page: analytics ("MAINMENU", "SELECT", "MAIN_MOREGAME"), then (101, 0).
void askHostForMoreGames();

// Asks isMoreViewOk once: true when it opened the catalogue screen, false when it asked the host.
bool openMoreGames();
