/*
 * Checks how cards are dealt onto a board, how a slot is packed into one number, and how a deal
 * number fixes a whole board. The deal tests clear a grid, hand the dealing function a source of
 * 32-bit words, and read the result back from the grid and from what is left in the deck. Fixed
 * words make the order of the draws visible, while seeded generators check what must hold for any
 * order: no card lost or doubled, the right column lengths, one word per dealt card. The numbered
 * deals are compared with whole boards written out as text, since a number has to give the same
 * board every time.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "BoardTestHelpers.h"
#include "game/board/BoardDeal.h"
#include "game/board/SlotCode.h"

using namespace board;

namespace {

// A source of random words that counts how often it was asked.
struct CountingSource {
    // The real source; counted() passes its words on unchanged.
    RandomWords words;
    int calls = 0;
    // The returned function keeps a pointer to this object, so the object must stay in place while
    // it is used. Functions from several calls share the one count.
    RandomWords counted()
    {
        return [this] {
            ++calls;
            return words();
        };
    }
};

// How often each card lies on the board (a home cell counts its whole pile) or in the deck.
std::vector<int> cardCounts(const Grid& grid, const Deck& deck)
{
    // A card's index is suit * kNumbers + number, so a whole deck gives a one in every place; a
    // lost card shows as 0 and a doubled one as 2.
    std::vector<int> counts(kCards, 0);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            const CardAt card = cardAt(grid, c, r);
            if (!card.hasCard())
                continue;
            // A home cell shows only its top card, and the cards below it are implied: a top of 4
            // counts numbers 0 to 4, five cards. Anywhere else a card counts only itself.
            const int first = isHomeCell(c, r) ? 0 : card.number;
            for (int n = first; n <= card.number; ++n)
                ++counts[static_cast<std::size_t>(card.suit * kNumbers + n)];
        }
    // A deck entry holds the suit in x and the number in y.
    for (const eng::Vec2& card : deck)
        ++counts[static_cast<std::size_t>(static_cast<int>(card.x) * kNumbers + static_cast<int>(card.y))];
    return counts;
}

// Cards start in row 1, below the reserve and home cells, so the last filled row is also the
// number of cards, and an empty column gives 0.
std::vector<int> columnLengths(const Grid& grid)
{
    std::vector<int> lengths;
    for (int c = 0; c < kColumns; ++c)
        lengths.push_back(lastRowOfColumn(grid, c));
    return lengths;
}

// Joined into one string, such as "7,7,6", so that a failed comparison prints both lists whole.
std::string text(const std::vector<int>& values)
{
    std::string out;
    for (int v : values)
        out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

} // namespace

TEST(BoardDeal, DrawIndexTakesTheLow31BitsModuloTheDeckSize)
{
    struct Case {
        std::uint32_t word;
        std::size_t deckSize;
        int index;
    };
    // Sizes other than 52 matter because the deck shrinks with each draw, down to a single card,
    // where any word must give index 0.
    const std::vector<Case> table = {
        {0, 52, 0},
        {51, 52, 51},
        {52, 52, 0},
        {0x80000000u, 52, 0}, // the top bit is not used
        {0x80000001u, 52, 1},
        {0xffffffffu, 52, 23}, // 2147483647 mod 52
        {0x7fffffffu, 13, 10}, // 2147483647 mod 13
        {12345, 7, 4},
        {0xffffffffu, 1, 0},
    };
    for (const Case& c : table)
        EXPECT_EQ(drawIndex(c.word, c.deckSize), c.index) << std::hex << c.word << " from " << std::dec << c.deckSize;
}

TEST(BoardDeal, ClassicDealLaysTheDrawsOutRowByRowLeftToRight)
{
    // Always index 0: the deck's order; always the last index: the reverse.
    const std::vector<std::pair<int, int>> slots = {{0, 1}, {1, 1}, {7, 1}, {0, 2}, {5, 2}, {0, 7}, {3, 7}};
    Grid first;
    clearGrid(first);
    Deck deck;
    // With index 0 drawn each time, the cards come out in deck order only if taking one leaves the
    // order of the others unchanged.
    dealClassic(first, deck, [] { return 0u; });
    Grid last;
    clearGrid(last);
    int drawn = 0;
    // Before draw n, counted from 0, the deck holds 52 - n cards, so the word 51 - n is its last
    // index. The deck was emptied by the first deal and is filled anew by this one.
    dealClassic(last, deck, [&drawn] { return static_cast<std::uint32_t>(kCards - 1 - drawn++); });
    for (auto [c, r] : slots) {
        // For slot 5,2 this gives i = 8 + 5 = 13, which is suit 1, number 0. In the reversed deal
        // j = 51 - 13 = 38, which is suit 2, number 12.
        const int i = (r - 1) * kColumns + c; // the i-th card dealt
        EXPECT_EQ(cardAt(first, c, r), (CardAt{i / kNumbers, i % kNumbers, c, r})) << "slot " << c << "," << r;
        const int j = kCards - 1 - i;
        EXPECT_EQ(cardAt(last, c, r), (CardAt{j / kNumbers, j % kNumbers, c, r})) << "slot " << c << "," << r;
    }
    EXPECT_TRUE(isSlotEmpty(first, 4, 7)) << "row 7 holds four cards";
}

TEST(BoardDeal, ClassicDealPlacesEveryCardOnceWithOneDrawEach)
{
    for (unsigned seed : {1u, 2u, 42u, 2024u, 4294967295u}) {
        std::mt19937 generator(seed);
        CountingSource source{[&generator] { return static_cast<std::uint32_t>(generator()); }};
        Grid g;
        clearGrid(g);
        Deck deck;
        dealClassic(g, deck, source.counted());
        EXPECT_EQ(checkBoard(g), BoardFault::None) << "seed " << seed;
        // 52 cards are six full rows of eight and four more, which go to the first four columns.
        EXPECT_EQ(text(columnLengths(g)), "7,7,7,7,6,6,6,6") << "seed " << seed;
        for (int c = 0; c < kColumns; ++c)
            EXPECT_TRUE(isSlotEmpty(g, c, 0)) << "seed " << seed << ": reserve and home cells stay empty";
        EXPECT_TRUE(deck.empty()) << "seed " << seed;
        // The last card takes a word too, although there is no choice left. Skipping or repeating
        // a draw would change how many words a deal uses up.
        EXPECT_EQ(source.calls, kCards) << "seed " << seed;
    }
}

TEST(BoardDeal, StageDealFollowsTheStageRecord)
{
    // A home top is the highest number already at home, with -1 for none. The column counts are
    // what the record asks for; the lengths are what the deal can give.
    struct Case {
        const char* what;
        std::int32_t homeTops[kSuits];
        std::int32_t columnCards[kColumns];
        const char* lengths; // column lengths after the deal
        std::size_t deckLeft;
    };
    // Cards at home never enter the deck. Three full suits at home leave 13 cards, so columns
    // asking for five each get 5, 5 and 3. A column asking for 25 stops at 19, and 52 - 19 = 33
    // cards stay in the deck.
    const std::vector<Case> table = {
        {"ace of suit 0 at home", {0, -1, -1, -1}, {7, 7, 7, 6, 6, 6, 6, 6}, "7,7,7,6,6,6,6,6", 0},
        {"suit 0 to five and all of suit 1 at home", {4, 12, -1, -1}, {5, 5, 4, 4, 4, 4, 4, 4}, "5,5,4,4,4,4,4,4", 0},
        {"more cards asked than the deck holds", {12, 12, 12, -1}, {5, 5, 5, 5, 5, 5, 5, 5}, "5,5,3,0,0,0,0,0", 0},
        {"fewer cards asked: the rest stays", {-1, -1, -1, -1}, {1, 1, 1, 1, 1, 1, 1, 1}, "1,1,1,1,1,1,1,1", 44},
        {"a column ends at row 19", {-1, -1, -1, -1}, {25, 0, 0, 0, 0, 0, 0, 0}, "19,0,0,0,0,0,0,0", 33},
        {"every card at home", {12, 12, 12, 12}, {3, 3, 3, 3, 3, 3, 3, 3}, "0,0,0,0,0,0,0,0", 0},
    };
    for (const Case& c : table) {
        std::mt19937 generator(7);
        CountingSource source{[&generator] { return static_cast<std::uint32_t>(generator()); }};
        Grid g;
        clearGrid(g);
        Deck deck;
        dealStage(g, deck, c.columnCards, c.homeTops, source.counted());
        for (int s = 0; s < kSuits; ++s)
            EXPECT_EQ(homeTop(g, s), c.homeTops[s]) << c.what << ", suit " << s;
        EXPECT_EQ(text(columnLengths(g)), c.lengths) << c.what;
        EXPECT_EQ(deck.size(), c.deckLeft) << c.what;
        // Home piles, columns and the rest of the deck are counted together, so a card both at
        // home and dealt would show as 2.
        EXPECT_EQ(text(cardCounts(g, deck)), text(std::vector<int>(kCards, 1))) << c.what << ": each card once";
        for (int cell = 0; cell < kReserveCells; ++cell)
            EXPECT_TRUE(isSlotEmpty(g, cell, 0)) << c.what;
        int dealt = 0;
        for (int column = 0; column < kColumns; ++column)
            dealt += lastRowOfColumn(g, column);
        // Draws are compared with cards laid down, not cards asked for: the column that asks for
        // 25 uses 19 words, and a board with everything at home uses none.
        EXPECT_EQ(source.calls, dealt) << c.what << ": one draw a dealt card";
    }
}

TEST(BoardDeal, StageDealDrawsFromTheCardsAboveTheHomeTops)
{
    // Always index 0: the columns get the deck in order, which starts above each home top.
    const std::int32_t homeTops[kSuits] = {0, 11, -1, 12};
    // The deck starts with 12 + 1 + 13 + 0 = 26 cards; these counts deal four of them, leaving 22.
    const std::int32_t columnCards[kColumns] = {2, 1, 1, 0, 0, 0, 0, 0};
    Grid g;
    clearGrid(g);
    Deck deck;
    dealStage(g, deck, columnCards, homeTops, [] { return 0u; });
    EXPECT_EQ(cardAt(g, 0, 1), (CardAt{0, 1, 0, 1}));
    EXPECT_EQ(cardAt(g, 0, 2), (CardAt{0, 2, 0, 2}));
    EXPECT_EQ(cardAt(g, 1, 1), (CardAt{0, 3, 1, 1}));
    EXPECT_EQ(cardAt(g, 2, 1), (CardAt{0, 4, 2, 1}));
    // Left: suit 0 from five, the king of suit 1, all of suit 2; nothing of suit 3.
    ASSERT_EQ(deck.size(), 8u + 1u + 13u);
    // Suit 0 still has numbers 5 to 12, eight cards at indexes 0 to 7, which puts the one card of
    // suit 1 at index 8.
    EXPECT_EQ(deck.front(), eng::Vec2(0, 5));
    EXPECT_EQ(deck[8], eng::Vec2(1, 12));
    EXPECT_EQ(deck.back(), eng::Vec2(2, 12));
}

// Column 5, row 12 becomes 512, and dividing by 100 gives both back. Code 0 is a real slot, column
// 0 row 0, so zero cannot stand for an undealt card.
TEST(SlotCode, ColumnTimesHundredPlusRowAndBack)
{
    struct Case {
        int column, row, code;
    };
    const std::vector<Case> table = {{0, 0, 0}, {0, 1, 1}, {3, 0, 300}, {4, 0, 400}, {7, 19, 719}, {5, 12, 512}};
    for (const Case& c : table) {
        EXPECT_EQ(slotCode(c.column, c.row), c.code);
        EXPECT_TRUE(isDealtCode(c.code)) << c.code;
        EXPECT_EQ(slotOfCode(c.code), (Slot{c.column, c.row})) << c.code;
    }
    EXPECT_FALSE(isDealtCode(kUndealtCode));
    EXPECT_EQ(slotOfCode(kUndealtCode), Slot{}) << "an undealt picture names no slot";
}

namespace {

// The board of a numbered deal as text: rows 1..7 left to right, each card "suit.number".
std::string numberedDealText(DealNumber number)
{
    Grid grid;
    clearGrid(grid);
    Deck deck;
    dealClassicNumber(grid, deck, number);
    std::string out;
    // Every card brings its own leading space, so the text begins with one. An empty slot adds
    // nothing: the text gives the order of a row's cards, not their columns.
    for (int r = 1; r <= 7; ++r) {
        out += r == 1 ? "" : " /";
        for (int c = 0; c < kColumns; ++c) {
            const CardAt card = cardAt(grid, c, r);
            if (card.hasCard())
                out += " " + std::to_string(card.suit) + "." + std::to_string(card.number);
        }
    }
    return out;
}

} // namespace

TEST(DealNumber, TheGeneratorIsTheStandardsMersenneTwister)
{
    // The standard's own check of mt19937: its 10000th output from the default seed.
    std::mt19937 g;
    // Skips 9999 outputs, so the next call gives the 10000th. If this fails, the pinned boards
    // below fail because of the generator, not the deal.
    g.discard(9999);
    EXPECT_EQ(g(), 4123659995u);
}

TEST(DealNumber, ANumberAloneFixesItsBoard)
{
    // Pinned boards: a change of the deal, of the generator or of how it is seeded shows here.
    // Deal 1 opens with card 45 (3.6): mt19937 seeded with 1 first gives 1791095845, and
    // 1791095845 % 52 = 45.
    const std::vector<std::pair<DealNumber, std::string>> table = {
        {1, " 3.6 0.0 2.1 0.9 2.8 2.2 1.10 0.4 / 1.1 3.7 3.1 3.9 3.8 1.2 0.12 3.3 / 3.2 0.11 1.0 2.0 3.11 1.9 2.5 3.4 "
            "/ 2.12 1.4 1.6 0.3 0.8 0.7 0.10 0.6 / 1.11 1.8 1.7 2.4 2.6 3.10 1.5 0.5 / 0.2 2.10 3.0 2.3 3.12 1.3 2.11 "
            "1.12 / 2.7 3.5 0.1 2.9"},
        {2, " 3.5 3.3 0.1 2.10 0.7 1.5 0.5 3.8 / 1.2 0.10 2.11 2.9 3.12 1.3 2.8 3.1 / 2.0 1.11 2.5 0.11 3.7 1.6 0.8 "
            "2.3 / 2.7 0.12 2.1 1.9 0.4 2.2 1.12 3.6 / 3.10 3.11 2.6 1.1 3.9 1.4 2.4 3.4 / 0.9 1.10 3.0 3.2 0.6 0.2 "
            "0.3 1.7 / 0.0 1.0 1.8 2.12"},
        {1234567, " 2.9 3.3 1.11 2.1 1.8 0.1 1.9 1.6 / 1.12 0.3 0.10 3.7 1.1 0.7 2.11 1.4 / 0.4 3.5 1.2 1.5 2.4 0.5 "
                  "1.3 3.9 / 3.12 0.9 2.6 3.8 3.2 1.0 1.7 0.12 / 3.0 0.8 2.12 2.3 2.10 3.6 0.0 2.7 / 0.2 2.5 1.10 2.2 "
                  "3.11 3.10 3.4 3.1 / 2.0 0.6 2.8 0.11"},
        {kMaxDealNumber, " 2.9 1.5 2.3 1.2 0.4 0.6 0.5 0.1 / 3.6 2.1 2.12 3.4 3.7 2.2 3.1 2.10 / 0.11 1.7 3.9 2.11 2.8 "
                         "1.4 3.8 0.10 / 3.10 1.11 3.5 1.3 3.2 2.5 0.7 0.0 / 0.8 0.3 3.11 1.12 2.4 2.7 3.0 1.9 / 1.0 "
                         "1.6 2.6 2.0 3.12 3.3 0.9 1.10 / 0.12 0.2 1.1 1.8"},
    };
    for (const auto& [number, board] : table)
        EXPECT_EQ(numberedDealText(number), board) << "deal " << number;
}

TEST(DealNumber, EveryNumberedDealHoldsTheWholeDeckOnTheBoard)
{
    // The last two numbers do not fit a signed 32-bit integer, so they also cover the upper half
    // of the range.
    for (DealNumber number : {1u, 99u, 4000000000u, kMaxDealNumber}) {
        Grid grid;
        clearGrid(grid);
        Deck deck;
        dealClassicNumber(grid, deck, number);
        EXPECT_TRUE(deck.empty());
        EXPECT_EQ(text(cardCounts(grid, deck)), text(std::vector<int>(kCards, 1))) << "deal " << number;
        EXPECT_EQ(text(columnLengths(grid)), "7,7,7,7,6,6,6,6") << "deal " << number;
    }
}

TEST(DealNumber, ANewDealsNumberIsOneWordAndZeroIsDrawnAgain)
{
    // Zero is what parseDealNumber returns for text it rejects, so it cannot be a deal's number.
    // The first draw passes over both zeros and returns 77 after three words; the second goes on
    // from there with 5.
    std::vector<std::uint32_t> words = {0, 0, 77, 5};
    std::size_t k = 0;
    CountingSource source{[&] { return words[k++]; }};
    EXPECT_EQ(drawDealNumber(source.counted()), 77u);
    EXPECT_EQ(source.calls, 3);
    EXPECT_EQ(drawDealNumber(source.counted()), 5u);
    EXPECT_EQ(source.calls, 4);
}

TEST(DealNumber, ParsingTakesOnlyDigitsFromOneToTheLargestNumber)
{
    // Leading zeros are fine, but a sign, a space or a trailing letter rejects the whole text. One
    // more than the largest number gives 0, as does a run of digits too long even for 64 bits.
    const std::vector<std::pair<const char*, DealNumber>> cases = {
        {"1", 1},   {"0042", 42}, {"4294967295", kMaxDealNumber}, {"4294967296", 0}, {"0", 0}, {"", 0}, {"-5", 0},
        {"12a", 0}, {" 7", 0},    {"99999999999999999999", 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(parseDealNumber(text), number) << "'" << text << "'";
    EXPECT_EQ(parseDealNumber(nullptr), 0u);
}
