/*
 * Creates and hands out the single progress object and answers which stages can be played. The
 * first shareInstance call reads the saved game, the stage results and the settings; stageDataInit
 * then fills the stage table and reads the results again. Until that is done the table is empty,
 * and the stage queries find no stage in it.
 */
#include "progress/hGameControl.h"

#include <new>

#include "engine/core/Log.h"
#include "engine/services/Files.h"

namespace {
hGameControl* g_gameControl = nullptr;
constexpr const char* kStageDataFile = "stageinfotxt/stagedata.txt";
} // namespace

hGameControl::hGameControl()
{
    for (auto& column : savedBoard)
        for (auto& cell : column)
            cell = eng::Vec2(-2, -2);
}

hGameControl::~hGameControl()
{
    savedUndoList.clear();
    stageResults.clear();
    stageTable.clear();
    // Another object of this class must not clear the shared pointer when it goes.
    if (g_gameControl == this)
        g_gameControl = nullptr;
}

hGameControl* hGameControl::shareInstance()
{
    if (g_gameControl)
        return g_gameControl;
    g_gameControl = new (std::nothrow) hGameControl();
    if (!g_gameControl)
        return nullptr;
    g_gameControl->gameDataLoad();
    g_gameControl->loadStageResult();
    g_gameControl->etcGameData_Load();
    return g_gameControl;
}

void hGameControl::stageDataInit()
{
    hGameControl* control = shareInstance();
    if (!control)
        return;
    std::string text;
    if (!eng::Files::getInstance()->readFile(kStageDataFile, &text))
        eng::logWarn("stage", "no stage data file %s", kStageDataFile);
    control->stageTable = parseStageData(text);
    control->stageCount = static_cast<int>(control->stageTable.size());
    // The results were read before the table was known: read them again, so that the holes the
    // stages that cannot be played leave in them are passed over.
    control->loadStageResult();
}

const StageRecord* hGameControl::playableStage(int stage) const
{
    if (stage < 1 || stage > static_cast<int>(stageTable.size()))
        return nullptr;
    const StageRecord& record = stageTable[static_cast<std::size_t>(stage - 1)];
    return record.playable ? &record : nullptr;
}

bool hGameControl::isStagePlayable(int stage) const { return playableStage(stage) != nullptr; }

// Not the opposite of isStagePlayable: a stage outside the table is neither, and that is what ends
// the loop in nextStageToClear.
bool hGameControl::isStageUnplayable(int stage) const
{
    return stage >= 1 && stage <= static_cast<int>(stageTable.size()) &&
           !stageTable[static_cast<std::size_t>(stage - 1)].playable;
}

// With 4 results and stage 5 unplayable this gives 6. Once the table is used up it gives a number
// past the last stage, for which playableStage returns null.
int hGameControl::nextStageToClear() const
{
    int stage = static_cast<int>(stageResults.size()) + 1;
    while (isStageUnplayable(stage))
        ++stage;
    return stage;
}

bool hGameControl::hasSavedGame() const { return !(savedBoard[0][0] == eng::Vec2(-2, -2)); }
