#pragma once
// The page's words for a screen reader: each line the game says (eng::Announcer) is added to the
// page's polite live region (#say in index.html), in its language, so the reader speaks it when
// the person is between actions. The region keeps the last lines only.
namespace web {

void speakIntoLiveRegion(); // installs the announcer's sink
void stopSpeaking();        // removes it

} // namespace web
