#pragma once
// A restart of the game's progress for the fuzz targets: the singletons go, and the next
// hGameControl::shareInstance() reads the files again.
#include "app/bridge/hNetworkMessage.h"
#include "progress/hGameControl.h"
#include "progress/hSound.h"

namespace fuzz {

inline void restartProgress()
{
    hGameControl::shareInstance()->release();
    hSound::sharedInstand()->release();
    hNetworkMessage::SharedInstance()->release();
}

} // namespace fuzz
