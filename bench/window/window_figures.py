#!/usr/bin/env python3
"""The window's figures, measured from outside the game under a virtual X server.

  start  process start to the first frame shown: a preloaded shim (first_present.c) notes when
         the first SDL_RenderPresent returned; medians of --runs starts (of --start, default a
         classic game; --start intro for the intro).
  idle   CPU share of one core of a dealt classic board that nothing moves on, over --idle
         seconds, from utime + stime in /proc/PID/stat (after --settle seconds for the deal).
  peak   peak resident memory (VmHWM in /proc/PID/status) of that run, just before it ends.

  screens  (--screens) the share of a core at rest of every screen: the build's
         bench/bench_window_rest (beside its varnel: `cmake --build DIR --target
         bench_window_rest`) runs a script in the window that reaches screen after screen (the
         chains below) and, --settle seconds (1.5 by default here) after each, measures its own
         utime + stime in /proc/self/stat over --idle seconds; the bare window's rest is measured
         from outside alike. Each of --rounds rounds runs every chain with every build, the
         builds' order alternating from round to round; --jobs runs that many processes at once
         (at rest they use a few thousandths of a core each).

Several builds can be measured side by side in one run (--binary NAME=PATH, runs interleaved),
the ratios then being against the first; --bare-window adds the peer the goals are held to, a bare
SDL window that presents once (bare_window.c), as the last build. Without a display the script runs itself again under
xvfb-run. Example:

  xvfb-run -a bench/window/window_figures.py --binary build/varnel
  bench/window/window_figures.py --screens --rounds 5 --jobs 4 --binary old=OLD/varnel --binary new=build-release/varnel
"""
import argparse
import concurrent.futures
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


def rest_share(pid, settle, seconds):
    """The share of a core a process used over `seconds`, after `settle` seconds."""
    time.sleep(settle)
    hz = os.sysconf("SC_CLK_TCK")
    before, t0 = cpu_ticks(pid), time.monotonic()
    time.sleep(seconds)
    after, t1 = cpu_ticks(pid), time.monotonic()
    return (after - before) / hz / (t1 - t0)


def idle_once(binary, shim, workdir, settle, seconds, start="classic"):
    data = tempfile.mkdtemp(dir=workdir)
    args = [binary, "--start", start, "--data-dir", data, "--seed", "7",
            "--quit-after", str(settle + seconds + 3)]
    proc = subprocess.Popen(args, env=game_env(shim, os.path.join(workdir, "unused.txt")),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        share = rest_share(proc.pid, settle, seconds)
        peak = peak_kib(proc.pid)
    finally:
        proc.wait(timeout=60)
        shutil.rmtree(data, ignore_errors=True)
    return share, peak / 1024.0


# Chains of screens, each run by one process: its start options and the script that goes from
# screen to screen; `rest NAME` measures the screen then showing (after --settle seconds).
# `animated` marks screens on which something small moves for ever.
CHAINS = [
    ("menus", ["--start", "mainmenu"], """
        wait 2
        rest main-menu
        tap 432 698
        wait 1
        rest options
        press menu/stats_entry.png
        wait 1
        rest statistics
        key back
        wait 1
        key back
        wait 1
        tap 432 33
        wait 1
        rest side-bar
        key back
        wait 1
        key back
        wait 1
        rest exit-question
    """),
    ("classic", ["--start", "classic", "--seed", "2"], """
        wait 3.5
        rest classic-dealt
        key back
        wait 1
        rest classic-pause
        key back
        wait 1
        win
        wait 3
        rest classic-result
        press menu/stats_entry.png
        wait 1
        rest statistics-over-result
    """),
    ("stage", ["--start", "stage:1"], """
        wait 3.5
        rest stage-game
        tap 180 45
        wait 2
        win
        wait 6
        rest stage-result
        tap 240 148
        wait 2
        rest stage-select
        key back
        wait 3
        rest daily-bonus
    """),
    ("stage-pause", ["--start", "stage:1"], "wait 3.5\nkey p\nwait 1\nrest stage-pause"),
    ("more", ["--start", "more"], "wait 1\nrest more-games"),
    ("achievements", ["--start", "achievements"], "wait 1\nrest achievements"),
    ("agreement", ["--start", "app", "--lang", "1", "--country", "KR"], "wait 1\nrest agreement"),
    ("gdpr", ["--start", "app", "--country", "DE"], "wait 1\nrest gdpr-consent"),
]
ANIMATED = {
    "classic-result": "share button bobs",
    "statistics-over-result": "share button bobs beneath",
    "stage-result": "share button bobs",
    "stage-game": "clock; time bar glides 1 s in 2.4",
    "daily-bonus": "rays turn (large)",
}


def rest_helper(binary):
    helper = os.path.join(os.path.dirname(binary), "bench", "bench_window_rest")
    if not os.path.exists(helper):
        raise SystemExit(f"{helper} is missing: build the target bench_window_rest beside {binary}")
    return helper


def chain_once(binary, shim, workdir, chain, settle, seconds, shots=None):
    name, options, script = chain
    lines = []
    for line in script.strip().splitlines():
        line = line.strip()
        if line.startswith("rest "):
            lines += [f"wait {settle}", f"{line} {seconds}"]
        else:
            lines.append(line)
    path = tempfile.mktemp(dir=workdir, prefix=name, suffix=".txt")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    data = tempfile.mkdtemp(dir=workdir)
    args = [rest_helper(binary), "--data-dir", data, "--now", "2026-03-14T10:00:00", "--lang", "0",
            "--country", "US"] + options + ["--script", path]
    env = game_env(shim, os.path.join(workdir, "unused.txt"))
    if shots:
        os.makedirs(shots, exist_ok=True)
        env["VARNEL_REST_SHOTS"] = os.path.abspath(shots)
    proc = subprocess.run(args, env=env, capture_output=True,
                          text=True, timeout=600)
    shutil.rmtree(data, ignore_errors=True)
    got = {}
    for out in proc.stdout.splitlines():
        if out.startswith("{"):
            r = json.loads(out)
            got[r["screen"]] = r["cores"]
    if proc.returncode != 0:
        sys.stderr.write(f"{binary} {name}: exit {proc.returncode}: {proc.stderr[-500:]}\n")
    return got


def bare_rest_once(exe, shim, workdir, settle, seconds):
    proc = subprocess.Popen([exe, "--quit-after", str(settle + seconds + 2)],
                            env=game_env(shim, os.path.join(workdir, "unused.txt")),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        return rest_share(proc.pid, settle, seconds)
    finally:
        proc.wait(timeout=60)


def screens(a, builds):
    with tempfile.TemporaryDirectory() as workdir:
        shim = build_shim(workdir)
        bare = build_bare_window(workdir)
        samples = {}  # screen -> build -> [cores]
        chains = [c for c in CHAINS if not a.only or any(o in c[0] for o in a.only.split(","))]
        for r in range(a.rounds):
            order = builds if r % 2 == 0 else builds[::-1]
            runs = [(chain, n, path) for chain in chains for n, path in order]
            # The processes rest nearly all the time: a few at once barely share a core.
            with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
                results = list(pool.map(lambda run: chain_once(run[2], shim, workdir, run[0], a.settle, a.idle,
                                                               a.shots and r == 0 and os.path.join(a.shots, run[1])),
                                        runs))
            for (chain, n, path), got in zip(runs, results):
                for screen, cores in got.items():
                    samples.setdefault(screen, {}).setdefault(n, []).append(cores)
            samples.setdefault("bare SDL window", {}).setdefault("peer", []).append(
                bare_rest_once(bare, shim, workdir, 1.0, a.idle))
            sys.stderr.write(f"round {r + 1} of {a.rounds} done\n")
    if a.json:
        with open(a.json, "w") as f:
            json.dump(samples, f)
    names = [n for n, _ in builds]
    print(f"{'screen (cores at rest)':<26}{'moving':>36}" + "".join(f"{n:>26}" for n in names))
    for screen, by in samples.items():
        cells = []
        for n in names + (["peer"] if "peer" in by else []):
            v = by.get(n)
            cells.append(f"{statistics.median(v):.4f} ({min(v):.4f}-{max(v):.4f})" if v else "-")
        moving = ANIMATED.get(screen, "-" if screen == "bare SDL window" else "nothing")
        print(f"{screen:<26}{moving:>36}" + "".join(f"{c:>26}" for c in cells))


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
    p.add_argument("--screens", action="store_true", help="measure every screen at rest instead (see above)")
    p.add_argument("--rounds", type=int, default=5, help="--screens: rounds, builds alternating")
    p.add_argument("--jobs", type=int, default=1, help="--screens: processes at once (they rest nearly all the time)")
    p.add_argument("--shots", help="--screens: a screenshot of each screen at rest into DIR/BUILD/")
    p.add_argument("--only", help="--screens: only the chains whose names contain one of these (comma-separated)")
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
    if a.screens:
        if a.settle == 5.0:
            a.settle = 1.5
        screens(a, builds)
        return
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
