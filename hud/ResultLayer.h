#pragma once
// The overlay shown over the game scene when a game is won: the classic result with the
// statistics (ResultLayer.cpp) or the stage result with its stars (ResultLayerStage.cpp). The
// game scene adds it at z 500 with tag Tag_ResultLayer and reaches it only through GameUI.
#include <string>

#include "widgets/LeavingOverlay.h"

namespace eng {
class Menu;
class MenuItem;
class Node;
} // namespace eng

class GameUI;

class ResultLayer : public widgets::LeavingOverlay {
public:
    // Button identifiers, held in each item's user-data slot.
    enum ButtonId { Button_NewGame = 0, Button_Menu, Button_Retry, Button_Share, Button_StageSelect, Button_Next };
    // delayEventAction's host notification, which the stage result sends every third time.
    static constexpr int kEveryThirdResult = 6;
    static constexpr int kStatisticsButton = 7; // the classic result's; it opens the statistics screen

    static eng::RefPtr<ResultLayer> createWithClassicMode(int time);
    static eng::RefPtr<ResultLayer> createWithStageMode(int stage, int time, int undos, int moves);
    const char* typeName() const override { return "ResultLayer"; }

    bool initWithClassicMode(int time);
    bool initWithStageMode(int stage, int time, int undos, int moves);

    void StageButtonCallback(eng::Ref* sender);
    void delayEventAction(eng::Node* node, int what) override;

    // Stage result: the big stars, their bursts and after-glows.
    void StarAni();
    void StarParticle(eng::Node* star);
    void StarNextAni(eng::Node* afterGlow);

    int getStarCount() const { return starCount; }
    eng::Menu* getShareMenu() const { return shareMenu; }

    // A number of seconds as the result shows it: the hour of the day, the minute and the
    // second of its calendar time in UTC. A clock that never ticked (below 0) shows 0.
    struct ClockParts {
        int hours, minutes, seconds;
    };
    static ClockParts clockParts(int seconds);
    // The classic win rate in whole percent: 0 without wins (no games played included), 100
    // without losses, otherwise wins / (wins + losses) in single precision, truncated.
    static int winRate(int wins, int losses);

protected:
    ResultLayer();

    // The start of both set-ups: the engine's layer set-up (false when it fails), the fanfare
    // and the darkening of this alpha, which swallows the touches.
    bool initOverlay(unsigned char alpha);
    // Shared by both layouts: the share button (made transparent and bobbing; each layout
    // fades it in), the buttons and their pictures.
    void addShareButton(float x, float y);
    void fadeInShareButton(float delay);
    GameUI* gameScene() const;
    eng::RefPtr<eng::MenuItem> makeButton(const std::string& file, int id);

    eng::Menu* shareMenu = nullptr;
    int starCount = 0;
};
