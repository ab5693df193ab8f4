/*
 * Answers games-service requests inside the game itself. Achievements and scores go to the shared
 * games record, the two list screens open through the screen changer, and notices become strips on
 * the running scene; all of these are queued for the engine thread through one helper. The share
 * text and the catalogue check instead run directly in the caller and return their result at once.
 */
#include "app/LocalGamesService.h"

#include <cstdio>
#include <functional>

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "menus/WarningLayer.h"
#include "progress/GamesServiceRecord.h"
#include "progress/GamesWords.h"
#include "progress/hGameControl.h"
#include "promo/MoreManager.h"
#include "widgets/Screens.h"

namespace localgames {

namespace {

constexpr const char* kGameName = "Varnel";
constexpr int kNoticeZ = 1000;         // over every popup of the running screen
constexpr int kNoticeTagBase = 0x4e00; // the strip's tag: this plus the notice

void later(std::function<void()> fn)
{
    eng::Director::getInstance()->getScheduler()->postToEngineThread(std::move(fn));
}

// Falls back to language 0 when the bridge could not be created.
int language()
{
    const hNetworkMessage* host = hNetworkMessage::SharedInstance();
    return host ? host->languageCode.load() : 0;
}

} // namespace

void reportAchievement(int number)
{
    // The clock is read when the queued task runs, so the recorded time is that of the engine
    // thread's turn, not of this call.
    later([number] { games::Record::shared().reach(number, eng::clockNow()); });
}

void submitClassicWins(int wins)
{
    later([wins] { games::Record::shared().submit(games::Board::ClassicWins, wins, eng::clockNow()); });
}

void submitStars(int stars)
{
    later([stars] { games::Record::shared().submit(games::Board::Stars, stars, eng::clockNow()); });
}

void showAchievements()
{
    later([] { screens::replaceWith(Screen::Achievements); });
}

void showRanking()
{
    later([] { screens::replaceWith(Screen::Ranking); });
}

std::string shareText(const std::string& link)
{
    std::string text = kGameName;
    const hGameControl* control = hGameControl::shareInstance();
    const int lang = language();
    // With no wins the text is just the game's name and the link; the best time is added only
    // after a win count.
    if (control && control->winCount > 0) {
        text += " - ";
        text += gamesWord(GamesWord::ClassicWinsBoard, lang);
        text += ": " + std::to_string(control->winCount);
        if (control->bestTimeKnown) {
            char clock[40];
            // Whole seconds split into hours, minutes and seconds: 3725 gives 01:02:05. The
            // remainder by 100 keeps the hours to two digits.
            const int t = control->bestTime;
            std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", t / 3600 % 100, t / 60 % 60, t % 60);
            text += ", ";
            text += gamesWord(GamesWord::BestTime, lang);
            text += ": ";
            text += clock;
        }
    }
    if (!link.empty())
        text += " " + link;
    return text;
}

void showNotice(Notice notice)
{
    later([notice] {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        const int tag = kNoticeTagBase + static_cast<int>(notice);
        // Checked inside the queued task, so of two quick requests the second already finds the
        // first one's strip. Each notice has its own tag, so different notices can show together.
        if (!scene || scene->getChildByTag(tag))
            return;
        const GamesWord word = notice == Notice::Copied                 ? GamesWord::Copied
                               : notice == Notice::CatalogueUnreachable ? GamesWord::CatalogueUnreachable
                                                                        : GamesWord::OpenedInBrowser;
        if (auto strip = WarningLayer::createWithText(gamesWord(word, language()), 21))
            scene->addChild(strip, kNoticeZ, tag);
    });
}

bool catalogueReady() { return MoreManager::getInstance()->ready; }

} // namespace localgames
