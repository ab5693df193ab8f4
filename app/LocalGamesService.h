#pragma once
// What a host without a phone's games service (the desktop's, the page's) asks of the game to
// answer the game's requests as a phone would: the achievements and scores it keeps, the
// screens it opens, the share text and the short notices it shows. Each posts its work to the
// engine thread, so the game sees the answer in a later frame, as it sees a phone host's.
#include <string>

namespace localgames {

// Host message 108: achievement `number` (0..8) reached now; the first report keeps its time.
void reportAchievement(int number);
// Host messages 106 and 107: the classic wins or the stars to their leaderboard.
void submitClassicWins(int wins);
void submitStars(int stars);

// Host messages 117 and 116: the achievements screen, the ranking screen.
void showAchievements();
void showRanking();

// What a share says: the game, the player's classic results, and `link` when it is not empty.
std::string shareText(const std::string& link);

enum class Notice { Copied, CatalogueUnreachable, LinkOpened };
// A warning strip with the notice's words over the running screen; none while the same
// notice's strip still shows (a second press adds no second strip).
void showNotice(Notice notice);

// Whether the more-games catalogue is ready (its screen can be shown).
bool catalogueReady();

} // namespace localgames
