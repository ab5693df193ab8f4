// The hint search (a board rule, no engine) on the heaviest board found: aim under 100 us.
// A target card takes only the two cards of the other colour one below it, so a board holds
// at most 16 hints; what costs is how many cards the hints list and how far the runs are
// walked. This board came from an annealing search that maximised the cards listed in hints:
// 11 hints listing 55 cards, one run of 10 cards, one empty column.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/board/BoardHints.h"

namespace {

struct Card {
    int suit, number;
};

const std::vector<std::vector<Card>> kLayout = {
    {{0, 8}, {2, 12}, {1, 12}, {1, 1}, {0, 6}, {2, 3}, {3, 3}, {2, 1}, {0, 2}, {3, 12}, {2, 8}},
    {{0, 11}, {3, 0}, {3, 6}, {3, 2}, {0, 7}},
    {},
    {{0, 10}, {1, 3}, {0, 0}, {0, 4}, {1, 4}, {2, 7}, {1, 11}, {1, 10}},
    {{2, 5}, {3, 11}, {2, 9}, {3, 9}},
    {{0, 12}, {1, 5}, {2, 11}, {1, 9}, {0, 9}, {1, 8}, {3, 7}, {2, 6}, {3, 5}, {2, 4}, {0, 3}, {2, 2}, {3, 1}, {1, 0}},
    {{3, 8}, {1, 7}, {1, 6}, {0, 5}},
    {{3, 4}, {2, 0}, {3, 10}, {0, 1}, {1, 2}, {2, 10}},
};

void layOut(board::Grid& grid)
{
    board::clearGrid(grid);
    for (int c = 0; c < board::kColumns; ++c)
        for (std::size_t i = 0; i < kLayout[c].size(); ++i)
            board::setSlot(grid, c, static_cast<int>(i) + 1, kLayout[c][i].suit, kLayout[c][i].number);
}

void BM_HintSearchWorstBoard(benchmark::State& state)
{
    board::Grid grid;
    layOut(grid);
    if (board::checkBoard(grid) != board::BoardFault::None) {
        state.SkipWithError("the board is not a full deck");
        return;
    }
    std::size_t hints = 0, cards = 0;
    for (auto _ : state) {
        const std::vector<board::Hint> found = board::findHints(grid);
        benchmark::DoNotOptimize(found.data());
        hints = found.size();
        cards = 0;
        for (const board::Hint& h : found)
            cards += h.cards.size();
    }
    state.counters["hints"] = double(hints);
    state.counters["cards_in_hints"] = double(cards);
}
BENCHMARK(BM_HintSearchWorstBoard)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
