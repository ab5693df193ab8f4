#pragma once
// One undo record (also a hint): two equally long lists of card records, entry i of
// infoA belonging to entry i of infoB. Undo: infoA holds each moved card with the slot it
// went to, infoB the slot it came from with what the destination held before
// ((-1,-1) empty, (-2,-2) leave untouched). Hint: infoA the card to move where it lies,
// infoB the slot it would go below, carrying the target card.
#include "engine/core/Ref.h"
#include "game/board/CardInfo.h"

class StackGameData : public eng::Ref {
public:
    CardInfoVector infoA;
    CardInfoVector infoB;

    StackGameData() = default;
    ~StackGameData() override;

    // Either list may be null (an empty list). The records are shared, not copied.
    static eng::RefPtr<StackGameData> createWithUndoData(const CardInfoVector* a, const CardInfoVector* b);
    // Copies the entries of each list, stopping at the first missing (null) entry.
    bool initWithCardInfo(const CardInfoVector* a, const CardInfoVector* b);
};

using StackGameDataList = eng::RefList<StackGameData>;
using StackGameDataVector = eng::RefVector<StackGameData>;
