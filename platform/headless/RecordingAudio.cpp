// RecordingAudio is header-only; this unit keeps the device in the headless library.
#include "platform/headless/RecordingAudio.h"
