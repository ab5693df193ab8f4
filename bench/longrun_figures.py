#!/usr/bin/env python3
"""The long run's figures side by side: bench_longrun of each build directory given, alternating
between them --rounds times; prints each figure's median per build.

  bench/longrun_figures.py --build main=/path/to/main/build-release --build new=build-release
"""
import argparse
import json
import os
import statistics
import subprocess

FIGURES = [("heap after game 10 (bytes)", "heap_after_10"), ("heap after the last game (bytes)", "heap_after_last"),
           ("heap growth, game 10 to the last (%)", "heap_growth_pct"), ("bytes kept a game", "bytes_per_game"),
           ("time a game, last hundred / first hundred", "time_last_over_first")]


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", action="append", required=True, help="NAME=BUILD_DIR (repeatable)")
    p.add_argument("--rounds", type=int, default=5)
    p.add_argument("--games", type=int, default=1000)
    a = p.parse_args()
    builds = [tuple(b.split("=", 1)) if "=" in b else (b, b) for b in a.build]
    samples = {n: [] for n, _ in builds}
    for _ in range(a.rounds):
        for name, build in builds:
            out = subprocess.run([os.path.join(build, "bench", "bench_longrun"), str(a.games)], check=True,
                                 capture_output=True, text=True).stdout
            samples[name].append(json.loads(out))
    print(f"| figure ({a.games} games, median of {a.rounds}) | " + " | ".join(n for n, _ in builds) + " |")
    print("|---|" + "---|" * len(builds))
    for label, key in FIGURES:
        print(f"| {label} | " + " | ".join(f"{statistics.median(s[key] for s in samples[n]):.3f}" for n, _ in builds) +
              " |")
    for key in samples[builds[0][0]][0]:
        if key.startswith("ms_per_game"):
            print(f"| {key} | " + " | ".join(f"{statistics.median(s[key] for s in samples[n]):.3f}"
                                             for n, _ in builds) + " |")


if __name__ == "__main__":
    main()
