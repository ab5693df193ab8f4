#pragma once
// A card at a place: suit 0..3, number 0 (ace) .. 12 (king), column 0..7, row 0..19;
// -1 means none. In undo records suit and number -1 mark an empty slot, -2 a slot
// that undo leaves untouched.
#include <cstdint>

#include "engine/core/Ref.h"

class CardInfo : public eng::Ref {
public:
    std::int32_t nSuit = -1;
    std::int32_t nNumber = -1;
    std::int32_t nColumn = -1;
    std::int32_t nRow = -1;

    CardInfo() = default;
    ~CardInfo() override = default;
    // Sets all four fields to -1.
    virtual bool init();

    static eng::RefPtr<CardInfo> createWithCardInfo(int suit, int number, int column, int row);
    bool initWithCardInfo(int suit, int number, int column, int row);
    // Empties the record and returns it.
    CardInfo* removeCardInfo();
    // False only for the all -1 record.
    bool isCardInfo() const;
    void resetCardInfo(const CardInfo* other);
    bool equals(const CardInfo* other) const;
};

// A shared list of card records; it keeps the records it holds.
using CardInfoList = eng::RefList<CardInfo>;
using CardInfoVector = eng::RefVector<CardInfo>;
