#pragma once
// Screenshots: a draw list drawn with SDL's software renderer into an off-screen surface
// of the frame size, written as PNG. Both backends take theirs this way.
#include <string>

#include "engine/core/Math.h"

namespace eng {
class DrawList;
}

namespace sdl {

// False (and a log line) on a bad path or size, or when the file cannot be written.
bool writeScreenshot(const eng::DrawList& list, eng::Size designSize, eng::Size frameSize, const std::string& pngPath);
// The director's running scene as writeScreenshot draws it.
bool writeSceneScreenshot(eng::Size frameSize, const std::string& pngPath);

} // namespace sdl
