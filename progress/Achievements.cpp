// Which of the host's achievements a count unlocks; the same unlock is sent every time
// its condition holds.
#include "app/bridge/hNetworkMessage.h"
#include "progress/hGameControl.h"

// A type without a case here sends nothing, and so does a value that meets none of its type's
// conditions.
void hGameControl::setAchevementRecode(_achievementType type, int value)
{
    hNetworkMessage* host = hNetworkMessage::SharedInstance();
    auto unlock = [host](int achievement) { host->JniGooglePlayMsg(hostmsg::kAchievement, achievement); };
    switch (type) {
    case AchieveType_WinCount:
        // Separate tests, not an else chain, so a high count sends the lower marks too: 600 sends
        // 1, then 2.
        if (value >= 1000)
            unlock(0);
        if (value >= 500)
            unlock(1);
        if (value >= 100)
            unlock(2);
        break;
    case AchieveType_ItemLineUp:
        if (value >= 5)
            unlock(3);
        break;
    case AchieveType_ItemMove:
        if (value >= 5)
            unlock(4);
        break;
    case AchieveType_Undo:
        // Zero has its own unlock: 0 sends 6, 30 sends 5, 1 to 29 send nothing.
        if (value >= 30)
            unlock(5);
        else if (value == 0)
            unlock(6);
        break;
    case AchieveType_Hint:
        if (value >= 30)
            unlock(7);
        else if (value == 0)
            unlock(8);
        break;
    }
}
