/*
 * Builds undo and hint records from two lists of card entries, copying each list on its own.
 */
#include "game/board/StackGameData.h"

#include <new>

StackGameData::~StackGameData()
{
    infoA.clear();
    infoB.clear();
}

eng::RefPtr<StackGameData> StackGameData::createWithUndoData(const CardInfoVector* a, const CardInfoVector* b)
{
    auto record = eng::RefPtr<StackGameData>::adopt(new (std::nothrow) StackGameData());
    if (record)
        record->initWithCardInfo(a, b);
    return record;
}

namespace {
void copyUntilMissing(const CardInfoVector* from, CardInfoVector& to)
{
    to.clear();
    if (!from)
        return;
    for (const auto& info : *from) {
        // Each list ends at its own first null, so the two can differ in length; undoRecord then
        // uses the shorter count.
        if (!info)
            break;
        to.append(info.get());
    }
}
} // namespace

bool StackGameData::initWithCardInfo(const CardInfoVector* a, const CardInfoVector* b)
{
    copyUntilMissing(a, infoA);
    copyUntilMissing(b, infoB);
    return true;
}
