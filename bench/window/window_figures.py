#!/usr/bin/env python3
"""The window's figures, measured from outside the game under a virtual X server.

  start  process start to the first frame shown: a preloaded shim (first_present.c) notes when
         the first SDL_RenderPresent returned; medians of --runs starts (of --start, default a
         classic game; --start intro for the intro).
  idle   CPU share of one core of a dealt classic board that nothing moves on, over --idle
         seconds, from utime + stime in /proc/PID/stat (after --settle seconds for the deal).
  peak   peak resident memory (VmHWM in /proc/PID/status) of that run, just before it ends.

Several builds can be measured side by side in one run (--binary NAME=PATH, runs interleaved),
the ratios then being against the first; --bare-window adds the peer the goals are held to, a bare
SDL window that presents once (bare_window.c), as the last build. Without a display the script runs itself again under
xvfb-run. Example:

  xvfb-run -a bench/window/window_figures.py --binary build/varnel
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def build_shim(workdir):
    shim = os.path.join(workdir, "first_present.so")
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", shim, os.path.join(HERE, "first_present.c"), "-ldl"],
                   check=True)
    return shim


def build_bare_window(workdir):
    exe = os.path.join(workdir, "bare_window")
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2"], check=True, capture_output=True,
                           text=True).stdout.split()
    subprocess.run(["cc", "-O2", "-o", exe, os.path.join(HERE, "bare_window.c")] + flags, check=True)
    return exe


def game_env(shim, mark):
    env = dict(os.environ)
    env.pop("SDL_AUDIODRIVER", None)  # as on a desktop: SDL looks for a sound card itself
    env.pop("SDL_VIDEODRIVER", None)
    env["LD_PRELOAD"] = shim
    env["VARNEL_FIRST_PRESENT_FILE"] = mark
    return env


def assets_of(binary):
    # A build directory's game finds its assets itself; this also serves a copied binary.
    return os.path.join(ROOT, "assets")


def start_once(binary, shim, workdir, start="classic"):
    mark = os.path.join(workdir, "present.txt")
    if os.path.exists(mark):
        os.remove(mark)
    data = tempfile.mkdtemp(dir=workdir)
    args = [binary, "--start", start, "--data-dir", data, "--quit-after", "1", "--seed", "7"]
    began = time.monotonic()
    proc = subprocess.Popen(args, env=game_env(shim, mark), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    proc.wait(timeout=60)
    shutil.rmtree(data, ignore_errors=True)
    if not os.path.exists(mark):
        raise SystemExit(f"{binary}: no frame was shown (exit {proc.returncode})")
    with open(mark) as f:
        return (float(f.read()) - began) * 1e3


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def idle_once(binary, shim, workdir, settle, seconds, start="classic"):
    data = tempfile.mkdtemp(dir=workdir)
    args = [binary, "--start", start, "--data-dir", data, "--seed", "7",
            "--quit-after", str(settle + seconds + 3)]
    proc = subprocess.Popen(args, env=game_env(shim, os.path.join(workdir, "unused.txt")),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        hz = os.sysconf("SC_CLK_TCK")
        before, t0 = cpu_ticks(proc.pid), time.monotonic()
        time.sleep(seconds)
        after, t1 = cpu_ticks(proc.pid), time.monotonic()
        peak = peak_kib(proc.pid)
    finally:
        proc.wait(timeout=60)
        shutil.rmtree(data, ignore_errors=True)
    return (after - before) / hz / (t1 - t0), peak / 1024.0


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", action="append", default=[], help="NAME=PATH or PATH (repeatable)")
    p.add_argument("--runs", type=int, default=9, help="starts measured per build")
    p.add_argument("--idle-runs", type=int, default=3, help="idle runs per build")
    p.add_argument("--settle", type=float, default=5.0, help="seconds for the deal before idle is measured")
    p.add_argument("--idle", type=float, default=10.0, help="seconds of idle measured")
    p.add_argument("--bare-window", action="store_true", help="also measure a bare SDL window (the peer)")
    p.add_argument("--start", default="classic", help="the screen the game starts on (--start of the game)")
    p.add_argument("--json", help="also write the samples to this file")
    a = p.parse_args()
    if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        xvfb = shutil.which("xvfb-run")
        if not xvfb:
            raise SystemExit("no display and no xvfb-run (apt-get install xvfb xauth)")
        os.execv(xvfb, [xvfb, "-a", "-s", "-screen 0 1280x1024x24", sys.executable] + sys.argv)
    builds = []
    for b in a.binary or [os.path.join(ROOT, "build", "varnel")]:
        name, _, path = b.rpartition("=")
        builds.append((name or path, os.path.abspath(path)))
    with tempfile.TemporaryDirectory() as workdir:
        shim = build_shim(workdir)
        if a.bare_window:
            builds.append(("bare SDL window", build_bare_window(workdir)))
        starts = {n: [] for n, _ in builds}
        idle = {n: [] for n, _ in builds}
        peak = {n: [] for n, _ in builds}
        for n, path in builds:  # one start each first: caches warm for every build alike
            start_once(path, shim, workdir, a.start)
        for _ in range(a.runs):
            for n, path in builds:
                starts[n].append(start_once(path, shim, workdir, a.start))
        for _ in range(a.idle_runs):
            for n, path in builds:
                cpu, mib = idle_once(path, shim, workdir, a.settle, a.idle, a.start)
                idle[n].append(cpu)
                peak[n].append(mib)
    if a.json:
        with open(a.json, "w") as f:
            json.dump({n: {"start_ms": starts[n], "idle_cores": idle[n], "peak_mib": peak[n]} for n, _ in builds}, f)
    first = builds[0][0]
    med = {k: {n: statistics.median(v[n]) for n, _ in builds} for k, v in
           (("start", starts), ("idle", idle), ("peak", peak))}
    print(f"{'figure':<30}" + "".join(f"{n:>30}" for n, _ in builds))
    rows = (("start to first frame (ms)", "start", "{:.0f}", starts),
            ("idle, dealt board (cores)", "idle", "{:.3f}", idle),
            ("peak resident memory (MiB)", "peak", "{:.1f}", peak))
    for label, key, fmt, samples in rows:
        cells = []
        for n, _ in builds:
            lo, hi = min(samples[n]), max(samples[n])
            cell = fmt.format(med[key][n]) + " (" + fmt.format(lo) + "-" + fmt.format(hi) + ")"
            if n != first and med[key][first] > 0:
                cell += f" {med[key][n] / med[key][first]:.2f}x"
            cells.append(cell)
        print(f"{label:<30}" + "".join(f"{c:>30}" for c in cells))


if __name__ == "__main__":
    main()
