#pragma once
// Opens the deal of the day (UTC date) in a classic game. When the game in progress already is
// that deal it is resumed, else that deal is dealt in its place.
#include "game/board/BoardDeal.h"

// The number dealt or resumed.
board::DealNumber startDealOfTheDay();
