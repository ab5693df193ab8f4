#!/usr/bin/python3
"""The page at rest: the CPU that headless Chromium (all its processes) spends over a while on a
dealt game left alone, beside the same browser on a page that draws one WebGL frame and stops.
A page that draws only a frame that changed rests as the window does: the goal is at most 0.01
of a core above the still page. Prints the medians of alternating rounds.
Usage: bench/web_rest.py [--page DIR] [--rounds N] [--seconds S]   (build it first: make web)
"""

import argparse
import os
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts", "web"))
import harness  # noqa: E402

GOAL_CORES = 0.01
STILL_PAGE = """<!doctype html><html><body style="margin:0"><canvas id="c" width="480" height="800"></canvas>
<script>const gl = document.getElementById('c').getContext('webgl');
gl.clearColor(0.1, 0.4, 0.2, 1); gl.clear(gl.COLOR_BUFFER_BIT); console.log('drawn');</script></body></html>"""
TICKS = os.sysconf("SC_CLK_TCK")


def tree_seconds(root_pid):
    """User and system CPU seconds of a process and all its descendants."""
    children = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append((int(pid), int(fields[11]) + int(fields[12])))
    total, todo = 0, [root_pid]
    try:
        with open(f"/proc/{root_pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        total = int(fields[11]) + int(fields[12])
    except OSError:
        return 0.0
    while todo:
        for pid, ticks in children.get(todo.pop(), []):
            total += ticks
            todo.append(pid)
    return total / TICKS


def cores_at_rest(root, page, ready, settle, seconds):
    with harness.Session(root) as s:
        s.open(page)
        s.wait_for(ready, timeout=60)
        time.sleep(settle)
        pid = s.browser.proc.pid
        before = tree_seconds(pid)
        time.sleep(seconds)
        return (tree_seconds(pid) - before) / seconds


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--page", default=os.path.join(ROOT, "build-web", "game", "page"))
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=10.0)
    opts = ap.parse_args()
    if not os.path.exists(os.path.join(opts.page, "varnel.wasm")):
        print(f"web rest bench: no page at {opts.page} (make web)")
        return 1
    still_dir = tempfile.mkdtemp(prefix="still-page-")
    with open(os.path.join(still_dir, "still.html"), "w") as f:
        f.write(STILL_PAGE)
    game, still = [], []
    for _ in range(opts.rounds):
        still.append(cores_at_rest(still_dir, "still.html", lambda l: l == "drawn", 2.0, opts.seconds))
        game.append(cores_at_rest(opts.page, "index.html?start=classic&seed=1&events=-",
                                  lambda l: '"ev":"scene"' in l, 5.0, opts.seconds))
    g, s = statistics.median(game), statistics.median(still)
    print(f"still page      median {s:.4f} cores over {opts.rounds} rounds of {opts.seconds:g} s: "
          + " ".join(f"{x:.4f}" for x in still))
    print(f"settled game    median {g:.4f} cores: " + " ".join(f"{x:.4f}" for x in game))
    ok = g - s <= GOAL_CORES
    print(f"above the still page {g - s:.4f} cores, goal <= {GOAL_CORES} {'met' if ok else 'MISSED'}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
