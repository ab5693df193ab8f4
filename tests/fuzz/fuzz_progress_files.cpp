// The statistics file and the stage result file from any bytes (the input split at its first
// NUL: statistics before, stage results after): no crash; stars held to 0..3 with their sum;
// a win and a stage clear afterwards are kept by the next start.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>

#include "FuzzProgress.h"
#include "FuzzSupport.h"
#include "progress/hGameControl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = (fuzz::quietLog(), fuzz::useOwnWritableFolder());
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = std::min(input.find('\0'), input.size());
    fuzz::writePlain(folder + "etcGameData.plist", input.substr(0, cut));
    fuzz::writePlain(folder + "GameResultSave.plist", cut < input.size() ? input.substr(cut + 1) : std::string());

    hGameControl* control = hGameControl::shareInstance();
    for (int stars : control->stageResults)
        FUZZ_CHECK(stars >= 0 && stars <= 3, "stars outside 0..3");
    FUZZ_CHECK(std::accumulate(control->stageResults.begin(), control->stageResults.end(), 0) == control->totalStars,
               "total stars are not the sum");
    const int wins = control->winCount;
    const std::size_t cleared = control->stageResults.size();
    control->etcGameData_Save(SaveKind_WinCount, 0);
    control->saveStageResult(static_cast<int>(cleared) + 1, 2);
    const int winsAfter = control->winCount;
    fuzz::restartProgress();
    control = hGameControl::shareInstance();
    FUZZ_CHECK(control->winCount == winsAfter && (wins == INT32_MAX || winsAfter == wins + 1), "the win was not kept");
    FUZZ_CHECK(control->stageResults.size() == cleared + 1 && control->stageResults.back() == 2,
               "the stage clear was not kept");
    fuzz::restartProgress();
    return 0;
}
