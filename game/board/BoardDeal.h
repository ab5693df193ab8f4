#pragma once
// The deals as plain functions over the board grid: which card goes into which slot. The
// random words come from the caller (the engine's generator in the game), so a deal is
// tested with a fixed seed or a scripted source.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/board/BoardRules.h"

namespace board {

// The deck list of a deal: (suit, number) of each card not yet placed, in order.
using Deck = std::vector<eng::Vec2>;
// One 32-bit output of the random source a draw.
using RandomWords = std::function<std::uint32_t()>;

// The index one random word draws from a deck of deckSize >= 1 cards: a uniform value over
// [0, 2^31 - 1], which is the word's low 31 bits, modulo deckSize.
int drawIndex(std::uint32_t word, std::size_t deckSize);

// Classic deal: the deck holds the 52 cards in order (suits 0..3, numbers 0..12); then rows
// 1..8, columns 0..7 within a row, each slot one draw while the deck lasts.
void dealClassic(Grid& grid, Deck& deck, const RandomWords& next);

// Stage deal: a suit whose home top p is not -1 starts with (s, p) on home cell 4 + s and only
// its cards above p in the deck; then column by column, columnCardCount[c] draws into rows
// 1, 2, ... while the deck lasts (a column ends at row 19). Cards left over stay in the deck.
void dealStage(Grid& grid, Deck& deck, const std::int32_t (&columnCardCount)[kColumns],
               const std::int32_t (&homeTopNumber)[kSuits], const RandomWords& next);

// Deal numbers: a classic deal is named by a number 1..kMaxDealNumber, and the number alone
// fixes the board: the classic deal drawn from an MT19937 generator of its own seeded with it
// (std::mt19937 is defined to the bit, so every standard library deals the same board).
using DealNumber = std::uint32_t;
constexpr DealNumber kNoDealNumber = 0;
constexpr DealNumber kMaxDealNumber = 4294967295u;
void dealClassicNumber(Grid& grid, Deck& deck, DealNumber number);
// A new deal's number: one word of `next`, a 0 drawn again.
DealNumber drawDealNumber(const RandomWords& next);
// "1234567" -> 1234567; 0 for text that is not a number 1..kMaxDealNumber (digits only).
DealNumber parseDealNumber(const char* text);

} // namespace board
