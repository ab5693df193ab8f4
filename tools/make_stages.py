#!/usr/bin/python3
"""Writes assets/stageinfotxt/stagedata.txt: the 500 stages of the stage mode.

One line a stage, 16 integers, each followed by ',' and the line by '\\n':
  8 column counts, 4 target numbers by suit, 4 home tops by suit.
Numbers are card indices (0 = ace .. 12 = king), -1 = none / empty home cell.
Cards of suit s with numbers 0..hometop start on the home cell; every other card
is dealt at random into the columns, so the column counts sum to the cards not home.

Generator rules (they keep every stage winnable on almost every deal):
  * Stage n has a progress x = (n - 1) / 449, capped at 1.
  * Cards dealt D rises from 14 (stage 1) to 52 (stage 451) with a jitter of +-2;
    stages 451..500 are full deals (no home cards, all 52 dealt).
  * Target suits: 1 up to stage 60, 2 up to 180, 3 up to 320, then 4.
  * Suits without a target take the home cards first, but keep 2..5 cards in play
    early (so the deal mixes colours) and more later; target suits share the rest,
    never all 13 home (a target must have a card left to bring home).
  * Target number = home top + reach, where the reach is a growing share of the
    cards of that suit still in play: about a quarter at the start, the whole
    suit (the king) from stage ~400; in the last band every target is a king.
  * Columns get the dealt cards as evenly as possible (at most one apart, so at
    most 7 a column), the longer columns on the left, on the right or spread
    out, chosen at random; the last band always deals 7,7,7,7,6,6,6,6 or the
    mirror 6,6,6,6,7,7,7,7.
  A full deal with four kings is an ordinary game with four reserve cells and
  eight columns, which is winnable on all but a tiny share of deals; every
  earlier stage deals fewer cards into the same columns and asks for less, and
  low cards already home only widen the choice of moves. `--check N` runs a
  small solver on N random deals of every tenth stage to confirm it.
Deterministic: one fixed seed per stage, no time or environment input.
"""
import argparse
import heapq
import os
import random
import sys

STAGES = 500
FULL_FROM = 451
SEED = 0x5A17E


def target_suit_count(n):
    if n <= 60:
        return 1
    if n <= 180:
        return 2
    if n <= 320:
        return 3
    return 4


def column_counts(dealt, rng, full_band):
    base, extra = divmod(dealt, 8)
    if full_band:
        longs = [0, 1, 2, 3] if rng.random() < 0.5 else [4, 5, 6, 7]
    else:
        style = rng.randrange(3)
        if style == 0:
            longs = list(range(extra))
        elif style == 1:
            longs = list(range(8 - extra, 8))
        else:
            longs = sorted(rng.sample(range(8), extra))
    return [base + (1 if c in longs else 0) for c in range(8)]


def make_stage(n):
    rng = random.Random(SEED * 1000 + n)
    full_band = n >= FULL_FROM
    x = min(1.0, (n - 1) / 449.0)
    if full_band:
        return column_counts(52, rng, True), [12, 12, 12, 12], [-1, -1, -1, -1]

    dealt = round(14 + 38 * x) + rng.randint(-2, 2)
    dealt = max(12, min(50, dealt))
    home_cards = 52 - dealt
    k = target_suit_count(n)
    targets = sorted(rng.sample(range(4), k))
    others = [s for s in range(4) if s not in targets]

    # home[s] = number of cards of suit s on the home cell
    home = [0, 0, 0, 0]
    left = home_cards
    keep_in_play = 2 + round(3 * x)  # cards of a non-target suit left in play, at least
    for s in others:
        take = min(left, 13 - keep_in_play - rng.randint(0, 3))
        take = max(0, take)
        home[s] = take
        left -= take
    # share the rest among target suits, at most 12 each
    while left > 0:
        room = [s for s in targets if home[s] < 12]
        if not room:
            room = [s for s in others if home[s] < 13]
        s = min(room, key=lambda t: (home[t], rng.random()))
        home[s] += 1
        left -= 1

    tops = [home[s] - 1 for s in range(4)]
    goal = [-1, -1, -1, -1]
    share = min(1.0, 0.25 + 0.75 * (n - 1) / 400.0)
    for s in targets:
        in_play = 12 - tops[s]  # cards of suit s not home (>= 1)
        reach = max(1, min(in_play, round(share * in_play) + rng.randint(-1, 0)))
        goal[s] = tops[s] + reach
    return column_counts(dealt, rng, False), goal, tops


def validate(cols, goal, tops):
    assert len(cols) == 8 and len(goal) == 4 and len(tops) == 4
    assert all(0 <= c <= 19 for c in cols)
    assert all(-1 <= v <= 12 for v in goal + tops)
    assert sum(cols) == 52 - sum(t + 1 for t in tops)
    assert any(g > t for g, t in zip(goal, tops))
    assert all(g == -1 or g > t for g, t in zip(goal, tops))


# ---- optional solver used by --check ---------------------------------------------
def deal(cols, tops, rng):
    deck = [(s, v) for s in range(4) for v in range(tops[s] + 1, 13)]
    out = []
    for c in cols:
        col = []
        for _ in range(c):
            col.append(deck.pop(rng.randrange(len(deck))))
        out.append(tuple(col))
    return out


def red(suit):
    return suit in (1, 2)


def solve(columns, tops, goal, limit=400000):
    """Best-first search over single-card moves; True when the targets can be met."""
    need = [(s, g) for s, g in enumerate(goal) if g >= 0]

    def done(home):
        return all(home[s] >= g for s, g in need)

    def score(state):
        cols, cells, home = state
        h = 0
        for s, g in need:
            h += (g - home[s]) * 3
            nxt = home[s] + 1
            if nxt <= g:
                for col in cols:
                    for i, card in enumerate(col):
                        if card == (s, nxt):
                            h += len(col) - 1 - i
        return h + len([c for c in cells if c])

    def autoplay(cols, cells, home):
        cols = list(cols)
        cells = list(cells)
        home = list(home)
        moved = True
        while moved:
            moved = False
            for i, col in enumerate(cols):
                if col:
                    s, v = col[-1]
                    if home[s] == v - 1:
                        cols[i] = col[:-1]
                        home[s] = v
                        moved = True
            for i, card in enumerate(cells):
                if card and home[card[0]] == card[1] - 1:
                    home[card[0]] = card[1]
                    cells[i] = None
                    moved = True
        return tuple(cols), tuple(sorted(cells, key=lambda c: (c is None, c))), tuple(home)

    def fits(card, onto):
        return onto[1] == card[1] + 1 and red(onto[0]) != red(card[0])

    start = autoplay(tuple(columns), (None,) * 4, tuple(tops))
    seen = {start}
    heap = [(score(start), 0, start)]
    tick = 0
    while heap and tick < limit:
        _, _, state = heapq.heappop(heap)
        cols, cells, home = state
        if done(home):
            return True
        tick += 1
        free = [i for i, c in enumerate(cells) if c is None]
        nexts = []
        sources = [("col", i, col[-1]) for i, col in enumerate(cols) if col]
        sources += [("cell", i, c) for i, c in enumerate(cells) if c]
        for kind, i, card in sources:
            for j, col in enumerate(cols):
                if kind == "col" and j == i:
                    continue
                if (col and fits(card, col[-1])) or (not col and not (kind == "col" and len(cols[i]) == 1)):
                    nc = list(cols)
                    ncell = list(cells)
                    if kind == "col":
                        nc[i] = cols[i][:-1]
                    else:
                        ncell[i] = None
                    nc[j] = col + (card,)
                    nexts.append((nc, ncell, home))
            if kind == "col" and free:
                nc = list(cols)
                ncell = list(cells)
                nc[i] = cols[i][:-1]
                ncell[free[0]] = card
                nexts.append((nc, ncell, home))
        for nc, ncell, nh in nexts:
            st = autoplay(tuple(nc), tuple(ncell), nh)
            if st not in seen:
                seen.add(st)
                heapq.heappush(heap, (score(st), tick, st))
    return False


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets"))
    ap.add_argument("--check", type=int, default=0, help="solve N deals of every tenth stage")
    args = ap.parse_args()

    lines = []
    stages = []
    for n in range(1, STAGES + 1):
        cols, goal, tops = make_stage(n)
        validate(cols, goal, tops)
        stages.append((cols, goal, tops))
        lines.append("".join("%d," % v for v in cols + goal + tops) + "\n")
    path = os.path.join(args.out, "stageinfotxt", "stagedata.txt")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write("".join(lines))
    print("stages: %d -> %s" % (len(lines), os.path.relpath(path)))

    if args.check:
        rng = random.Random(7)
        failed = 0
        tried = 0
        for n in range(1, STAGES + 1, 10):
            cols, goal, tops = stages[n - 1]
            for _ in range(args.check):
                tried += 1
                if not solve(deal(cols, tops, rng), tops, goal):
                    failed += 1
                    print("stage %d: a deal was not solved within the search limit" % n)
        print("checked %d deals, %d not solved" % (tried, failed))
        return 1 if failed > tried // 50 else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
