#!/usr/bin/env python3
"""The README's table of figures, measured side by side in one run.

Runs the game benchmarks (bench_script, bench_game, bench_promo) of each build directory given, alternating
between them --rounds times, and the window script (window/window_figures.py) once over all of
them; prints each figure's median per build and its ratio to the first build. The builds must
be Release builds of trees that have these benchmarks. Example, the tree against main:

  bench/figures.py --build main=/path/to/main/build-release --build new=build-release
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# (label, program, benchmark name, counter, goal text)
GAME_FIGURES = [
    ("headless driver, scripted classic games, on disk (x real time)", "bench_script",
     "BM_ScriptedClassicGames/iterations:15/manual_time", "x_real_time", ">= 2000"),
    ("a move with its save, 300 undo records (ms wall)", "bench_game",
     "BM_MoveWith300UndoRecords/iterations:200/manual_time", "wall_ms_per_move_median", "<= 0.3"),
    ("save / raw write of the same bytes, 300 records", "bench_game",
     "BM_SaveAgainstRawWrite/300/manual_time", "save_over_raw", "<= 1.3"),
    ("save / raw write of the same bytes, 5000 records", "bench_game",
     "BM_SaveAgainstRawWrite/5000/manual_time", "save_over_raw", "<= 1.3"),
    ("a cached catalogue of 10,000 apps: engine-thread time (ms)", "bench_promo",
     "BM_CachedCatalogueToReady/webp:0/apps:10000/iterations:40/manual_time", "real_time", "<= 1"),
    ("a cached catalogue of 10,000 apps: longest frame while it loads (ms)", "bench_promo",
     "BM_CachedCatalogueToReady/webp:0/apps:10000/iterations:40/manual_time", "longest_frame_ms", "<= 20"),
]
WINDOW_FIGURES = [
    ("window, start to first frame shown (ms)", "start_ms", "<= 100"),
    ("window, dealt board, nothing moving (cores)", "idle_cores", "<= 0.05"),
    ("window, peak resident memory (MiB)", "peak_mib", "<= 64"),
]
FILTERS = {"bench_script": "BM_ScriptedClassicGames", "bench_game": "BM_MoveWith300UndoRecords|BM_SaveAgainstRawWrite",
           "bench_promo": "BM_CachedCatalogueToReady/webp:0/apps:10000"}


def run_benchmark(build, program):
    out = subprocess.run([os.path.join(build, "bench", program), "--benchmark_format=json",
                          "--benchmark_filter=" + FILTERS[program]],
                         check=True, capture_output=True, text=True).stdout
    return {b["name"]: b for b in json.loads(out)["benchmarks"]}


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", action="append", required=True, help="NAME=BUILD_DIR (repeatable)")
    p.add_argument("--rounds", type=int, default=5, help="runs of each benchmark program per build")
    p.add_argument("--no-window", action="store_true", help="leave out the window figures")
    a = p.parse_args()
    builds = [(b.split("=", 1)[0], os.path.abspath(b.split("=", 1)[1])) if "=" in b else (b, os.path.abspath(b))
              for b in a.build]
    samples = {n: {label: [] for label, *_ in GAME_FIGURES} for n, _ in builds}
    for _ in range(a.rounds):
        for name, build in builds:
            for program in FILTERS:
                results = run_benchmark(build, program)
                for label, prog, bench, counter, _ in GAME_FIGURES:
                    if prog == program and bench in results:
                        samples[name][label].append(float(results[bench][counter]))
    rows = [(label, goal, {n: samples[n][label] for n, _ in builds}) for label, _, _, _, goal in GAME_FIGURES]
    if not a.no_window:
        with tempfile.NamedTemporaryFile(suffix=".json") as f:
            binaries = [arg for n, b in builds for arg in ("--binary", f"{n}={os.path.join(b, 'varnel')}")]
            subprocess.run([sys.executable, os.path.join(HERE, "window", "window_figures.py"), "--json", f.name] +
                           binaries, check=True)
            window = json.load(open(f.name))
        rows += [(label, goal, {n: window[n][key] for n, _ in builds}) for label, key, goal in WINDOW_FIGURES]
    first = builds[0][0]
    print()
    print(f"| figure | goal | " + " | ".join(n for n, _ in builds) + " |")
    print("|---|---|" + "---|" * len(builds))
    for label, goal, per in rows:
        cells = []
        for n, _ in builds:
            v = per[n]
            if not v:
                cells.append("-")
                continue
            m = statistics.median(v)
            cell = f"{m:.4g} ({min(v):.4g}-{max(v):.4g})"
            base = statistics.median(per[first]) if per[first] else 0
            if n != first and base:
                cell += f", {m / base:.2f}x"
            cells.append(cell)
        print(f"| {label} | {goal} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
