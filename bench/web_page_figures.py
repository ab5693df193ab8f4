#!/usr/bin/python3
"""The page's load figures in headless Chromium, for one or more built pages side by side.

For each page folder: the bytes the first load fetches (as Chromium saw them from a server that
sends the files as they are; gzip -9 and brotli -11 of each fetched file; and what Chromium
fetched from a server that sends gzip, and from one that sends brotli where the browser asks for it
and gzip otherwise, Content-Encoding, as a compressing server does) for a player of English,
Russian, Korean, Japanese and Thai; the time from the address to the main menu (its scene event)
cold, cold with the network throttled to 20 Mbit/s and 40 ms round trip (English and Korean, from
all three servers), and on the second load; and whether a second load works with the server gone.
The goals: at most 3 MB (Latin, Cyrillic) or 6 MB (CJK, Thai) compressed, at most 2.5 s throttled
cold, at most 1 s the second load. Medians of --runs runs, the pages taking turns run by run, so
that a busy moment of the machine falls on both alike.
Usage: bench/web_page_figures.py [--runs N] [--langs N,N] NAME=PAGE_DIR ...
"""

import argparse
import brotli  # Debian's python3-brotli
import gzip
import os
import statistics
import sys
import tempfile
import time
import urllib.parse

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts", "web"))
import harness  # noqa: E402

LANGS = [("English", 0), ("Russian", 5), ("Korean", 1), ("Japanese", 2), ("Thai", 11)]
PHONE = (20_000_000, 40)
GOAL_MB = {0: 3.0, 5: 3.0, 1: 6.0, 2: 6.0, 11: 6.0}


def packed_sizes(path):
    """gzip -9 and brotli -11 of the file."""
    with open(path, "rb") as f:
        data = f.read()
    return len(gzip.compress(data, 9)), len(brotli.compress(data, quality=11))


def to_menu(s, page, timeout=120):
    start = time.monotonic()
    s.open(page)
    s.wait_for(lambda l: '"type":"MainMenuScene"' in l, timeout=timeout)
    return time.monotonic() - start


def first_load(root, lang, throttle=None, encoding=None):
    with tempfile.TemporaryDirectory() as profile, \
            harness.Session(root, size=(390, 844), profile=profile, gzip=encoding == "gzip",
                            brotli=encoding == "br") as s:
        s.watch_network(throttle=throttle)
        seconds = to_menu(s, f"index.html?start=mainmenu&lang={lang}&events=-")
        time.sleep(1.0)  # what the page asks for right after its first frame counts too
        fetched = s.fetched()
        wire = sum(n for n, _ in fetched.values())
        packed = [0, 0]
        for url in fetched:
            name = urllib.parse.urlsplit(url).path.lstrip("/") or "index.html"  # below the root: fonts/...
            path = os.path.join(root, name)
            sizes = packed_sizes(path) if os.path.isfile(path) else (fetched[url][0],) * 2
            packed = [a + b for a, b in zip(packed, sizes)]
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
    ap.add_argument("--langs", help="only these languages (numbers, comma separated)")
    ap.add_argument("pages", nargs="+")
    opts = ap.parse_args()
    pages = [spec.split("=", 1) for spec in opts.pages]
    langs = [(n, l) for n, l in LANGS if not opts.langs or str(l) in opts.langs.split(",")]
    for lang_name, lang in langs:
        runs = {name: {k: [] for k in ("plain", "gzip", "br", "phone", "phone gzip", "phone br")}
                for name, _ in pages}
        for _ in range(opts.runs):
            for name, root in pages:
                r = runs[name]
                r["plain"].append(first_load(root, lang))
                r["gzip"].append(first_load(root, lang, encoding="gzip"))
                r["br"].append(first_load(root, lang, encoding="br"))
                if lang in (0, 1):
                    r["phone"].append(first_load(root, lang, PHONE)[0])
                    r["phone gzip"].append(first_load(root, lang, PHONE, encoding="gzip")[0])
                    r["phone br"].append(first_load(root, lang, PHONE, encoding="br")[0])
        for name, _ in pages:
            r = runs[name]
            plain, packed, br = r["plain"], r["gzip"], r["br"]
            row = {"page": name, "language": lang_name, "fetched MB": round(plain[0][1] / 1e6, 3),
                   "gzip -9 MB": round(plain[0][2][0] / 1e6, 3), "brotli -11 MB": round(plain[0][2][1] / 1e6, 3),
                   "fetched gzip MB": round(packed[0][1] / 1e6, 3), "fetched br MB": round(br[0][1] / 1e6, 3),
                   "goal MB": GOAL_MB[lang],
                   "cold s": round(statistics.median(x[0] for x in plain), 3),
                   "cold gzip s": round(statistics.median(x[0] for x in packed), 3),
                   "cold br s": round(statistics.median(x[0] for x in br), 3),
                   "second s": round(statistics.median(x[3] for x in plain + packed + br), 3),
                   "offline": "yes" if all(x[4] is not None for x in plain + packed + br) else "no"}
            if r["phone"]:
                for k in ("phone", "phone gzip", "phone br"):
                    row[k.replace("phone", "phone cold") + " s"] = round(statistics.median(r[k]), 3)
            print(row, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
