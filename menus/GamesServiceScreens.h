#pragma once
// The screens of the local games service, which the desktop and browser hosts open where a
// phone's host shows its games service: every achievement the game can report, reached or not,
// and the player's own best scores on each leaderboard with the newest marked. Both are panels
// over the menu background; the close button, Enter and the back key return to the main menu.
#include <ctime>
#include <string>

#include "engine/core/Events.h"
#include "engine/core/Scene.h"

class GamesServiceLayer : public eng::Layer {
public:
    enum class Kind { Achievements, Ranking };
    static constexpr int kCloseButton = 1;
    static constexpr float kPanelWidth = 440, kPanelHeight = 660;

    static eng::RefPtr<eng::Scene> achievementsScene();
    static eng::RefPtr<eng::Scene> rankingScene();
    static eng::RefPtr<GamesServiceLayer> create(Kind kind);
    bool initWithKind(Kind kind);
    const char* typeName() const override { return kind_ == Kind::Achievements ? "AchievementsLayer" : "RankingLayer"; }

private:
    void buildAchievements(eng::Node* panel, int language);
    void buildRanking(eng::Node* panel, int language);
    void close();

    Kind kind_ = Kind::Achievements;
    eng::ListenerHandle keyListener;
};

// "2027-01-02" in local time; "" for 0.
std::string gamesDateText(std::time_t at);
