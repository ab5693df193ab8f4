#pragma once
// A card picture carries its slot in its integer user-data slot as column * 100 + row, and -1
// while it is undealt; every reader decodes it here.

namespace board {

constexpr int kUndealtCode = -1;

struct Slot {
    int column = -1;
    int row = -1;
    bool operator==(const Slot&) const = default;
};

constexpr int slotCode(int column, int row) { return column * 100 + row; }
constexpr bool isDealtCode(int code) { return code >= 0; }
// The slot a code names; an undealt picture gives (-1, -1).
constexpr Slot slotOfCode(int code) { return isDealtCode(code) ? Slot{code / 100, code % 100} : Slot{}; }

} // namespace board
