#!/usr/bin/python3
"""Smoke test of the browser toolchain: builds tests/web/probe with em++ and the libraries of
scripts/web/build_libs.sh, runs it twice in headless Chromium with one profile, and checks what
it printed against what this machine computes natively (the plist, the JSON, the picture's
pixels), that storage survived the restart, and the screenshot's colours.
Usage: tests/web/smoke.py [--keep DIR]   (DIR keeps the build, the profile and the screenshots)
"""

import argparse
import json
import os
import plistlib
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROBE = os.path.join(ROOT, "tests", "web", "probe")
PLIST = os.path.join(ROOT, "tests", "data", "services", "plistlib_all.plist")
PICTURE = os.path.join(ROOT, "assets", "game", "game_text_undo.png")
SAMPLE = os.path.join(PROBE, "sample.json")

# Flags known to work with Debian's emscripten 3.1.6 and its frozen cache (no ports).
EMFLAGS = [
    "-std=c++20", "-O2", "-Wall", "-Wextra", "-Werror",
    "-sENVIRONMENT=web",  # no node/worker start-up code
    "-sALLOW_MEMORY_GROWTH=1",
    "-sFETCH=1",  # emscripten_fetch, on the browser's fetch/XHR
    "-lidbfs.js",  # the IndexedDB-backed folder
    "--js-library", os.path.join(PROBE, "probe_lib.js"),
]


def sh(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


def fnv_rgba(path):
    from PIL import Image

    h = 2166136261
    for b in Image.open(path).convert("RGBA").tobytes():
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return f"{h:08x}"


def build(out):
    sh(["bash", os.path.join(ROOT, "scripts", "web", "build_libs.sh")], stdout=subprocess.DEVNULL)
    libs = os.path.join(ROOT, "build-web", "libs")
    env = dict(os.environ)
    env["PKG_CONFIG_PATH"] = ":".join(
        os.path.join(libs, n, "lib", "pkgconfig") for n in ("pugixml", "jsoncpp")
    )
    pc = subprocess.run(
        ["pkg-config", "--cflags", "--libs", "pugixml", "jsoncpp"],
        env=env, check=True, capture_output=True, text=True,
    ).stdout.split()
    os.makedirs(out, exist_ok=True)
    packed = [
        f"--preload-file={PLIST}@/data/sample.plist",
        f"--preload-file={SAMPLE}@/data/sample.json",
        f"--preload-file={PICTURE}@/data/picture.png",
    ]
    # Through env.sh, which puts Debian's node modules (acorn) where emcc's optimiser looks.
    in_env = ["bash", "-c", '. "$0" && exec "$@"', os.path.join(ROOT, "scripts", "web", "env.sh")]
    sh([*in_env, "em++", os.path.join(PROBE, "probe.cpp"), *EMFLAGS, *pc, *packed,
        "-o", os.path.join(out, "probe.js")], env=env)
    for name in ("index.html", "sample.json"):
        shutil.copy(os.path.join(PROBE, name), out)


def run(site, profile, shot):
    harness = os.path.join(ROOT, "scripts", "web", "harness.py")
    r = subprocess.run(
        [sys.executable, harness, "--root", site, "--size", "480x320",
         "--user-data-dir", profile, "--screenshot", shot, "--timeout", "60"],
        capture_output=True, text=True,
    )
    sys.stderr.write(r.stderr)
    return r.returncode, r.stdout.splitlines()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--keep", help="folder for the build, profile and screenshots")
    opts = ap.parse_args()
    try:
        sh(["bash", os.path.join(ROOT, "scripts", "web", "deps.sh")], stdout=subprocess.DEVNULL)
    except subprocess.CalledProcessError:
        print("web smoke: skipped, emscripten or chromium could not be installed")
        print("0 passed, 0 failed, 1 skipped")
        return 0
    work = opts.keep or tempfile.mkdtemp(prefix="web-smoke-")
    site, profile = os.path.join(work, "site"), os.path.join(work, "profile")
    shutil.rmtree(profile, ignore_errors=True)
    build(site)

    results = []

    def check(name, ok, detail=""):
        results.append(ok)
        print(f"{'ok  ' if ok else 'FAIL'} {name}" + (f": {detail}" if detail and not ok else ""))

    with open(PLIST, "rb") as f:
        plist = plistlib.load(f)
    with open(SAMPLE) as f:
        compact = json.dumps(json.load(f), sort_keys=True, separators=(",", ":"))
    picture = fnv_rgba(PICTURE)
    runs = []
    for i in (1, 2):
        code, lines = run(site, profile, os.path.join(work, f"shot{i}.png"))
        check(f"run {i} ends with its done line", code == 0, f"exit {code}")
        runs.append(lines)
    first = runs[0]

    def line(prefix):
        return next((l for l in first if l.startswith(prefix)), "")

    check("pugixml reads the plist", line("plist:") == f"plist: {len(plist)} keys, first {next(iter(plist))}", line("plist:"))
    check("jsoncpp reads the packed file", line("packed json:") == f"packed json: {compact}", line("packed json:"))
    check("fetch of a served file", line("fetch present:").startswith("fetch present: status 200"), line("fetch present:"))
    check("fetch result parses", line("fetched json:") == f"fetched json: {compact}", line("fetched json:"))
    check("fetch of a missing file reports 404", line("fetch missing:").startswith("fetch missing: status 404"), line("fetch missing:"))
    check("WebGL context", "WebGL 1.0" in line("gl:"), line("gl:"))
    check("browser-decoded pixels equal the file's", line("picture:") == f"picture: 60x16 hash {picture}", line("picture:"))
    m = re.match(r"text: (\d+)x(\d+)$", line("text:"))
    check("text laid out by the browser", bool(m) and int(m.group(1)) > 100 and int(m.group(2)) > 20, line("text:"))
    visits = [next((l for l in r if l.startswith("storage: visit")), "") for r in runs]
    check("storage survives a browser restart", visits == ["storage: visit 1", "storage: visit 2"], str(visits))
    check("storage written back", all("storage: saved" in r for r in runs))

    shot = os.path.join(work, "shot1.png")
    if os.path.exists(shot):
        from PIL import Image

        im = Image.open(shot).convert("RGB")
        near = lambda a, b: all(abs(x - y) <= 2 for x, y in zip(a, b))
        check("screenshot size", im.size == (480, 320), str(im.size))
        check("screenshot shows the rectangle", near(im.getpixel((80, 60)), (230, 26, 26)), str(im.getpixel((80, 60))))
        check("screenshot shows the clear colour", near(im.getpixel((400, 300)), (13, 89, 38)), str(im.getpixel((400, 300))))
        ink = sum(1 for x in range(20, 470) for y in range(140, 180) if im.getpixel((x, y))[0] > 200)
        check("screenshot shows the text", ink > 500, f"{ink} light pixels")
    else:
        check("screenshot taken", False)

    passed = sum(results)
    print(f"{passed} passed, {len(results) - passed} failed")
    if not opts.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 0 if passed == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
