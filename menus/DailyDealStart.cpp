/*
 * Works out today's deal number and opens the classic game, passing the number on through
 * askedDealNumber unless the saved game already is that deal.
 */
#include "menus/DailyDealStart.h"

#include "engine/core/Log.h"
#include "progress/DailyDeal.h"
#include "progress/Streaks.h"
#include "progress/hGameControl.h"
#include "widgets/Screens.h"

board::DealNumber startDealOfTheDay()
{
    const int today = daily::todayCode();
    const board::DealNumber number = daily::dealNumber(today);
    hGameControl* control = hGameControl::shareInstance();
    const bool resumed = control->hasSavedGame() && control->savedDealNumber == number;
    eng::logInfo("daily", "deal of the day %d: #%u%s", today, number, resumed ? " (resumed)" : "");
    // On a resume nothing is asked for, which leaves the saved game in place.
    if (!resumed)
        control->askedDealNumber = number;
    // Reported for a resumed deal as well.
    stats::Streaks::shared().dailyStarted(today, number);
    screens::replaceWith(Screen::ClassicGame);
    return number;
}
