#!/usr/bin/python3
"""The page's load figures in headless Chromium, for one or more built pages side by side.

For each page folder: the bytes the first load fetches (as Chromium saw them, and gzip -9 of
each fetched file, as a compressing server would send them) for a player of English, Russian,
Korean, Japanese and Thai; the time from the address to the main menu (its scene event) cold,
cold with the network throttled to 20 Mbit/s and 40 ms round trip, and on the second load; and
whether a second load works with the server gone. Medians of --runs runs.
Usage: bench/web_page_figures.py [--runs N] NAME=PAGE_DIR ...
"""

import argparse
import gzip
import os
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts", "web"))
import harness  # noqa: E402

LANGS = [("English", 0), ("Russian", 5), ("Korean", 1), ("Japanese", 2), ("Thai", 11)]
PHONE = (20_000_000, 40)


def gz_size(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


def to_menu(s, page, timeout=120):
    start = time.monotonic()
    s.open(page)
    s.wait_for(lambda l: '"type":"MainMenuScene"' in l, timeout=timeout)
    return time.monotonic() - start


def first_load(root, lang, throttle=None):
    with tempfile.TemporaryDirectory() as profile, harness.Session(root, size=(390, 844), profile=profile) as s:
        s.watch_network(throttle=throttle)
        seconds = to_menu(s, f"index.html?start=mainmenu&lang={lang}&events=-")
        time.sleep(1.0)  # what the page asks for right after its first frame counts too
        fetched = s.fetched()
        wire = sum(n for n, _ in fetched.values())
        packed = 0
        for url in fetched:
            name = url.split("?")[0].split("/")[-1] or "index.html"
            path = os.path.join(root, name)
            packed += gz_size(path) if os.path.isfile(path) else fetched[url][0]
        second = to_menu(s, f"index.html?start=mainmenu&lang={lang}&events=-")
        s.serve_nothing()
        s.new_tab()
        try:
            offline = to_menu(s, f"index.html?start=mainmenu&lang={lang}&events=-", timeout=15)
        except harness.PageEnded:
            offline = None
    return seconds, wire, packed, second, offline


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("pages", nargs="+")
    opts = ap.parse_args()
    rows = []
    for spec in opts.pages:
        name, root = spec.split("=", 1)
        for lang_name, lang in LANGS:
            runs = [first_load(root, lang) for _ in range(opts.runs)]
            _, wire, packed, _, _ = runs[0]
            cold = statistics.median(r[0] for r in runs)
            second = statistics.median(r[3] for r in runs)
            offline = [r[4] for r in runs]
            row = {"page": name, "language": lang_name, "fetched MB": wire / 1e6, "gzip MB": packed / 1e6,
                   "cold s": cold, "second s": second,
                   "offline": "yes" if all(o is not None for o in offline) else "no"}
            if lang in (0, 1):
                row["phone cold s"] = statistics.median(first_load(root, lang, PHONE)[0] for _ in range(opts.runs))
            rows.append(row)
            print(row, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
