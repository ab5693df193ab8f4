#pragma once
// The one holder of the player's progress and of what several screens share: the saved
// game in progress, statistics and settings, stage results, the stage table and a few
// run-time flags. Every change that must survive is written to its file at once.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/services/Value.h"
#include "game/board/BoardDeal.h"
#include "game/board/BoardRules.h"
#include "game/board/StackGameData.h"
#include "progress/StageRecord.h"

enum _saveGameDataKind {
    SaveKind_WinCount = 0,
    SaveKind_LoseCount = 1,
    SaveKind_BestTime = 2,
    SaveKind_ItemLineUpCount = 3,
    SaveKind_ItemMoveCount = 4,
    SaveKind_LastPlayDay = 5,
    SaveKind_Sound = 6,
    SaveKind_TotalItemUse_LineUp = 7,
    SaveKind_TotalItemUse_Move = 8,
    SaveKind_HomecellPositon = 9,
    SaveKind_GameStartCount = 10,
    eSaveKind_Agree = 11,
};

enum _achievementType {
    AchieveType_WinCount = 0,
    AchieveType_ItemLineUp = 1,
    AchieveType_ItemMove = 2,
    AchieveType_Undo = 3,
    AchieveType_Hint = 4,
};

enum _nationWord {
    Word_Exit = 0,
    Word_Review = 1,
    Word_NotHint = 2,
    Word_DontMove = 3,
    Word_NotSpaceCell = 4,
    // The strip over a board that can no longer be won, and its button that undoes to one
    // that could.
    Word_NoWinLeft = 5,
    Word_UndoToWinnable = 6,
    Word_Deal = 7, // "Deal" of the label "Deal #1234567"
    Word_LastWord = Word_Deal,
};

class hGameControl : public eng::Ref {
public:
    bool isAgreed = false;
    board::Grid savedBoard; // (-2, -2) in cell [0][0]: no saved game
    StackGameDataVector savedUndoList;
    int savedTimeCount = 0;
    int savedUndoNumber = 0;
    board::DealNumber savedDealNumber = board::kNoDealNumber; // none in a save of an older build
    // The deal the player asked for by number (--deal, the deal-number pad): the next classic
    // game deals it instead of resuming or drawing one. Taken (and cleared) by that deal.
    board::DealNumber askedDealNumber = board::kNoDealNumber;
    eng::Size frameSize;
    float pauseLayoutScale = 0;
    int bestTime = 5999; // 99:59, no best time yet
    // Whether bestTime is a time a won game took: false until one is offered, and for a
    // stored value that no clock can have measured (0 or below).
    bool bestTimeKnown = false;
    int winCount = 0;
    int loseCount = 0;
    int itemLineUpCount = 3;
    int itemMoveCount = 3;
    int lastPlayDay = 0;
    int gameStartCount = 0;
    bool linkToggle = true;
    int stageCount = 0;
    int totalStars = 0;
    // Entry k: best stars of stage k + 1; -1 for a stage that cannot be played and was passed
    // over (it is not written to the results file).
    std::vector<int> stageResults;
    std::vector<StageRecord> stageTable; // entry k: stage k + 1
    int totalItemUseLineUp = 0;
    int totalItemUseMove = 0;
    bool wentToBackground = false;
    int stageResultShowCount = 0;
    int homeCellPosition = 0; // 0 right, 1 left

    // Creates the object on first use and loads the saved game, the stage results and the
    // statistics and settings. Releasing the last reference clears the instance.
    static hGameControl* shareInstance();
    // Reads "stageinfotxt/stagedata.txt" into stageTable and stageCount of the instance,
    // creating the instance first when needed.
    static void stageDataInit();
    // Whether stage n (from 1) is in the stage table and can be dealt.
    bool isStagePlayable(int stage) const;
    // The record of stage n (from 1) when it is playable, else null.
    const StageRecord* playableStage(int stage) const;
    // Whether stage n (from 1) is a line of the stage table that no deal can carry out.
    bool isStageUnplayable(int stage) const;
    // The stage that opens next: the first stage after the results that can be played. A stage
    // that cannot be played never holds a clear, so it never locks the stages after it.
    int nextStageToClear() const;

    // Saved game in progress ("SaveNowGame.plist"); classic games only.
    bool hasSavedGame() const;
    bool gameDataSave(const board::Grid& grid, const StackGameDataVector* undoList, int timeCount, int undoNumber,
                      board::DealNumber dealNumber = board::kNoDealNumber);
    void gameDataLoad();
    void removeDataFile();
    // How many of the oldest undo records a classic game drops so that its saved game stays
    // within what the reader takes (0 nearly always: about 100,000 moves fit).
    static std::size_t undoRecordsToDrop(const StackGameDataVector& undoList);

    // Statistics and settings ("etcGameData.plist").
    bool etcGameData_Save(_saveGameDataKind kind, int value);
    void etcGameData_Load();

    // Stage results ("GameResultSave.plist") and the star limits of a stage.
    void saveStageResult(int stage, int stars);
    void loadStageResult();
    static int StageClear_TimeCount(int stage);
    static int StageClear_UndoNumber(int stage);
    static int StageClear_MoveCount(int stage);

    // Achievement messages that a count earns, and the words of the current language.
    void setAchevementRecode(_achievementType type, int value);
    const char* getNationWord(_nationWord word);

    hGameControl();
    ~hGameControl() override;

private:
    // Every settings key read at start or stored since, with its latest value: laid over the
    // file before each save, so that a failed write or a file damaged on the way loses nothing.
    eng::ValueMap etcGameDataKnown;
};

// The text of a word in a language; a language outside 0..15 gives English.
const char* nationWordFor(_nationWord word, int language);
