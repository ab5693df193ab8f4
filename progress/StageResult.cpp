// Stage results: "GameResultSave.plist" in the writable directory, and the star limits.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"
#include "progress/hGameControl.h"

namespace {

constexpr const char* kResultFile = "GameResultSave.plist";
constexpr int kNoResult = -1; // a stage that cannot be played, passed over

std::string resultPath() { return eng::Files::getInstance()->writableFolder() + kResultFile; }

// Keys count from 0 while stages count from 1, so the result of stage 1 is kept under "stage[0]".
// Saving and loading both build their keys here and must stay in step.
std::string stageKey(int i)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "stage[%d]", i);
    return buf;
}

} // namespace

void hGameControl::saveStageResult(int stage, int stars)
{
    if (stage < 1) {
        eng::logWarn("progress", "stage result for stage %d ignored", stage);
        return;
    }
    if (stars < 0 || stars > 3) {
        eng::logWarn("progress", "stage %d: %d stars held to 0..3", stage, stars);
        stars = std::clamp(stars, 0, 3);
    }
    if (isStageUnplayable(stage)) {
        eng::logWarn("progress", "stage %d cannot be played: its result is not stored", stage);
        return;
    }
    // Results are kept by stage number: a stage beyond the next one to clear (a locked stage
    // opened from the command line) has no place yet, and appending it would give its stars
    // to the next stage. The stages that cannot be played before it hold no result.
    const int next = nextStageToClear();
    if (stage > next) {
        eng::logWarn("progress", "stage %d cleared before stage %d: its result is not stored", stage, next);
        return;
    }
    if (stageResults.size() < static_cast<std::size_t>(stage)) {
        stageResults.resize(static_cast<std::size_t>(stage - 1), kNoResult);
        stageResults.push_back(stars);
    } else {
        int& best = stageResults[static_cast<std::size_t>(stage - 1)];
        if (best >= stars)
            return;
        best = stars;
    }
    eng::ValueMap dict;
    int sum = 0;
    for (std::size_t i = 0; i < stageResults.size(); ++i) {
        if (stageResults[i] == kNoResult)
            continue;
        dict[stageKey(static_cast<int>(i))] = std::to_string(stageResults[i]);
        sum += stageResults[i];
    }
    totalStars = sum;
    hNetworkMessage::SharedInstance()->JniGooglePlayMsg(hostmsg::kStageStars, totalStars);
    dict["resultGameCount"] = std::to_string(stageResults.size());
    eng::plist::writeFile(resultPath(), dict); // a failure is logged by the writer
}

void hGameControl::loadStageResult()
{
    eng::ValueMap dict;
    std::string path = resultPath();
    if (!eng::Files::getInstance()->isFileExist(path) || !eng::plist::readFile(path, &dict))
        return;
    auto count = dict.find("resultGameCount");
    if (count == dict.end())
        return;
    // What is wrong with the file, said in one line at the end.
    std::string faults;
    const auto fault = [&faults](const std::string& what) { faults += (faults.empty() ? "" : "; ") + what; };
    // A count that is no decimal number of 0 or more would read as no stage at all, and the
    // next win would write that over the stages cleared: the stages stored count instead.
    const std::string countText = count->second.asString();
    int n = eng::atoiSaturating(countText);
    const bool countKnown = eng::isDecimalInteger(countText) && n >= 0;
    if (!countKnown) {
        fault("stage count \"" + countText + "\" is no count, the stages stored are read");
        n = INT_MAX;
    }
    stageResults.clear();
    int sum = 0, unreadable = 0, clamped = 0;
    for (int i = 0; i < n; ++i) {
        auto entry = dict.find(stageKey(i));
        if (entry == dict.end()) {
            // Only a stage that cannot be played leaves a hole; any other ends the results.
            if (isStageUnplayable(i + 1)) {
                stageResults.push_back(kNoResult);
                continue;
            }
            if (countKnown)
                fault("stage count " + std::to_string(n) + ", " + std::to_string(i) + " stored");
            break;
        }
        // A star count is 0..3; anything else would break the sums and the stage select.
        const std::string text = entry->second.asString();
        int stars = eng::atoiSaturating(text);
        unreadable += !eng::isDecimalInteger(text);
        clamped += stars < 0 || stars > 3;
        stars = std::clamp(stars, 0, 3);
        stageResults.push_back(stars);
        sum += stars;
    }
    while (!stageResults.empty() && stageResults.back() == kNoResult)
        stageResults.pop_back();
    if (unreadable)
        fault(std::to_string(unreadable) + " star count(s) not a number, read as 0");
    if (clamped)
        fault(std::to_string(clamped) + " star count(s) outside 0..3 clamped");
    if (!faults.empty())
        eng::logWarn("progress", "%s is damaged: %s; %zu stage(s) read", kResultFile, faults.c_str(),
                     stageResults.size());
    totalStars = sum;
}

// Bounds are inclusive and the first match wins, so the tests must stay in ascending order: stage
// 8 gives 240, stage 9 gives 360. The limit rises and falls between bands.
int hGameControl::StageClear_TimeCount(int stage)
{
    if (stage <= 8)
        return 240;
    if (stage <= 16)
        return 360;
    if (stage <= 32)
        return 300;
    if (stage <= 48)
        return 360;
    if (stage <= 161)
        return 300;
    if (stage <= 368)
        return 240;
    return 180;
}

// The limit only falls as stages go up, from 16 to 2: stage 96 gives 14, stage 97 gives 12.
int hGameControl::StageClear_UndoNumber(int stage)
{
    if (stage <= 32)
        return 16;
    if (stage <= 96)
        return 14;
    if (stage <= 144)
        return 12;
    if (stage <= 336)
        return 10;
    if (stage <= 416)
        return 8;
    if (stage <= 464)
        return 6;
    if (stage <= 480)
        return 4;
    return 2;
}

// Rises from 65 to 142 for stages 49 to 192, then falls to 114 from stage 465 on.
int hGameControl::StageClear_MoveCount(int stage)
{
    if (stage <= 8)
        return 65;
    if (stage <= 48)
        return 108;
    if (stage <= 192)
        return 142;
    if (stage <= 400)
        return 130;
    if (stage <= 431)
        return 125;
    if (stage <= 464)
        return 120;
    return 114;
}
