#!/usr/bin/env python3
"""Start-up figures of one or more builds side by side, in one run, rounds alternating:

  help      `varnel --help`, spawn to exit, beside /bin/true (the peer: a program that does nothing)
  headless  spawn to the intro's first frame headless (--start app): the `end` event that
            --quit-after 0 writes once the first frame is drawn, as bench_start.cpp reads it
  libraries the shared libraries loaded at start (ldd's lines, the vDSO and loader included)

Medians of --rounds rounds (each round runs every build once, in turn). Example:

  bench/start_figures.py --binary base=/tmp/base/varnel --binary new=build-release/varnel
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def quiet_env():
    env = dict(os.environ)
    env.setdefault("SDL_AUDIODRIVER", "dummy")  # no sound-card search on a machine without one
    return env


def help_ms(binary):
    began = time.perf_counter()
    subprocess.run([binary, "--help"] if binary != "/bin/true" else [binary], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    return (time.perf_counter() - began) * 1e3


def headless_ms(binary, workdir):
    data = tempfile.mkdtemp(dir=workdir)
    args = [binary, "--headless", "--start", "app", "--quit-after", "0", "--events", "-", "--lang", "0",
            "--data-dir", data]
    began = time.perf_counter()
    proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=quiet_env())
    took = None
    for line in proc.stdout:
        if b'"ev":"end"' in line:
            took = (time.perf_counter() - began) * 1e3
            break
    proc.stdout.close()
    proc.wait(timeout=60)
    shutil.rmtree(data, ignore_errors=True)
    if took is None:
        raise SystemExit(f"{binary}: no end event (exit {proc.returncode})")
    return took


def libraries(binary):
    out = subprocess.run(["ldd", binary], capture_output=True, text=True).stdout
    return len(out.strip().splitlines())


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", action="append", default=[], help="NAME=PATH or PATH (repeatable)")
    p.add_argument("--rounds", type=int, default=11)
    a = p.parse_args()
    builds = []
    for b in a.binary or [os.path.join(ROOT, "build-release", "varnel")]:
        name, _, path = b.rpartition("=")
        builds.append((name or path, os.path.abspath(path)))
    helps = {n: [] for n, _ in builds + [("/bin/true", "/bin/true")]}
    heads = {n: [] for n, _ in builds}
    with tempfile.TemporaryDirectory() as workdir:
        for n, path in builds:  # warm the caches alike
            help_ms(path)
            headless_ms(path, workdir)
        for _ in range(a.rounds):
            helps["/bin/true"].append(help_ms("/bin/true"))
            for n, path in builds:
                helps[n].append(help_ms(path))
                heads[n].append(headless_ms(path, workdir))
    med = statistics.median
    print(f"{'figure':<36}" + "".join(f"{n:>16}" for n, _ in builds) + f"{'/bin/true':>16}")
    print(f"{'--help, spawn to exit (ms)':<36}" + "".join(f"{med(helps[n]):>16.2f}" for n, _ in builds) +
          f"{med(helps['/bin/true']):>16.2f}")
    print(f"{'headless, start to intro frame (ms)':<36}" + "".join(f"{med(heads[n]):>16.2f}" for n, _ in builds))
    print(f"{'shared libraries (ldd lines)':<36}" + "".join(f"{libraries(p):>16}" for _, p in builds))


if __name__ == "__main__":
    main()
