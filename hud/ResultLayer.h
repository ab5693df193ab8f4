#pragma once
// The overlay shown over the game scene when a game is won: the classic result with the
// statistics (ResultLayer.cpp) or the stage result with its stars (ResultLayerStage.cpp). The
// game scene adds it at z 500 with tag Tag_ResultLayer and reaches it only through GameUI.
#include "engine/core/Scene.h"

namespace eng {
class Menu;
class Node;
} // namespace eng

class GameUI;

class ResultLayer : public eng::Layer {
public:
    // Button identifiers, held in each item's user-data slot.
    enum ButtonId { Button_NewGame = 0, Button_Menu, Button_Retry, Button_Share, Button_StageSelect, Button_Next };

    static eng::RefPtr<ResultLayer> createWithClassicMode(int time);
    static eng::RefPtr<ResultLayer> createWithStageMode(int stage, int time, int undos, int moves);
    const char* typeName() const override { return "ResultLayer"; }

    bool initWithClassicMode(int time);
    bool initWithStageMode(int stage, int time, int undos, int moves);

    void StageButtonCallback(eng::Ref* sender);
    void delayEventAction(eng::Node* node, int what);

    // Stage result: the big stars, their bursts and after-glows.
    void StarAni();
    void StarParticle(eng::Node* star);
    void StarNextAni(eng::Node* afterGlow);

    bool getIsBusy() const { return isBusy; }
    int getStarCount() const { return starCount; }

protected:
    ResultLayer();

    // Shared by both layouts: the darkening that swallows touches, the share button.
    void addDarkening(unsigned char alpha);
    void addShareButton(float x, float y);
    GameUI* gameScene() const;

    bool isBusy = false;
    eng::Menu* shareMenu = nullptr;
    int starCount = 0;
};
