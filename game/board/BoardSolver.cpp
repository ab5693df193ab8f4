#include "game/board/BoardSolver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace board {

namespace {

constexpr std::uint8_t kNoCard = 0xff;
constexpr int kColumnRows = kLastRow; // rows 1..19 of a column
constexpr int kFromCell = kColumns;   // move sources and targets 8..11: reserve cells
constexpr int kToCell = kColumns;     // a move to "a free reserve cell"
constexpr int kToHome = kColumns + 1;

int suitOf(std::uint8_t card) { return card / kNumbers; }
int numberOf(std::uint8_t card) { return card % kNumbers; }

// The board in a form the search can copy and test quickly; the rules themselves stay with
// BoardRules (the colour test and the capacity are its functions, tabled once).
struct Position {
    std::uint8_t column[kColumns][kColumnRows];
    std::uint8_t length[kColumns];
    std::uint8_t cell[kReserveCells];
    std::int8_t home[kSuits];
};

struct Rules {
    bool mayLieBelow[kCards][kCards]; // [card][target]
    long capacity[kReserveCells + 1][kColumns + 1][2];
    Rules()
    {
        for (int a = 0; a < kCards; ++a)
            for (int b = 0; b < kCards; ++b)
                mayLieBelow[a][b] = cardOtherDecision(a / kNumbers, a % kNumbers, b / kNumbers, b % kNumbers);
        for (int f = 0; f <= kReserveCells; ++f)
            for (int e = 0; e <= kColumns; ++e)
                for (int t = 0; t < 2; ++t)
                    capacity[f][e][t] = maxMoveCardNumber(f, e, t == 1);
    }
};

const Rules& rules()
{
    static const Rules r;
    return r;
}

Position positionOf(const Grid& grid)
{
    Position p;
    std::memset(&p, kNoCard, sizeof p);
    for (int c = 0; c < kColumns; ++c) {
        int n = 0;
        for (int r = 1; r <= kLastRow; ++r) {
            const CardAt k = cardAt(grid, c, r);
            if (!k.hasCard())
                break;
            p.column[c][n++] = static_cast<std::uint8_t>(k.suit * kNumbers + k.number);
        }
        p.length[c] = static_cast<std::uint8_t>(n);
    }
    for (int c = 0; c < kReserveCells; ++c) {
        const CardAt k = cardAt(grid, c, 0);
        p.cell[c] = k.hasCard() ? static_cast<std::uint8_t>(k.suit * kNumbers + k.number) : kNoCard;
    }
    for (int s = 0; s < kSuits; ++s)
        p.home[s] = static_cast<std::int8_t>(homeTop(grid, s));
    return p;
}

int freeCells(const Position& p)
{
    int n = 0;
    for (std::uint8_t c : p.cell)
        n += c == kNoCard;
    return n;
}

int emptyColumns(const Position& p)
{
    int n = 0;
    for (std::uint8_t l : p.length)
        n += l == 0;
    return n;
}

// Cards at the foot of a column that form a run (each on the one above it).
int footRun(const Position& p, int c)
{
    const int n = p.length[c];
    if (n == 0)
        return 0;
    int run = 1;
    while (run < n && rules().mayLieBelow[p.column[c][n - run]][p.column[c][n - run - 1]])
        ++run;
    return run;
}

// The game's chain of automatic home moves (BoardRules' nextAutoHomeMove, repeated). Its end is
// the same whatever the order: a card that may go home stays allowed until it goes.
int autoHome(Position& p)
{
    int moved = 0;
    for (bool again = true; again;) {
        again = false;
        int lowest = kNumbers;
        for (int s = 0; s < kSuits; ++s)
            lowest = std::min<int>(lowest, p.home[s]);
        for (int s = 0; s < kSuits && !again; ++s) {
            if (p.home[s] > lowest + 1 || p.home[s] >= kNumbers - 1)
                continue;
            const auto wanted = static_cast<std::uint8_t>(s * kNumbers + p.home[s] + 1);
            for (std::uint8_t& c : p.cell)
                if (c == wanted) {
                    c = kNoCard;
                    again = true;
                    break;
                }
            for (int j = 0; j < kColumns && !again; ++j)
                if (p.length[j] > 0 && p.column[j][p.length[j] - 1] == wanted) {
                    p.column[j][--p.length[j]] = kNoCard;
                    again = true;
                }
            if (again) {
                ++p.home[s];
                ++moved;
            }
        }
    }
    return moved;
}

bool reached(const Position& p, const SolveTargets& targets)
{
    for (int s = 0; s < kSuits; ++s)
        if (targets[s] >= 0 && p.home[s] < targets[s])
            return false;
    return true;
}

// A move in the search: from a column 0..7 or a reserve cell 8..11; to a column 0..7, a free
// reserve cell (8) or the suit's home cell (9).
struct Step {
    std::uint8_t from = 0, to = 0, count = 0;
};

std::uint8_t topOfRun(const Position& p, const Step& m)
{
    if (m.from >= kFromCell)
        return p.cell[m.from - kFromCell];
    return p.column[m.from][p.length[m.from] - m.count];
}

void apply(Position& p, const Step& m)
{
    std::uint8_t run[kColumnRows];
    if (m.from >= kFromCell) {
        run[0] = p.cell[m.from - kFromCell];
        p.cell[m.from - kFromCell] = kNoCard;
    } else {
        const int first = p.length[m.from] - m.count;
        std::memcpy(run, &p.column[m.from][first], m.count);
        std::memset(&p.column[m.from][first], kNoCard, m.count);
        p.length[m.from] = static_cast<std::uint8_t>(first);
    }
    if (m.to == kToHome) {
        ++p.home[suitOf(run[0])];
    } else if (m.to == kToCell) {
        *std::find(p.cell, p.cell + kReserveCells, kNoCard) = run[0];
    } else {
        std::memcpy(&p.column[m.to][p.length[m.to]], run, m.count);
        p.length[m.to] = static_cast<std::uint8_t>(p.length[m.to] + m.count);
    }
}

// Every move a player may make, in the order the search tries them: home, onto cards, into an
// empty column, to a reserve cell.
void stepsOf(const Position& p, std::vector<Step>& out)
{
    out.clear();
    const Rules& r = rules();
    const int free = freeCells(p), empty = emptyColumns(p);
    const long ontoCard = r.capacity[free][empty][0], intoEmpty = r.capacity[free][empty][1];
    int foot[kColumns];
    for (int c = 0; c < kColumns; ++c)
        foot[c] = footRun(p, c);
    auto homeOk = [&](std::uint8_t card) { return p.home[suitOf(card)] + 1 == numberOf(card); };
    for (int i = 0; i < kReserveCells; ++i)
        if (p.cell[i] != kNoCard && homeOk(p.cell[i]))
            out.push_back({static_cast<std::uint8_t>(kFromCell + i), kToHome, 1});
    for (int c = 0; c < kColumns; ++c)
        if (p.length[c] > 0 && homeOk(p.column[c][p.length[c] - 1]))
            out.push_back({static_cast<std::uint8_t>(c), kToHome, 1});
    for (int d = 0; d < kColumns; ++d) {
        if (p.length[d] == 0)
            continue;
        const std::uint8_t target = p.column[d][p.length[d] - 1];
        const int want = numberOf(target) - 1; // the top card of a run that fits below it
        if (want < 0)
            continue;
        for (int c = 0; c < kColumns; ++c) {
            if (c == d || foot[c] == 0)
                continue;
            const int topNumber = numberOf(p.column[c][p.length[c] - foot[c]]);
            const int count = want >= numberOf(p.column[c][p.length[c] - 1]) && want <= topNumber
                                  ? want - numberOf(p.column[c][p.length[c] - 1]) + 1
                                  : 0;
            if (count < 1 || count > ontoCard || p.length[d] + count > kLastRow)
                continue;
            if (r.mayLieBelow[p.column[c][p.length[c] - count]][target])
                out.push_back(
                    {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(count)});
        }
        for (int i = 0; i < kReserveCells; ++i)
            if (p.cell[i] != kNoCard && r.mayLieBelow[p.cell[i]][target] && p.length[d] + 1 <= kLastRow)
                out.push_back({static_cast<std::uint8_t>(kFromCell + i), static_cast<std::uint8_t>(d), 1});
    }
    if (empty > 0) {
        const int to = static_cast<int>(std::find(p.length, p.length + kColumns, 0) - p.length);
        for (int c = 0; c < kColumns; ++c) {
            // A run that fills its column would only trade one empty column for another.
            const int most = std::min<long>(foot[c] - (foot[c] == p.length[c] ? 1 : 0), intoEmpty);
            for (int count = most; count >= 1; --count)
                out.push_back(
                    {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(count)});
        }
        for (int i = 0; i < kReserveCells; ++i)
            if (p.cell[i] != kNoCard)
                out.push_back({static_cast<std::uint8_t>(kFromCell + i), static_cast<std::uint8_t>(to), 1});
    }
    if (free > 0)
        for (int c = 0; c < kColumns; ++c)
            if (p.length[c] > 0)
                out.push_back({static_cast<std::uint8_t>(c), kToCell, 1});
}

// The grid's move for a search step taken from position p.
SolveMove moveOf(const Position& p, const Step& m)
{
    SolveMove out;
    out.count = m.count;
    if (m.from >= kFromCell) {
        out.fromColumn = m.from - kFromCell;
        out.fromRow = 0;
    } else {
        out.fromColumn = m.from;
        out.fromRow = p.length[m.from] - m.count + 1;
    }
    if (m.to == kToHome) {
        out.kind = SolveMoveKind::ToHomeCell;
        out.toColumn = kFirstHomeColumn + suitOf(topOfRun(p, m));
        out.toRow = 0;
    } else if (m.to == kToCell) {
        out.kind = SolveMoveKind::ToReserveCell;
        out.toColumn = static_cast<int>(std::find(p.cell, p.cell + kReserveCells, kNoCard) - p.cell);
        out.toRow = 0;
    } else {
        out.kind = p.length[m.to] == 0 ? SolveMoveKind::IntoEmptyColumn : SolveMoveKind::OntoCard;
        out.toColumn = m.to;
        out.toRow = p.length[m.to] + 1;
    }
    return out;
}

// A position packed for the store: each column's length and cards, the cells, the home tops.
struct Packed {
    std::uint8_t bytes[kColumns + kCards + kReserveCells + kSuits];
};

Packed pack(const Position& p)
{
    Packed k;
    std::memset(&k, kNoCard, sizeof k);
    int at = 0;
    for (int c = 0; c < kColumns; ++c) {
        k.bytes[at++] = p.length[c];
        std::memcpy(&k.bytes[at], p.column[c], p.length[c]);
        at += p.length[c];
    }
    std::memcpy(&k.bytes[kColumns + kCards], p.cell, kReserveCells);
    std::memcpy(&k.bytes[kColumns + kCards + kReserveCells], p.home, kSuits);
    return k;
}

Position unpack(const Packed& k)
{
    Position p;
    std::memset(&p, kNoCard, sizeof p);
    int at = 0;
    for (int c = 0; c < kColumns; ++c) {
        p.length[c] = k.bytes[at++];
        std::memcpy(p.column[c], &k.bytes[at], p.length[c]);
        at += p.length[c];
    }
    std::memcpy(p.cell, &k.bytes[kColumns + kCards], kReserveCells);
    std::memcpy(p.home, &k.bytes[kColumns + kCards + kReserveCells], kSuits);
    return p;
}

std::uint64_t mix(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

// A 128-bit key of the position up to the order of its columns and of its reserve cells, which
// the rules do not tell apart. Two keys from independent mixes make a false match (which could
// hide a winnable position) as unlikely as a fault of the machine.
struct Key {
    std::uint64_t a = 0, b = 0;
    bool operator==(const Key&) const = default;
};

Key keyOf(const Position& p)
{
    Key k;
    for (int c = 0; c < kColumns; ++c) {
        std::uint64_t h = 0x9e3779b97f4a7c15ull + p.length[c];
        for (int i = 0; i < p.length[c]; ++i)
            h = mix(h ^ (p.column[c][i] + 1u + (static_cast<std::uint64_t>(i) << 8)));
        k.a += mix(h ^ 0x1234567u);
        k.b += mix(h + 0x7654321987ull);
    }
    for (std::uint8_t c : p.cell) {
        k.a += mix(0xabcdefull + c) * 3;
        k.b += mix(0xfedcbaull + c) * 5;
    }
    std::uint64_t homes = 0;
    for (int s = 0; s < kSuits; ++s)
        homes = homes << 8 | static_cast<std::uint8_t>(p.home[s] + 1);
    k.a ^= mix(homes + 17);
    k.b ^= mix(homes + 0x51ed27);
    return k;
}

// Open addressing over keys; a zero key stands for an empty slot (a real one is made non-zero).
class KeySet {
public:
    explicit KeySet(std::size_t capacity = 1u << 14) : slots_(capacity) {}
    // Adds the key; false when it was there already.
    bool insert(Key k)
    {
        if (k.a == 0 && k.b == 0)
            k.a = 1;
        if ((size_ + 1) * 4 > slots_.size() * 3) // at most three quarters full
            grow();
        return place(k);
    }
    std::size_t bytes() const { return slots_.capacity() * sizeof(Key); }

private:
    bool place(const Key& k)
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = k.a & mask;; i = (i + 1) & mask) {
            if (slots_[i] == k)
                return false;
            if (slots_[i].a == 0 && slots_[i].b == 0) {
                slots_[i] = k;
                ++size_;
                return true;
            }
        }
    }
    void grow()
    {
        std::vector<Key> old(slots_.size() * 2);
        old.swap(slots_);
        size_ = 0;
        for (const Key& k : old)
            if (k.a != 0 || k.b != 0)
                place(k);
    }
    std::vector<Key> slots_;
    std::size_t size_ = 0;
};

// How a search weighs a position; lower is nearer the goal.
struct Weights {
    int wanted;   // a card still wanted home
    int blocking; // a card lying below a lower card: it must move again before that one goes home
    int cell;     // a used reserve cell
    int empty;    // an empty column (helps)
    int breaks;   // a card that does not lie on the one above it by the rules
    int cover;    // a card lying on a suit's next card for home
};

// Searches that go wrong on different deals: one that is lost in a part of the positions is
// rarely lost in the same part with other weights, so they take turns with growing budgets.
constexpr Weights kWeights[] = {
    {3, 2, 2, 2, 2, 0},
    {4, 2, 3, 4, 2, 2},
    {4, 3, 4, 4, 0, 1},
    {5, 1, 3, 3, 3, 1},
};

int score(const Position& p, const SolveTargets& targets, const Weights& w)
{
    int wanted = 0;
    for (int s = 0; s < kSuits; ++s)
        wanted += std::max(0, targets[s] - p.home[s]);
    int blocking = 0, breaks = 0, cover = 0;
    for (int c = 0; c < kColumns; ++c) {
        int lowest = kNumbers;
        for (int i = 0; i < p.length[c]; ++i) {
            const std::uint8_t card = p.column[c][i];
            const int n = numberOf(card);
            blocking += n > lowest;
            lowest = std::min(lowest, n);
            breaks += i > 0 && !rules().mayLieBelow[card][p.column[c][i - 1]];
            if (p.home[suitOf(card)] + 1 == n)
                cover += p.length[c] - 1 - i;
        }
    }
    return w.wanted * wanted + w.blocking * blocking + w.cell * (kReserveCells - freeCells(p)) -
           w.empty * emptyColumns(p) + w.breaks * breaks + w.cover * cover;
}

// A found position is kept as the step that led to it from its parent; one in every
// kReplayAtMost steps down a line also keeps its packed position, so a position is had back by
// replaying at most that many steps from one that kept it. Nearly every found position is
// expanded, so this is most of the search's memory: 12 bytes a position and a packed one for
// every few instead of one for each.
constexpr int kReplayAtMost = 8;

struct Node {
    std::uint32_t parent;  // UINT32_MAX: the start
    std::uint32_t packed;  // its packed position; UINT32_MAX: none kept
    Step step;             // from the parent
    std::uint8_t fromKept; // steps from the nearest position up the line that kept its own
};

} // namespace

bool targetsReached(const Grid& grid, const SolveTargets& targets)
{
    for (int s = 0; s < kSuits; ++s)
        if (targets[s] >= 0 && homeTop(grid, s) < targets[s])
            return false;
    return true;
}

std::string SolveMove::text() const
{
    static const char* const kinds[] = {"onto card", "into empty column", "to reserve cell", "to home cell"};
    char out[96];
    std::snprintf(out, sizeof out, "(%d,%d) x%d %s (%d,%d)", fromColumn, fromRow, count, kinds[static_cast<int>(kind)],
                  toColumn, toRow);
    return out;
}

int applyAutoHomeMoves(Grid& grid)
{
    int moved = 0;
    for (CardAt c = nextAutoHomeMove(grid); c.hasCard(); c = nextAutoHomeMove(grid), ++moved) {
        setSlot(grid, kFirstHomeColumn + c.suit, 0, c.suit, c.number);
        clearSlot(grid, c.column, c.row);
    }
    return moved;
}

int applySolveMove(Grid& grid, const SolveMove& move)
{
    CardAt run[kRows];
    const int count = std::clamp(move.count, 0, kRows);
    for (int i = 0; i < count; ++i)
        run[i] = cardAt(grid, move.fromColumn, move.fromRow + i);
    for (int i = 0; i < count; ++i) {
        clearSlot(grid, run[i].column, run[i].row);
        setSlot(grid, move.toColumn, move.toRow + i, run[i].suit, run[i].number);
    }
    return applyAutoHomeMoves(grid);
}

std::vector<SolveMove> playerMoves(const Grid& grid)
{
    const Position p = positionOf(grid);
    std::vector<Step> steps;
    stepsOf(p, steps);
    std::vector<SolveMove> out;
    out.reserve(steps.size());
    for (const Step& s : steps)
        out.push_back(moveOf(p, s));
    return out;
}

const char* solveVerdictText(SolveVerdict verdict)
{
    switch (verdict) {
    case SolveVerdict::Won:
        return "won";
    case SolveVerdict::Lost:
        return "lost";
    case SolveVerdict::Unknown:
        return "unknown";
    case SolveVerdict::Cancelled:
        return "cancelled";
    }
    return "unknown";
}

namespace {

using Clock = std::chrono::steady_clock;

// Among positions of equal score, which is expanded first: the one found first spreads the
// search over many lines (quick on most deals); the one found last follows a line deeper, which
// decides most of the deals the first way leaves undecided.
enum class Ties { FoundFirst, FoundLast };

// One best-first search with one set of weights and `budget` positions to expand. Sets the
// verdict to Won (with the line), Lost (every reachable position tried), Cancelled, or Unknown
// (budget or deadline spent).
void searchOnce(const Position& first, const SolveTargets& targets, const Weights& weights, Ties ties,
                std::size_t budget, const SolveLimits& limits, Clock::time_point began, SolveResult& result)
{
    std::vector<Node> nodes;
    nodes.reserve(1024);
    std::vector<Packed> kept;
    kept.reserve(256);
    KeySet seen;
    // score * 2^32 + arrival: the best score first, then the order of `ties`; the low 32 bits
    // give the node, as nodes are numbered in the order they are found.
    using Entry = std::int64_t;
    const std::uint32_t flip = ties == Ties::FoundLast ? 0xffffffffu : 0;
    std::vector<Entry> heap;
    heap.reserve(1024);
    const auto later = [](const Entry& x, const Entry& y) { return x > y; };
    const auto push = [&](const Position& p, std::uint32_t parent, Step step) {
        Node n{parent, UINT32_MAX, step, 0};
        if (parent != UINT32_MAX)
            n.fromKept = static_cast<std::uint8_t>(nodes[parent].fromKept + 1);
        if (parent == UINT32_MAX || n.fromKept >= kReplayAtMost) {
            n.packed = static_cast<std::uint32_t>(kept.size());
            n.fromKept = 0;
            kept.push_back(pack(p));
        }
        nodes.push_back(n);
        const auto index = static_cast<std::uint32_t>(nodes.size() - 1);
        heap.push_back(static_cast<std::int64_t>(score(p, targets, weights)) * (std::int64_t{1} << 32) +
                       (index ^ flip));
        std::push_heap(heap.begin(), heap.end(), later);
    };
    // The position of a node: the nearest kept one up its line, and the steps from there.
    const auto positionAt = [&](std::uint32_t i) {
        Step line[kReplayAtMost];
        int n = 0;
        for (; nodes[i].packed == UINT32_MAX; i = nodes[i].parent)
            line[n++] = nodes[i].step;
        Position p = unpack(kept[nodes[i].packed]);
        while (n > 0) {
            apply(p, line[--n]);
            autoHome(p);
        }
        return p;
    };
    const auto noteBytes = [&] {
        result.peakBytes =
            std::max(result.peakBytes, nodes.capacity() * sizeof(Node) + kept.capacity() * sizeof(Packed) +
                                           seen.bytes() + heap.capacity() * sizeof(Entry));
    };
    seen.insert(keyOf(first));
    push(first, UINT32_MAX, {});
    std::vector<Step> steps;
    std::uint32_t goal = UINT32_MAX;
    std::size_t expanded = 0;
    result.verdict = SolveVerdict::Lost;
    while (!heap.empty() && goal == UINT32_MAX) {
        if (expanded >= budget) {
            result.verdict = SolveVerdict::Unknown;
            break;
        }
        if ((expanded & 255) == 0) {
            noteBytes();
            if (limits.cancel && limits.cancel->load(std::memory_order_relaxed)) {
                result.verdict = SolveVerdict::Cancelled;
                break;
            }
            if (limits.seconds > 0 && std::chrono::duration<double>(Clock::now() - began).count() > limits.seconds) {
                result.verdict = SolveVerdict::Unknown;
                break;
            }
        }
        std::pop_heap(heap.begin(), heap.end(), later);
        const auto at = static_cast<std::uint32_t>(heap.back() & 0xffffffff) ^ flip;
        heap.pop_back();
        ++expanded;
        const Position here = positionAt(at);
        stepsOf(here, steps);
        for (const Step& s : steps) {
            Position next = here;
            apply(next, s);
            autoHome(next);
            if (!seen.insert(keyOf(next)))
                continue;
            push(next, at, s);
            if (reached(next, targets)) {
                goal = static_cast<std::uint32_t>(nodes.size() - 1);
                break;
            }
        }
    }
    noteBytes();
    result.expanded += expanded;
    result.stored = std::max(result.stored, nodes.size());
    if (goal == UINT32_MAX)
        return;
    result.verdict = SolveVerdict::Won;
    for (std::uint32_t i = goal; nodes[i].parent != UINT32_MAX; i = nodes[i].parent)
        result.line.push_back(moveOf(positionAt(nodes[i].parent), nodes[i].step));
    std::reverse(result.line.begin(), result.line.end());
}

} // namespace

SolveResult solveBoard(const Grid& start, const SolveTargets& targets, const SolveLimits& limits)
{
    const Clock::time_point began = Clock::now();
    SolveResult result;
    const Position first = positionOf(start);
    if (reached(first, targets)) {
        result.verdict = SolveVerdict::Won;
        return result;
    }
    // Rounds of every set of weights, each round with four times the budget of the one before;
    // the last search gets what is left of the whole budget, so a lost board is still proven.
    // From the third round on (a deal the first two left undecided) ties go to the last found.
    constexpr std::size_t kFirstRound = 1500;
    constexpr std::size_t kFoundLastFrom = kFirstRound * 16;
    const std::size_t sets = std::size(kWeights);
    for (std::size_t round = kFirstRound, turn = 0;; ++turn) {
        const std::size_t left = limits.nodeBudget - std::min(limits.nodeBudget, result.expanded);
        if (left == 0) {
            result.verdict = SolveVerdict::Unknown;
            return result;
        }
        const std::size_t budget = round * sets >= left ? left : std::min(round, left);
        const Ties ties = round >= kFoundLastFrom ? Ties::FoundLast : Ties::FoundFirst;
        searchOnce(first, targets, kWeights[turn % sets], ties, budget, limits, began, result);
        if (result.verdict != SolveVerdict::Unknown || budget == left)
            return result;
        if (turn % sets == sets - 1)
            round *= 4;
    }
}

bool onlyHomeMovesLeft(const Grid& grid, const SolveTargets& targets)
{
    Position p = positionOf(grid);
    if (freeCells(p) != kReserveCells)
        return false;
    for (int c = 0; c < kColumns; ++c)
        for (int i = 1; i < p.length[c]; ++i)
            if (numberOf(p.column[c][i]) > numberOf(p.column[c][i - 1]))
                return false;
    // Each column's foot is its lowest card, so the cards go home foot first; what the deal left
    // out (a stage deal need not hold every card) can still stop them.
    for (bool moved = true; moved && !reached(p, targets);) {
        moved = false;
        for (int c = 0; c < kColumns && !moved; ++c) {
            if (p.length[c] == 0)
                continue;
            const std::uint8_t foot = p.column[c][p.length[c] - 1];
            if (p.home[suitOf(foot)] + 1 == numberOf(foot)) {
                ++p.home[suitOf(foot)];
                p.column[c][--p.length[c]] = kNoCard;
                moved = true;
            }
        }
    }
    return reached(p, targets);
}

} // namespace board
