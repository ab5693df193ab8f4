#!/usr/bin/python3
"""A classic game in the real window, won with keys only: the native program plans the deal
(a headless dump, the browser tests' planner), then the window is sent each move's keys by
xdotool, so they come through SDL's keyboard events. Run under a display, e.g.
  xvfb-run -a -s "-screen 0 600x900x24" tests/window/keys_game.py
Exit 0 when the win reaches the host (the events' host message 106), 1 when it does not,
0 with a line saying why when xdotool or the built programs are missing.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
VARNEL = os.path.join(ROOT, "build", "varnel")
PLANNER = os.path.join(ROOT, "build", "tests", "web_classic_plan")
KEYS = {"up": "Up", "down": "Down", "left": "Left", "right": "Right", "enter": "Return", "space": "space"}


def main():
    if not shutil.which("xdotool") or not os.environ.get("DISPLAY"):
        print("window keys game: skipped, needs xdotool and a display")
        return 0
    if not (os.path.exists(VARNEL) and os.path.exists(PLANNER)):
        print("window keys game: skipped, build first (scripts/build.sh)")
        return 0
    work = tempfile.mkdtemp(prefix="window-keys-")
    try:
        dump = subprocess.run([VARNEL, "--headless", "--start", "classic", "--seed", "2", "--data-dir",
                               os.path.join(work, "plan"), "--script", "-", "--events", "-"],
                              input="wait 3.5\ndump\n", capture_output=True, text=True).stdout
        plan = [json.loads(l) for l in subprocess.run([PLANNER], input=dump, capture_output=True, text=True,
                                                       check=True).stdout.splitlines()]
        events = os.path.join(work, "events.jsonl")
        game = subprocess.Popen([VARNEL, "--start", "classic", "--seed", "2", "--data-dir", os.path.join(work, "data"),
                                 "--events", events], stderr=subprocess.DEVNULL)
        try:
            return play(plan, events)
        finally:
            game.terminate()
            game.wait()
    finally:
        shutil.rmtree(work, ignore_errors=True)


def play(plan, events):
    def count(word):
        try:
            with open(events) as f:
                return sum(word in l for l in f)
        except OSError:
            return 0

    def wait_for(word, n, timeout=15):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if count(word) >= n:
                return True
            time.sleep(0.05)
        return False

    if not wait_for('"file":"sound/06.ogg"', 52, 30):
        print("window keys game: the deal never finished")
        return 1
    time.sleep(1.0)
    window = subprocess.run(["xdotool", "search", "--sync", "--name", "."], capture_output=True,
                            text=True).stdout.split()[-1]
    subprocess.run(["xdotool", "windowfocus", "--sync", window])
    for i, m in enumerate(plan):
        cards = count('"file":"sound/06.ogg"')
        for k in m["keys"]:
            subprocess.run(["xdotool", "key", "--window", window, KEYS.get(k, k)])
            time.sleep(0.03)
        if not (wait_for('"file":"sound/07.ogg"', i + 1) and
                wait_for('"file":"sound/06.ogg"', cards + m["count"] + m["auto"])):
            print(f"window keys game: move {i} ({m['text']}, keys {m['keys']}) did not happen")
            return 1
        time.sleep(0.5)
    won = wait_for('"args":[106,1', 1, 20)
    print(f"window keys game: {'won' if won else 'not won'} after {len(plan)} moves by keys")
    return 0 if won else 1


if __name__ == "__main__":
    sys.exit(main())
