#include "progress/hSound.h"

#include <new>

#include "engine/services/Audio.h"

namespace {
hSound* g_sound = nullptr;
}

hSound* hSound::sharedInstand()
{
    if (!g_sound)
        g_sound = new (std::nothrow) hSound();
    return g_sound;
}

hSound::~hSound()
{
    if (g_sound == this)
        g_sound = nullptr;
}

void hSound::Sound_Effect(std::string path)
{
    if (soundOn)
        eng::Audio::getInstance()->playEffect(path);
}

// No background music in this game; the calls mark where it would start and stop.
void hSound::Sound_StartBg() {}
void hSound::Sound_StopBg() {}
