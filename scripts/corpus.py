#!/usr/bin/python3
"""Runs the driver scripts of tests/corpus/ with one build of the game and keeps what they wrote.

    scripts/corpus.py --binary build/varnel --out /tmp/corpus-new
    diff -r /tmp/corpus-old /tmp/corpus-new

Each script's first line `# args: ...` gives its options; every run has a fresh data folder, a
fixed seed (unless the script names one), a fixed clock and the same frame, so two builds that
behave the same write byte-identical event streams, logs and screenshots. A change that is meant to
keep behaviour is compared this way against the commit before it.
"""
import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "..", "tests", "corpus")
FIXED = ["--headless", "--now", "2026-03-14T10:00:00", "--frame", "480x800"]


def args_of(script):
    with open(script, encoding="utf-8") as f:
        first = f.readline()
    if not first.startswith("# args:"):
        sys.exit("corpus: {} does not start with '# args:'".format(script))
    words = shlex.split(first[len("# args:"):])
    if "--seed" not in words:
        words += ["--seed", "7"]
    return words


def run(binary, script, out_dir, assets):
    os.makedirs(out_dir)
    with tempfile.TemporaryDirectory() as data:
        cmd = [os.path.abspath(binary)] + FIXED + ["--data-dir", data] + args_of(script)
        if assets:
            cmd += ["--assets", os.path.abspath(assets)]
        cmd += ["--script", os.path.abspath(script), "--events", "events.jsonl"]
        with open(os.path.join(out_dir, "log.txt"), "w") as log:
            r = subprocess.run(cmd, cwd=out_dir, stdout=log, stderr=subprocess.STDOUT, timeout=300)
        with open(os.path.join(out_dir, "exit.txt"), "w") as f:
            f.write("{}\n".format(r.returncode))
        # The data folder as the run left it: what was saved, by name and content.
        shutil.copytree(data, os.path.join(out_dir, "data"))
    return r.returncode


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--binary", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--assets", help="asset root (default: the binary's own)")
    p.add_argument("--only", help="run only the scripts whose names contain this")
    a = p.parse_args()
    if os.path.exists(a.out):
        shutil.rmtree(a.out)
    failed = 0
    for name in sorted(os.listdir(CORPUS)):
        if not name.endswith(".txt") or (a.only and a.only not in name):
            continue
        status = run(a.binary, os.path.join(CORPUS, name), os.path.join(a.out, name[:-4]), a.assets)
        print("corpus: {} exit {}".format(name, status))
        failed += status != 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
