#pragma once
// The one screen on which cards are played. It derives from the HUD layer, so board,
// cards and HUD are one layer. The operations are grouped by concern over several files:
// set-up (VarnelGameScene.cpp), deal, rules, touch, undo, automatic home moves, game flow,
// hint and items.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "game/SolverWorker.h"
#include "game/board/BoardDeal.h"
#include "game/board/BoardRules.h"
#include "game/board/BoardSolver.h"
#include "game/board/CardInfo.h"
#include "game/board/StackGameData.h"
#include "hud/GameChildTags.h"
#include "hud/GameUI.h"
#include "menus/WarningLayer.h"

namespace eng {
class Sprite;
}

class VarnelGameScene : public GameUI {
public:
    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<VarnelGameScene> create();
    static eng::RefPtr<eng::Scene> sceneWithStageMode(int stage);

    ~VarnelGameScene() override;
    bool init() override;
    const char* typeName() const override { return "VarnelGameScene"; }

    // --- Deal (VarnelGameSceneDeal.cpp)
    void CardShuffle();
    void CardDeal(eng::Ref* ignored);
    void CardDealInfoSet(int suit, int number, int column, int row, bool noChain);
    void CardDealNextAction(eng::Node* back);
    // The face picture of a card in the chosen deck: "card/card_%d_%d.png" (or card4/,
    // cardlarge/) of suit + 1 and number + 1.
    static std::string cardFile(int suit, int number);

    // --- Rules (VarnelGameSceneRules.cpp)
    bool CardOtherDecision(CardInfo* card, CardInfo* target);
    bool CardOtherDecision(int suit, int number);
    eng::RefPtr<CardInfo> getLengthwiseLastCardInfo(int column);
    long MaxMoveCardNumber(bool toEmpty);
    // Places `selection` below slot (column, row); row -1 is a reserve or home cell, 0 an
    // empty column. The result is inverted: kRunPlaced (false) when done, kRunRefused (true)
    // when the run is longer than the free space allows (nothing changes then).
    bool CardInfoChange(int column, int row);
    static constexpr bool kRunPlaced = false;
    static constexpr bool kRunRefused = true;
    bool varnelCardMove(CardInfo* card);
    void CardMove(bool checkHome, bool fast);
    void setCardTouchCallback(eng::Node* card, int z);

    // --- Touch (VarnelGameSceneTouch.cpp)
    bool onTouchBegin(eng::Touch* touch, eng::Event* event);
    void onTouchMove(eng::Touch* touch, eng::Event* event);
    void onTouchEnd(eng::Touch* touch, eng::Event* event);
    void SetSelectCardArray(int index);
    bool MenuForTouch(eng::Touch* touch, eng::Sprite* card);

    // --- Keyboard play (VarnelGameSceneKeys.cpp)
    // A focus over the board's slots: the arrows move it over the columns (Down) and over the
    // reserve and home cells (Up), digits 1..8 jump to a column; Enter or Space picks up the
    // longest run at the focus that may move, presses on the same place shorten it, a press
    // elsewhere drops it there by the drag's rules; Back puts it back. True when the key was
    // the board's. The focus shows from the first arrow or digit on.
    bool onBoardKey(eng::KeyCode key);
    struct BoardFocus {
        bool top = false; // the reserve and home cells' row, else the columns
        int column = 0;   // a grid column 0..7
        bool operator==(const BoardFocus&) const = default;
    };
    BoardFocus boardFocus() const { return focus; }
    bool isFocusShown() const { return focusShown; }
    bool isHoldingByKeys() const { return keyHolding; }
    // The run held by keys, top card first (empty when none).
    std::vector<board::CardAt> heldRun() const;
    // The run a press at the focus would pick up: its top row, 0 when there is none.
    int pickUpRowAtFocus() const;
    // Puts a run held by keys back where it came from (a touch does so before its own).
    void putBackHeldRun();

    // --- Undo (VarnelGameSceneUndo.cpp)
    void UndoButtonCallback() override;
    // The lost strip's button: undoes, as the undo button does, until the board is one the
    // solver found winnable, or the deal.
    void undoToWinnable();

    // --- The solver (VarnelGameSceneSolver.cpp)
    // What the game must reach: the stage's mission targets, or every king in a classic game.
    board::SolveTargets solveTargets() const;
    // The board has come to rest after a change: its verdict is looked up, or asked of the
    // worker (a search of an older board is cancelled); a lost board shows the lost strip.
    void positionSettled();
    // The board is about to change: the search of the old one and its strip go.
    void positionChanging();
    // Ends the search and the strip (a new game, the end of the game).
    void forgetSolver();
    // What the solver found for the board as it lies now: won (with its line), lost, unknown
    // or not asked (Cancelled).
    board::SolveVerdict knownVerdict() const;
    std::vector<board::SolveMove> knownLine() const;
    bool isSolving() const { return solveTicket != 0; }
    // The next move of a winning line as a hint record; a board not solved yet gets a short
    // search here. Null when no line is known.
    eng::RefPtr<StackGameData> solverHint();

    // --- Automatic finish (VarnelGameSceneAutoHome.cpp)
    // Nothing is left to decide: every card still to go home is sent, one after another, the
    // whole finish within kAutoFinishSeconds. False when the board is not such a board.
    bool startAutoFinish();
    bool isAutoFinishing() const { return autoFinishing; }
    static constexpr float kAutoFinishSeconds = 3.0f;

    // --- Automatic home moves (VarnelGameSceneAutoHome.cpp)
    void homeCellMoveCheck(float ignored);
    void homeCellMoveCheckCallback();

    // --- Game flow (VarnelGameSceneFlow.cpp)
    void resultCheckCallback(float ignored);
    void resultLayerDelay(float ignored);
    void JniMegCheckFun(float ignored);
    void onKeyRelease(eng::KeyCode key, eng::Event* event);
    // The same deal again, a new deal (of the same stage), the following stage.
    void RetryGame() override;
    void CardReset() override;
    void NextStage() override;
    void setIsPlayable(bool playable) override { isPlayable = playable; }
    void disableBackKey() override;
    void ResetItemPannel();
    void PauseButtonCallback() override;

    // --- Stage missions (VarnelGameSceneMissions.cpp)
    // Shows the stage's target cards at the end of a stage deal: a mark on each, a copy that
    // glides to its home cell and a bouncing label above it, both fading away.
    void MissionCardMove();
    void MissionCardNextImg(eng::Node* picture);
    // The mission test of a stage game: true when every target card lies on its home cell (a
    // stage that cannot be played never is). Shows the success mark (tags 50..53) of each suit
    // whose target is home and removes it from a suit whose target left again.
    bool missionsMet();

    // --- Hint (VarnelGameSceneHint.cpp) and the two items (VarnelGameSceneItems.cpp)
    void HintButtonCallback() override;
    // Adds the run hints that start from the last card of a column.
    void HintPerpendicularSave(CardInfo* last);
    // Shows the oldest waiting hint (1.5 s), then the next one, until none is left.
    void HintCardMove();
    void HintImgKill(eng::Node* picture);
    // Ends a hint display at once: the waiting hints and every hint picture go.
    void endHintDisplay();
    void firstItemUseCallback(eng::Ref* sender) override;
    void secondItemUseCallback(eng::Ref* sender) override;
    // Re-orders a column by number (the line-up item) and records it for undo.
    void itemCardSort(int column);
    void itemUseCardMove();
    std::size_t hintsWaiting() const { return hintList.size(); }
    int getItemMode() const { return itemMode; }

    // --- Read-only views (tests, benchmarks)
    const board::Grid& grid() const { return boardGrid; }
    eng::Sprite* cardPicture(int suit, int number) const { return cardSprite[suit][number]; }
    eng::Vec2 slotPosition(int column, int row) const { return cardPosition[column][row]; }
    eng::Size getCardSize() const { return cardSize; }
    const StackGameDataVector& undoRecords() const { return undoStack; }
    int getUndoNumber() const { return undoNumber; }
    int getMoveNumber() const { return moveNumber; }
    int getHintNumber() const { return hintNumber; }
    // The classic deal's number; kNoDealNumber in a stage game and in a game resumed from a
    // save that kept none.
    board::DealNumber getDealNumber() const { return dealNumber; }
    bool getIsPlayable() const { return isPlayable; }
    bool getIsTouching() const { return isTouching; }
    const CardInfo* getLastPlaced() const { return lastPlaced.get(); }
    // Where cards start when dealt and where undealt pictures wait; shared by all game scenes.
    static eng::Vec2 deckPoint();
    // Whether any of the 52 card pictures is animating.
    bool isAnyCardMoving() const;

    // Test seam: lays out an exact board at rest (pictures at their slots, no deal running),
    // with an empty undo stack and zero counters. Cards left out wait undealt at the deck;
    // a board holding a card twice is refused.
    bool loadBoardForTests(const board::Grid& grid);

protected:
    VarnelGameScene();

private:
    // Deal helpers
    void createCardPictures();
    void classicDeal();
    void stageDeal(int stage);
    bool resumeSavedGame();
    // The window's title names the classic deal.
    void showDealNumber();
    int cardsOnHomeCells() const;
    // Touch helpers
    bool dropOntoCard(CardInfo* top, int count, const eng::Rect& topBox);
    bool dropOntoPlace(CardInfo* top, int count, const eng::Rect& topBox);
    bool tapSearch(CardInfo* top, int count);
    void flyBack();
    void finishTouch(bool drop);
    void showWarning(_warningmsg msg);
    // A touch or press on no card while an item is armed: the item is disarmed; true when its
    // overlay was showing (and is gone now).
    bool dismissItemOverlays();
    // A touch or press on the card (suit, number) in its slot: the line-up item sorts by it
    // (false then), else `selection` becomes the run it picks up (empty when none may move).
    bool pickUpRun(int suit, int number, int column, int row);
    eng::Rect placeRect(int column, int row) const;
    void pushUndoRecord(const CardInfoVector& a, const CardInfoVector& b);
    // The board rule for the last placed card, applied to `lastPlaced`.
    void notePlaced(const CardInfo& top, int column, int row);
    // Every card picture not yet at its grid slot: its sound and slot code, no touch accepted
    // meanwhile, then `way` to the slot (z 200 on the way, row x 10 at rest). Whether any
    // picture had to go: none does when the board has not changed.
    bool sendPicturesToGrid(const std::function<eng::ActionPtr(int column, int row)>& way);
    void saveClassicGame();
    // Solver helpers
    // A winning line is kept once for all the boards along it: each knows where its part starts.
    struct SolverMemo {
        board::SolveVerdict verdict = board::SolveVerdict::Unknown;
        std::shared_ptr<const std::vector<board::SolveMove>> line;
        std::size_t from = 0;
    };
    void noteSolveAnswer(const board::Grid& grid, const board::SolveResult& result);
    void cancelSearch();
    void removeLostStrip();
    void showLostStrip();
    bool undoNewestRecord();
    // Automatic finish helpers
    void autoFinishStep(float dt);
    bool sendOneCardHome();
    void endAutoFinish();
    // Keyboard helpers
    // Tab and Shift+Tab walk the HUD's buttons and the lost strip's; the arrows stay the board's.
    void addButtonWalk();
    void hideBoardFocus();
    void moveFocus(eng::KeyCode key);
    void pickUpAtFocus();
    void dropAtFocus();
    void shortenHeldRun();
    bool placeHeldRunAtFocus(int count);
    void hoverHeldRun();
    void showFocusRing();
    // Row-0 slots in the order they show, left to right (the side setting swaps the groups).
    std::vector<int> topRowOrder() const;
    // Flow helpers
    void addShortcutKeys();
    bool openPauseLayer();
    void startResultDelay();
    bool isDealing() const;
    void stopPendingChecks();
    void picturesBackToDeck();
    void zeroCounters();
    // Every picture back to the deck, the counters at zero and the deal of the board as it
    // stands, the buttons hidden until it ends.
    void redealFromDeck();

public:
    static constexpr int kDealChainTag = 7001;
    static constexpr int kHomeCheckTag = 7002;
    static constexpr int kAutoFinishTag = 7003; // runs while the automatic finish does
    // Keys of the scene's timers.
    static constexpr const char* kResultCheckKey = "resultCheckCallback";
    static constexpr const char* kResultDelayKey = "resultLayerDelay";
    static constexpr const char* kMessageCheckKey = "JniMegCheckFun";
    static constexpr const char* kAutoFinishKey = "autoFinishStep";

protected:
    bool isPlayable = false;
    bool isTouchAccepted = false;
    bool isTouching = false;
    eng::Size cardSize;
    eng::RefPtr<CardInfoList> selection;
    eng::Vec2 cardPosition[board::kColumns][board::kRows];
    eng::Vec2 touchOffset;
    board::Grid boardGrid;
    eng::Sprite* cardSprite[board::kSuits][board::kNumbers] = {};
    eng::RefPtr<CardInfo> lastPlaced;
    bool tapPending = false;
    eng::Vec2 touchStart;
    StackGameDataVector undoStack;
    StackGameDataVector hintList;
    int undoNumber = 0;
    int moveNumber = 0;
    int hintNumber = 0;
    board::DealNumber dealNumber = board::kNoDealNumber;
    std::string titleShown; // the window title this scene set
    // kItemModeMove while the move item is armed: the next drop ignores the rules.
    static constexpr int kItemModeNone = 0;
    static constexpr int kItemModeMove = 2;
    int itemMode = kItemModeNone;
    // Registered for the scene's whole life; the handles remove them with it.
    eng::ListenerHandle keyListener;
    eng::ListenerHandle touchListener;

    // The keyboard focus and the run it holds (keyHolding: `selection` was picked up by keys).
    BoardFocus focus;
    BoardFocus heldFrom;
    bool focusShown = false;
    bool keyHolding = false;
    eng::Node* focusRing = nullptr;

    // The deck list of the deal in progress: (suit, number) not yet placed.
    board::Deck deckList;

    // What the solver said of the boards of this deal, by board; the search under way.
    std::unordered_map<std::string, SolverMemo> solverMemo;
    SolverWorker::Ticket solveTicket = 0;
    std::string solvingKey;
    std::string lostStripKey; // the board the lost strip speaks of

    // The automatic finish under way: seconds since it began, cards sent, seconds per card.
    bool autoFinishing = false;
    float finishElapsed = 0;
    int finishSent = 0;
    float finishInterval = 0;
};
