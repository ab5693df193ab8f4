#pragma once
// Reading the game's board out of a driver dump: the card pictures with their slot codes, and
// the slot centres the game lays them out on (480 x 800 design area, 56 x 84 cards); a planned
// move as the drag that makes it. Shared by the end-to-end tests and the browser tests' planner.
#include <json/value.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/board/BoardRules.h"
#include "scene/game_solver.h"

namespace e2e {

struct Point {
    float x, y;
};

inline Point slotCentre(int column, int row)
{
    if (row == 0)
        return {240.0f + 58.0f * (column - 3) - (column <= 3 ? 32.0f : 26.0f), 586.0f};
    return {240.0f + 60.0f * (column - 3) - 30.0f, 400.0f + 25.0f * (4 - row) + 26.0f};
}

// A card face "card/card_S_N.png" (S and N from 1) in a dump.
struct CardNode {
    int suit, number;
    float x, y;
    int user;
    int tag;
};

// The card faces of a record and its children, in drawing order.
inline void collectCards(const Json::Value& record, std::vector<CardNode>& out)
{
    const std::string file = record["file"].asString();
    int s = 0, n = 0;
    if (record["type"].asString() == "Sprite" && std::sscanf(file.c_str(), "card/card_%d_%d.png", &s, &n) == 2 &&
        s >= 1 && n >= 1)
        out.push_back({s - 1, n - 1, record["pos"][0].asFloat(), record["pos"][1].asFloat(), record["user"].asInt(),
                       record["tag"].asInt()});
    for (const Json::Value& c : record["children"])
        collectCards(c, out);
}

// The board as the pictures' slot codes give it (a home cell holds its highest card); copies
// the game shows with a tag (hints) are not part of it. True when all 52 cards are dealt.
inline bool boardOf(const Json::Value& dump, board::Grid& grid, std::vector<CardNode>* cards = nullptr)
{
    std::vector<CardNode> all, found;
    collectCards(dump["root"], all);
    board::clearGrid(grid);
    for (const CardNode& k : all) {
        if (k.tag != -1)
            continue;
        const int c = k.user / 100, r = k.user % 100;
        if (k.user < 0 || !board::isSlotInGrid(c, r))
            return false;
        found.push_back(k);
        if (board::isHomeCell(c, r) && board::homeTop(grid, c - board::kFirstHomeColumn) > k.number)
            continue;
        board::setSlot(grid, c, r, k.suit, k.number);
    }
    if (cards)
        *cards = found;
    return found.size() == static_cast<std::size_t>(board::kCards);
}

inline bool sameBoard(const board::Grid& a, const board::Grid& b)
{
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            if (!(board::cardAt(a, c, r) == board::cardAt(b, c, r)))
                return false;
    return true;
}

// Where a planned move is picked up and dropped: above the card's centre, where the cards below
// it do not cover it, so that its centre comes to rest on the target slot.
struct Drag {
    Point from, to;
};
inline Drag dragOf(const solver::Move& m)
{
    const Point from = slotCentre(m.fromColumn, m.fromRow), to = slotCentre(m.toColumn, m.toRow);
    return {{from.x, from.y + 30}, {to.x, to.y + 30}};
}

// The move as a driver command.
inline std::string dragLine(const solver::Move& m)
{
    const Drag d = dragOf(m);
    return "drag " + std::to_string(d.from.x) + " " + std::to_string(d.from.y) + " " + std::to_string(d.to.x) + " " +
           std::to_string(d.to.y);
}

} // namespace e2e
