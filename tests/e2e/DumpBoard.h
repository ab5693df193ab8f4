#pragma once
// The board a `dump` event shows: the card pictures' slot codes read back into a board grid.
#include <json/value.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/board/BoardRules.h"

namespace e2e {

struct CardNode {
    int suit, number;
    float x, y;
    int user;
};

// Card faces "card/card_S_N.png" (S and N from 1) of a dump record and its children.
inline void collectCards(const Json::Value& record, std::vector<CardNode>& out)
{
    const std::string file = record["file"].asString();
    int s = 0, n = 0;
    if (record["type"].asString() == "Sprite" && std::sscanf(file.c_str(), "card/card_%d_%d.png", &s, &n) == 2 &&
        s >= 1 && n >= 1)
        out.push_back({s - 1, n - 1, record["pos"][0].asFloat(), record["pos"][1].asFloat(), record["user"].asInt()});
    for (const Json::Value& c : record["children"])
        collectCards(c, out);
}

// The board as the pictures' slot codes give it; a home cell holds its highest card.
inline bool boardOf(const Json::Value& dump, board::Grid& grid, std::vector<CardNode>* cards = nullptr)
{
    std::vector<CardNode> found;
    collectCards(dump["root"], found);
    board::clearGrid(grid);
    for (const CardNode& k : found) {
        const int c = k.user / 100, r = k.user % 100;
        if (k.user < 0 || !board::isSlotInGrid(c, r))
            return false;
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

} // namespace e2e
