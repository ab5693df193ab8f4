#pragma once
// The HUD around the card board: clock, counters, the game buttons and (in stage games)
// the item buttons. The game scene derives from it, so board and HUD are one layer; the
// five button callbacks are virtual and overridden there. By concern: creation and buttons
// (GameUI.cpp), layouts (GameUILayout.cpp), clock and counters (GameUIClock.cpp), items
// (GameUIItems.cpp) and the stage rating (GameUIStageRating.cpp).
#include "engine/core/Scene.h"
#include "widgets/TextFit.h"

namespace eng {
class Label;
class LabelAtlas;
class MenuItem;
class ProgressTimer;
class Sprite;
} // namespace eng

class GameUI : public eng::Layer {
public:
    ~GameUI() override;
    bool init() override;
    const char* typeName() const override { return "GameUI"; }

    virtual void UndoButtonCallback() {}
    virtual void HintButtonCallback() {}
    virtual void PauseButtonCallback() {}
    virtual void firstItemUseCallback(eng::Ref* sender) { (void)sender; }
    virtual void secondItemUseCallback(eng::Ref* sender) { (void)sender; }
    // What the pause and result overlays ask of the game scene (which overrides them).
    virtual void RetryGame() {}
    virtual void CardReset() {}
    virtual void NextStage() {}
    virtual void setIsPlayable(bool playable) { (void)playable; }
    // The pause overlay's delayed leave: the scene stops reacting to the back key.
    virtual void disableBackKey() {}

    virtual int get_nStageKind() { return nStageKind; }
    virtual void set_nStageKind(int stage) { nStageKind = stage; }

    void setClassicModeUI();
    void setStageModeUI();

    void timerSchedule(float dt);
    void startTimer();
    void pauseTimer();
    void resetTimer();
    int getGameTime() const { return nGameTime; }
    bool isTimerRunning() const;

    void undoCount(int n);
    void moveCount(int n);
    void cardCount(int n);

    void menuItmeAllDisable();
    void menuItmeAllEnable();
    void menuItmeAllHide();
    void menuItmeAllDispaly();

    void itemuseLindUp();
    void itemuseMove();

    void MenuCallback(eng::Ref* sender);

    // The stage rating (GameUIStageRating.cpp): removes the rating stars and zeroes the bars'
    // shown percentages (a new game's counter resets bring the stars back); the animated loss
    // of the rightmost star; the end of that animation.
    void StageUIReset();
    void starDel();
    void removeImg(eng::Node* node);

    // Read-only views for tests and node dumps.
    eng::MenuItem* hintButton() const { return hintItem; }
    eng::MenuItem* undoButton() const { return undoItem; }
    eng::MenuItem* pauseButton() const { return pauseItem; }
    eng::MenuItem* lineUpButton() const { return lineUpItem; }
    eng::MenuItem* moveButton() const { return moveItem; }
    eng::Label* undoLabel() const { return undoCountLabel; }
    eng::Label* moveLabel() const { return moveCountLabel; }
    eng::Label* cardLabel() const { return cardCountLabel; }
    eng::Label* stageClockLabel() const { return stageTimeLabel; }
    eng::Label* stageLabel() const { return stageNumberLabel; }
    eng::ProgressTimer* timeRatingBar() const { return timeBar; }
    eng::ProgressTimer* undoRatingBar() const { return undoBar; }
    eng::ProgressTimer* moveRatingBar() const { return moveBar; }
    eng::LabelAtlas* hourAtlas() const { return hourLabel; }
    eng::LabelAtlas* minuteAtlas() const { return minuteLabel; }
    eng::LabelAtlas* secondAtlas() const { return secondLabel; }

protected:
    GameUI() = default;
    bool isStageMode() const { return nStageKind != -1; }
    // Rating update of one criterion (time 0, undos 1, moves 2) with its current value.
    void ratingUpdate(int criterion, int value);

    int nStageKind = -1;
    int nGameTime = -1;

    eng::MenuItem* hintItem = nullptr;
    eng::MenuItem* undoItem = nullptr;
    eng::MenuItem* pauseItem = nullptr;
    eng::MenuItem* lineUpItem = nullptr;
    eng::MenuItem* moveItem = nullptr;
    eng::LabelAtlas* hourLabel = nullptr;
    eng::LabelAtlas* minuteLabel = nullptr;
    eng::LabelAtlas* secondLabel = nullptr;
    eng::Label* cardCountLabel = nullptr;
    eng::Label* stageTimeLabel = nullptr;
    eng::Label* undoCountLabel = nullptr;
    eng::Label* moveCountLabel = nullptr;
    eng::Label* stageNumberLabel = nullptr;
    eng::Label* lineUpCountLabel = nullptr;
    eng::Label* moveItemCountLabel = nullptr;
    // The counters' texts fitted into their info boxes (and the stage number into its plate).
    widgets::FittedText cardCountText, stageTimeText, undoCountText, moveCountText, stageNumberText;
    eng::ProgressTimer* timeBar = nullptr;
    eng::ProgressTimer* undoBar = nullptr;
    eng::ProgressTimer* moveBar = nullptr;
};
