#!/usr/bin/python3
"""Measures the game's page in headless Chromium: the WebAssembly file's size, how long the page
takes from the address to the running game (every asset loaded, the pictures decoded, the first
frame drawn) served from localhost, and the script time of a settled frame (the game's frame on
the browser's animation frame: input, the director's step, the draw list and the WebGL calls).
Prints medians (and the 90th percentile of the frames) next to the goals: a frame at most 1 ms,
the load at most 2 s, the WebAssembly file at most 3 MB. The page is served cross-origin
isolated, so that performance.now() is fine-grained.
Usage: bench/web_page.py [--loads N] [--frames N] [--page DIR]   (build it first: make web)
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

GOALS = {"frame_ms": 1.0, "load_s": 2.0, "wasm_mb": 3.0}


def load_seconds(page_dir, loads):
    """Address to the first scene, each load in a fresh profile (nothing cached or stored)."""
    times = []
    for _ in range(loads):
        with harness.Session(page_dir, isolated=True) as s:
            start = time.monotonic()
            s.open("index.html?start=classic&seed=1&events=-")
            s.wait_for(lambda line: '"ev":"scene"' in line, timeout=60)
            times.append(time.monotonic() - start)
    return times


def frame_milliseconds(page_dir, frames):
    """Script time of the frames of a dealt game left alone (settled: nothing moves but the clock)."""
    with harness.Session(page_dir, isolated=True) as s:
        s.open("index.html?start=classic&seed=1&events=-")
        s.wait_for(lambda line: '"ev":"scene"' in line, timeout=60)
        time.sleep(4.0)  # the deal is over
        before = len(s.evaluate("varnelFrameTimes()"))
        # A settled page rests: about ten frames a second are stepped (and one drawn).
        deadline = time.monotonic() + frames / 10 + 10
        while len(s.evaluate("varnelFrameTimes()")) < before + frames and time.monotonic() < deadline:
            time.sleep(0.25)
        return s.evaluate("varnelFrameTimes()")[before:before + frames]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--loads", type=int, default=7)
    ap.add_argument("--frames", type=int, default=600)
    ap.add_argument("--page", default=os.path.join(ROOT, "build-web", "game", "page"))
    opts = ap.parse_args()
    wasm = os.path.join(opts.page, "varnel.wasm")
    if not os.path.exists(wasm):
        print(f"web bench: no page at {opts.page} (make web)")
        return 1
    wasm_mb = os.path.getsize(wasm) / 1e6
    data_mb = os.path.getsize(os.path.join(opts.page, "varnel.data")) / 1e6
    loads = load_seconds(opts.page, opts.loads)
    frames = frame_milliseconds(opts.page, opts.frames)
    load_s = statistics.median(loads)
    frame_ms = statistics.median(frames)
    p90 = sorted(frames)[int(len(frames) * 0.9)] if frames else float("nan")
    rows = [
        ("settled frame, script time", f"median {frame_ms:.3f} ms, 90th percentile {p90:.3f} ms over {len(frames)}",
         f"<= {GOALS['frame_ms']} ms", frame_ms <= GOALS["frame_ms"]),
        ("page load to the running game", f"median {load_s:.3f} s over {len(loads)} (data {data_mb:.1f} MB)",
         f"<= {GOALS['load_s']} s", load_s <= GOALS["load_s"]),
        ("WebAssembly file", f"{wasm_mb:.2f} MB", f"<= {GOALS['wasm_mb']} MB", wasm_mb <= GOALS["wasm_mb"]),
    ]
    for name, value, goal, ok in rows:
        print(f"{name:32} {value:58} goal {goal:10} {'met' if ok else 'MISSED'}")
    return 0 if all(r[3] for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
