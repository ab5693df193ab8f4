#!/usr/bin/python3
"""The engine and game benchmarks of two Release builds, side by side in one run.

    bench/side_by_side.py --build base=/path/to/base/build-release --build new=build-release

Runs each build's bench_frame, bench_draw, bench_game and bench_script in alternating order,
--rounds times (the first build first in even rounds), and prints each figure's median per build
and the ratio of the later builds to the first. The machine is shared: the ratio of medians taken
in one run is what counts, not a figure alone.
"""
import argparse
import json
import os
import statistics
import subprocess
import tempfile

# (program, filter, benchmark name, counter; "real_time" is the benchmark's own time)
FIGURES = [
    ("bench_frame", "BM_FrameUpdateAndDrawList$|BM_DriverSpeed", "BM_FrameUpdateAndDrawList", "real_time"),
    ("bench_frame", None, "BM_DriverSpeed", "virtual_s_per_wall_s"),
    ("bench_draw", "BM_EngineFrame|BM_BuildDrawList", "BM_EngineFrame", "real_time"),
    ("bench_draw", None, "BM_BuildDrawList", "real_time"),
    ("bench_game", "BM_MoveWith300UndoRecords", "BM_MoveWith300UndoRecords/iterations:200/manual_time",
     "wall_ms_per_move_median"),
    ("bench_script", "BM_ScriptedClassicGames", "BM_ScriptedClassicGames/iterations:15/manual_time", "x_real_time"),
]


def run_build(build, out):
    found = {}
    for program, flt, *_ in FIGURES:
        if flt is None:
            continue
        subprocess.run([os.path.join(build, "bench", program), "--benchmark_filter=" + flt,
                        "--benchmark_out=" + out, "--benchmark_out_format=json"],
                       check=True, capture_output=True, text=True)
        with open(out) as f:
            for b in json.load(f)["benchmarks"]:
                found[b["name"]] = b
    return found


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--build", action="append", required=True, help="NAME=BUILD_DIR (two or more)")
    p.add_argument("--rounds", type=int, default=5)
    a = p.parse_args()
    builds = [tuple(b.split("=", 1)) for b in a.build]
    samples = {name: {} for name, _ in builds}
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "bench.json")
        for r in range(a.rounds):
            order = builds if r % 2 == 0 else list(reversed(builds))
            for name, build in order:
                found = run_build(os.path.abspath(build), out)
                for _, _, bench, counter in FIGURES:
                    samples[name].setdefault(bench + " " + counter, []).append(float(found[bench][counter]))
    first = builds[0][0]
    for key in samples[first]:
        base = statistics.median(samples[first][key])
        cells = ["{} {:.4g}".format(first, base)]
        for name, _ in builds[1:]:
            m = statistics.median(samples[name][key])
            cells.append("{} {:.4g} (x{:.3f})".format(name, m, m / base if base else float("nan")))
        print("{:70} {}".format(key, "  ".join(cells)))


if __name__ == "__main__":
    main()
