#pragma once
// The one switch in front of the effect player: every screen asks it to play a file,
// and it plays only while sound is on. There is no background music.
#include <string>

#include "engine/core/Ref.h"

class hSound : public eng::Ref {
public:
    bool soundOn = true;

    // Creates the instance on first use; releasing the last reference clears it.
    static hSound* sharedInstand();
    void Sound_Effect(std::string path);
    void Sound_StartBg();
    void Sound_StopBg();

    hSound() = default;
    ~hSound() override;
};
