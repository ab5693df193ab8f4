#!/usr/bin/env bash
# The solver of another commit beside the working tree's, in one run: both built the same way
# (-O3, the working tree's bench/bench_solver.cpp around each), then run over the same random
# classic deals in slices that alternate between the two, LANES slices at a time, each on one
# core. Prints per build the median and p99 ms to a winning line, the deals decided, the largest
# search's memory; the per-deal lines stay in build-versus/.
#
# bash bench/solver_versus.sh [COMMIT]   (default HEAD; DEALS=100000 SLICE=5000 LANES=2)
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-HEAD}
deals=${DEALS:-100000}
slice=${SLICE:-5000}
lanes=${LANES:-2}
work=build-versus
rm -rf "$work"
mkdir -p "$work/base" "$work/times"
git archive "$base" game/board engine/core | tar -x -C "$work/base"
compile() { # source root, program
    ${CXX:-g++} -std=c++20 -O3 -DNDEBUG -I"$1" -Ibench bench/bench_solver.cpp "$1"/game/board/*.cpp \
        "$1"/engine/core/Log.cpp "$1"/engine/core/Math.cpp "$1"/engine/core/Utf8.cpp -lbenchmark -lpthread -o "$2"
}
compile "$work/base" "$work/solver-base" &
compile . "$work/solver-new" &
wait
slices=$(((deals + slice - 1) / slice))
run_lane() { # lane number: slices lane, lane + lanes, ...; base first on even slices
    for ((s = $1; s < slices; s += lanes)); do
        first=$((s * slice + 1))
        count=$((deals - s * slice < slice ? deals - s * slice : slice))
        order="base new"
        ((s % 2)) && order="new base"
        for build in $order; do
            VARNEL_SOLVER_FIRST=$first VARNEL_SOLVER_DEALS=$count VARNEL_SOLVER_TIMES="$work/times/$build.$s" \
                taskset -c $(($1 + ${CORE0:-0})) "$work/solver-$build" --benchmark_format=json >/dev/null 2>&1
        done
    done
}
for ((l = 0; l < lanes; ++l)); do
    run_lane "$l" &
done
wait
/usr/bin/python3 - "$work/times" <<'PY'
import glob, sys
for build in ("base", "new"):
    rows = [line.split() for f in glob.glob("%s/%s.*" % (sys.argv[1], build)) for line in open(f)]
    won = sorted(float(r[1]) for r in rows if r[2] == "won")
    lost = sum(r[2] == "lost" for r in rows)
    unknown = sorted(int(r[0]) for r in rows if r[2] not in ("won", "lost"))
    pick = lambda p: won[int(p * (len(won) - 1))] if won else 0
    total = sum(float(r[1]) for r in rows)
    print("%-4s deals %d won %d lost %d unknown %d (%.4f %% decided) median %.3f ms p99 %.2f ms "
          "%.0f deals/s peak %.1f MiB unknown seeds %s" % (
              build, len(rows), len(won), lost, len(unknown), 100.0 * (len(rows) - len(unknown)) / max(1, len(rows)),
              pick(0.5), pick(0.99), 1000.0 * len(rows) / max(total, 1e-9),
              max(int(r[4]) for r in rows) / 1048576.0, ",".join(map(str, unknown)) or "-"))
PY
