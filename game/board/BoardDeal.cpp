/*
 * Lays cards into a grid by drawing them one at a time from an ordered deck, and makes and reads
 * the numbers that name classic deals. The board depends only on the deck's order and the words
 * drawn, so changing either changes every numbered deal. The grid is not cleared here: callers do
 * that first.
 */
#include "game/board/BoardDeal.h"

#include <random>

namespace board {

namespace {

// erase keeps the remaining cards in order; filling the gap with the last card would change later
// draws.
void drawInto(Grid& grid, int column, int row, Deck& deck, const RandomWords& next)
{
    const int i = drawIndex(next(), deck.size());
    grid[column][row] = deck[static_cast<std::size_t>(i)];
    deck.erase(deck.begin() + i);
}

void appendSuitFrom(Deck& deck, int suit, int firstNumber)
{
    for (int n = firstNumber; n < kNumbers; ++n)
        deck.emplace_back(static_cast<float>(suit), static_cast<float>(n));
}

} // namespace

int drawIndex(std::uint32_t word, std::size_t deckSize)
{
    // The low 31 bits: the standard library's distribution would take the high bits, so the
    // same seed would lay out another deal.
    const auto value = static_cast<int>(word & 0x7fffffffu);
    // Word 0x80000005 loses its top bit and draws index 5 from 52 cards.
    return value % static_cast<int>(deckSize);
}

void dealClassic(Grid& grid, Deck& deck, const RandomWords& next)
{
    deck.clear();
    for (int s = 0; s < kSuits; ++s)
        appendSuitFrom(deck, s, 0);
    // The 52 cards fill rows 1 to 6 and the first four columns of row 7.
    for (int r = 1; r <= 8; ++r)
        for (int c = 0; c < kColumns; ++c) {
            if (deck.empty())
                break;
            drawInto(grid, c, r, deck, next);
        }
}

void dealStage(Grid& grid, Deck& deck, const std::int32_t (&columnCardCount)[kColumns],
               const std::int32_t (&homeTopNumber)[kSuits], const RandomWords& next)
{
    deck.clear();
    for (int s = 0; s < kSuits; ++s) {
        const int p = homeTopNumber[s];
        if (p != -1)
            setSlot(grid, kFirstHomeColumn + s, 0, s, p);
        // A top of 4 leaves numbers 5 to 12; -1 leaves the whole suit.
        appendSuitFrom(deck, s, p + 1);
    }
    for (int c = 0; c < kColumns; ++c)
        for (int k = 0; k < columnCardCount[c] && 1 + k < kRows; ++k) {
            if (deck.empty())
                break;
            drawInto(grid, c, 1 + k, deck, next);
        }
}

void dealClassicNumber(Grid& grid, Deck& deck, DealNumber number)
{
    std::mt19937 generator(number);
    dealClassic(grid, deck, [&generator] { return static_cast<std::uint32_t>(generator()); });
}

DealNumber drawDealNumber(const RandomWords& next)
{
    DealNumber n = next();
    while (n == kNoDealNumber)
        n = next();
    return n;
}

DealNumber parseDealNumber(const char* text)
{
    if (!text || !*text)
        return kNoDealNumber;
    // 64 bits hold the one digit past the limit before the check below refuses it.
    std::uint64_t n = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return kNoDealNumber;
        n = n * 10 + static_cast<std::uint64_t>(*p - '0');
        if (n > kMaxDealNumber)
            return kNoDealNumber;
    }
    return static_cast<DealNumber>(n);
}

} // namespace board
