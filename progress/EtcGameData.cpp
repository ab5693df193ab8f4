// Statistics and settings: "etcGameData.plist" in the writable directory.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"
#include "progress/hGameControl.h"
#include "progress/hSound.h"

namespace {

constexpr const char* kEtcFile = "etcGameData.plist";

std::string etcPath() { return eng::Files::getInstance()->writableFolder() + kEtcFile; }

// These names are the keys in the file, spelling included: changing one makes the value stored
// under the old name unreadable. A kind outside the list gives null.
const char* keyOf(_saveGameDataKind kind)
{
    switch (kind) {
    case SaveKind_WinCount:
        return "SaveKind_WinCount";
    case SaveKind_LoseCount:
        return "SaveKind_LoseCount";
    case SaveKind_BestTime:
        return "SaveKind_BestTime";
    case SaveKind_ItemLineUpCount:
        return "SaveKind_ItemLineUpCount";
    case SaveKind_ItemMoveCount:
        return "SaveKind_ItemMoveCount";
    case SaveKind_LastPlayDay:
        return "SaveKind_LastPlayDay";
    case SaveKind_Sound:
        return "SaveKind_Sound";
    case SaveKind_TotalItemUse_LineUp:
        return "SaveKind_TotalItemUse_LineUp";
    case SaveKind_TotalItemUse_Move:
        return "SaveKind_TotalItemUse_Move";
    case SaveKind_HomecellPositon:
        return "SaveKind_HomecellPositon";
    case SaveKind_GameStartCount:
        return "SaveKind_GameStartCount";
    case eSaveKind_Agree:
        return "eSaveKind_Agree";
    }
    return nullptr;
}

// Counts only grow by one; saturate instead of wrapping.
int incremented(int count) { return count == INT32_MAX ? count : count + 1; }

} // namespace

// Builds the whole file anew from three layers, later ones winning: what the file holds, what
// etcGameDataKnown holds, and the value of this call. The win, loss and item-use totals ignore
// `value` and go up by one; the other kinds take it.
bool hGameControl::etcGameData_Save(_saveGameDataKind kind, int value)
{
    // Re-read the file so that every key not touched here keeps its stored value.
    eng::ValueMap dict;
    std::string path = etcPath();
    // A file that cannot be read counts as empty, so nothing half read is written back.
    if (!eng::Files::getInstance()->isFileExist(path) || !eng::plist::readFile(path, &dict))
        dict.clear();
    // Values loaded or saved earlier in this run win over the file, so they survive if the file
    // was damaged or removed in the meantime.
    for (const auto& [known, stored] : etcGameDataKnown)
        dict[known] = stored;

    // Null for an unknown kind, so `store` must not be called from the default branch.
    const char* key = keyOf(kind);
    // One text goes into both maps, which keeps the next save from putting an older value back
    // over this one.
    auto store = [&](int v) { etcGameDataKnown[key] = dict[key] = std::to_string(v); };
    switch (kind) {
    case SaveKind_WinCount:
        // The count is raised first because the store, the achievement and the host message all
        // take the new total.
        winCount = incremented(winCount);
        store(winCount);
        setAchevementRecode(AchieveType_WinCount, winCount);
        hNetworkMessage::SharedInstance()->JniGooglePlayMsg(hostmsg::kClassicWins, winCount);
        break;
    case SaveKind_LoseCount:
        loseCount = incremented(loseCount);
        store(loseCount);
        break;
    case SaveKind_BestTime:
        // Only a time the clock has measured may become the best time: a game won before the
        // clock's first tick offers 0 or -1, which would stand for ever. The first real time
        // replaces the "none yet" default, whatever its size.
        if (value <= 0) {
            eng::logInfo("progress", "best time %d ignored: the clock had not run", value);
            // Only the best time is left alone; the file is still written below.
            break;
        }
        // With a best time of 95, a value of 80 replaces it, while 95 or 120 changes nothing.
        if (!bestTimeKnown || value < bestTime) {
            bestTime = value;
            bestTimeKnown = true;
            store(value);
        }
        break;
    case SaveKind_ItemLineUpCount:
        // The same 0..3 range as in etcGameData_Load, so a saved count reads back without a fault:
        // 5 is stored as 3.
        itemLineUpCount = std::clamp(value, 0, 3);
        store(itemLineUpCount);
        break;
    case SaveKind_ItemMoveCount:
        itemMoveCount = std::clamp(value, 0, 3);
        store(itemMoveCount);
        break;
    case SaveKind_LastPlayDay:
        lastPlayDay = value;
        store(value);
        break;
    case SaveKind_Sound: {
        store(value);
        hSound* sound = hSound::sharedInstand();
        sound->soundOn = value != 0;
        // The background music follows the switch here, with no need to load the settings again.
        if (sound->soundOn)
            sound->Sound_StartBg();
        else
            sound->Sound_StopBg();
        break;
    }
    case SaveKind_TotalItemUse_LineUp:
        totalItemUseLineUp = incremented(totalItemUseLineUp);
        store(totalItemUseLineUp);
        setAchevementRecode(AchieveType_ItemLineUp, totalItemUseLineUp);
        break;
    case SaveKind_TotalItemUse_Move:
        totalItemUseMove = incremented(totalItemUseMove);
        store(totalItemUseMove);
        setAchevementRecode(AchieveType_ItemMove, totalItemUseMove);
        break;
    // Only the two maps take the value here; the fields homeCellPosition and gameStartCount are
    // left as they are.
    case SaveKind_HomecellPositon:
    case SaveKind_GameStartCount:
        store(value);
        break;
    case eSaveKind_Agree:
        isAgreed = value != 0;
        store(value);
        break;
    // Nothing is stored for such a kind, yet the merged map is still written.
    default:
        eng::logWarn("progress", "unknown settings kind %d", static_cast<int>(kind));
        break;
    }

    // The result tells only of the file: on false the fields and etcGameDataKnown already hold the
    // new value, and the next successful save writes it.
    return eng::plist::writeFile(path, dict); // a failure is logged by the writer
}

// Sets the fields from the file. A missing or unreadable file changes nothing, and a missing key
// leaves its field as it was.
void hGameControl::etcGameData_Load()
{
    eng::ValueMap dict;
    std::string path = etcPath();
    if (!eng::Files::getInstance()->isFileExist(path) || !eng::plist::readFile(path, &dict))
        return;
    // What is wrong with the file, said in one line at the end.
    std::string faults;
    const auto fault = [&faults](const std::string& what) { faults += (faults.empty() ? "" : "; ") + what; };
    // The stored text is remembered as it stands, before it is checked or clamped, so a damaged
    // value goes back to the file until its own kind is saved.
    auto read = [&](_saveGameDataKind kind, auto&& apply) {
        auto it = dict.find(keyOf(kind));
        if (it == dict.end())
            return;
        etcGameDataKnown[it->first] = it->second;
        apply(it->second.asString());
    };
    // Every value but the agreement is a decimal number; other text reads as atoi reads it.
    auto number = [&](const char* what, const std::string& text) {
        // A fault is only noted and the number is still used: "12abc" is reported and reads as 12.
        if (!eng::isDecimalInteger(text))
            fault(std::string(what) + " \"" + text + "\" is no number");
        return eng::atoiSaturating(text);
    };
    // Counts only grow from 0; a negative one in the file is damage.
    auto count = [&](const char* what, const std::string& text) {
        const int n = number(what, text);
        if (n >= 0)
            return n;
        fault(std::string(what) + " " + std::to_string(n) + " read as 0");
        return 0;
    };
    // Items held are 0..3 (the daily refill tops them up to 3); more would be items for free.
    auto items = [&](const char* what, const std::string& text) {
        const int n = number(what, text);
        // A stored 7 is held to 3 and a stored -1 to 0, each with a fault.
        const int held = std::clamp(n, 0, 3);
        if (held != n)
            fault(std::string(what) + " " + std::to_string(n) + " held to " + std::to_string(held));
        return held;
    };
    read(SaveKind_WinCount, [&](const std::string& s) { winCount = count("win count", s); });
    read(SaveKind_LoseCount, [&](const std::string& s) { loseCount = count("loss count", s); });
    read(SaveKind_BestTime, [&](const std::string& s) {
        // The field may keep a 0 or a negative number; bestTimeKnown is then false, which lets the
        // next measured time replace it whatever its size.
        bestTime = number("best time", s);
        bestTimeKnown = bestTime > 0;
        if (!bestTimeKnown)
            fault("best time " + std::to_string(bestTime) + " is no game's time, there is no best time");
    });
    read(SaveKind_ItemLineUpCount, [&](const std::string& s) { itemLineUpCount = items("line-up items", s); });
    read(SaveKind_ItemMoveCount, [&](const std::string& s) { itemMoveCount = items("move items", s); });
    read(SaveKind_LastPlayDay, [&](const std::string& s) { lastPlayDay = number("last play day", s); });
    // Only the flag is set; unlike a save of this kind, loading neither starts nor stops the
    // music.
    read(SaveKind_Sound, [&](const std::string& s) { hSound::sharedInstand()->soundOn = number("sound", s) != 0; });
    read(SaveKind_TotalItemUse_LineUp,
         [&](const std::string& s) { totalItemUseLineUp = number("line-up items used", s); });
    read(SaveKind_TotalItemUse_Move, [&](const std::string& s) { totalItemUseMove = number("move items used", s); });
    read(SaveKind_HomecellPositon, [&](const std::string& s) { homeCellPosition = number("home cell side", s); });
    read(SaveKind_GameStartCount, [&](const std::string& s) { gameStartCount = number("game start count", s); });
    // Read as text, not as a number: empty, "0" and "false" mean no agreement, and other text,
    // such as "1" or "true", means agreement.
    read(eSaveKind_Agree, [&](const std::string& s) { isAgreed = !(s.empty() || s == "0" || s == "false"); });
    if (!faults.empty())
        eng::logWarn("progress", "%s is damaged: %s", kEtcFile, faults.c_str());
}
