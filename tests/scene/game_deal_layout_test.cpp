// The deal draws each card with the low 31 bits of one output of its generator, modulo the
// cards left; the layout of a seeded deal follows from that alone. A classic deal's generator
// is its own, seeded with the deal's number (one output of the process-wide generator); a stage
// deal draws from the process-wide generator itself.
#include <random>

#include "engine/core/Random.h"
#include "game/WinnableDeals.h"
#include "game_support.h"

using namespace gtest_game;

namespace {

// Rebuilds a seeded deal apart from the game and compares it with the board the game lays out.
// Deck repeats the draw: it masks the top bit of an mt19937 output, takes it modulo the cards left
// and erases the chosen card, keeping the others in order because later draws index into them.
// With 52 cards a value of 105 picks index 1. The deck must not be empty when drawn from, and it
// has to be filled suit by suit in rising numbers, or the same index would mean another card.
struct Deck {
    std::mt19937 gen;
    std::vector<Card> cards;
    explicit Deck(unsigned seed) : gen(seed) {}
    Card draw()
    {
        const unsigned value = gen() & 0x7fffffffu;
        const std::size_t i = value % cards.size();
        const Card c = cards[i];
        cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(i));
        return c;
    }
};

} // namespace

TEST_F(GameSceneTest, ASeededClassicDealDrawsWithTheLow31BitsOfEachOutput)
{
    for (unsigned seed : {5u, 777u, 20240601u}) {
        const unsigned number = std::mt19937(seed)();
        ASSERT_NE(number, 0u);
        Deck deck(number);
        for (int s = 0; s < 4; ++s)
            for (int n = 0; n < 13; ++n)
                deck.cards.push_back({s, n});
        board::Grid expected;
        board::clearGrid(expected);
        for (int r = 1; r <= 8; ++r)
            for (int c = 0; c < 8 && !deck.cards.empty(); ++c) {
                const Card card = deck.draw();
                board::setSlot(expected, c, r, card.suit, card.number);
            }

        // As a run's first deal: nothing prepared ahead.
        WinnableDeals::shared()->forget();
        eng::seedRandom(seed);
        VarnelGameScene* g = openClassic();
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 20; ++r)
                EXPECT_EQ(board::cardAt(g->grid(), c, r), board::cardAt(expected, c, r))
                    << "seed " << seed << " slot " << c << "," << r;
        EXPECT_EQ(g->getDealNumber(), number);
        // Leave no saved game behind for the next seed.
        hGameControl::shareInstance()->removeDataFile();
    }
}

TEST_F(GameSceneTest, ASeededStageDealDrawsWithTheLow31BitsOfEachOutput)
{
    StageRecord record;
    const int counts[8] = {6, 6, 6, 5, 5, 5, 5, 5};
    // The highest number already home for each suit, -1 for none.
    const int homes[4] = {2, -1, 0, -1};
    for (int c = 0; c < 8; ++c)
        record.columnCardCount[c] = counts[c];
    for (int s = 0; s < 4; ++s)
        record.homeTopNumber[s] = homes[s];
    auto* control = hGameControl::shareInstance();
    control->stageTable = {record};
    control->stageCount = 1;

    const unsigned seed = 99;
    Deck deck(seed);
    // Cards at home are left out: suit 0 starts at number 3, suit 1 at 0.
    for (int s = 0; s < 4; ++s)
        for (int n = homes[s] + 1; n < 13; ++n)
            deck.cards.push_back({s, n});
    board::Grid expected;
    board::clearGrid(expected);
    // Home cells are row 0 of column 4 + suit, and only the top card is placed: number 2 of suit
    // 0, number 0 of suit 2.
    board::setSlot(expected, 4, 0, 0, 2);
    board::setSlot(expected, 6, 0, 2, 0);
    // A stage is dealt column by column, unlike the classic deal, so the same draws land in other
    // slots.
    for (int c = 0; c < 8; ++c)
        for (int k = 0; k < counts[c] && !deck.cards.empty(); ++k) {
            const Card card = deck.draw();
            board::setSlot(expected, c, 1 + k, card.suit, card.number);
        }

    eng::seedRandom(seed);
    VarnelGameScene* g = openStage(1);
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 20; ++r)
            EXPECT_EQ(board::cardAt(g->grid(), c, r), board::cardAt(expected, c, r)) << "slot " << c << "," << r;
}
