#!/usr/bin/python3
"""Writes the page's own files beside the linked game (varnel.js, varnel.wasm, varnel.data in PAGE):
a data package a language of the pictures of languages other than English (lang-N.js and
lang-N.data, Emscripten's file packager: the page loads the player's language's alone), index.html and the service worker (sw.js) stamped with the build (a hash of the game's files and
of theirs), the web app manifest and its two icons, drawn from the game's own art (the main
menu's background, its four aces). Run after each link (cmake/WebPage.cmake).
Usage: scripts/web/page_files.py SOURCE_ROOT PAGE
"""

import glob
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

GAME_FILES = ["varnel.js", "varnel.wasm", "varnel.data"]
LANGUAGES = 16  # 0 is English, in varnel.data
PACKAGER = "/usr/share/emscripten/tools/file_packager.py"


def language_packages(src, page):
    """lang-N.data and lang-N.js for each language but English: its pictures in /assets/language."""
    made = []
    for n in range(1, LANGUAGES):
        files = sorted(glob.glob(os.path.join(src, "assets", "language", f"*_{n}.*")))
        if not files:
            continue
        with tempfile.TemporaryDirectory() as stage:
            for f in files:
                shutil.copy(f, stage)
            subprocess.run(["/usr/bin/python3", PACKAGER, os.path.join(page, f"lang-{n}.data"), "--preload",
                            f"{stage}@/assets/language", f"--js-output={os.path.join(page, f'lang-{n}.js')}",
                            "--no-node"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        made += [f"lang-{n}.js", f"lang-{n}.data"]
    return made
ICON_SIZES = [192, 512]
ACES = (110, 70, 370, 330)  # the square of the main menu's background around its four aces


def build_version(src, page, packages):
    h = hashlib.sha256()
    for path in [os.path.join(page, n) for n in GAME_FILES + packages] + [os.path.join(src, "host", "web", n)
                                                               for n in ("index.html", "sw.js")]:
        with open(path, "rb") as f:
            for chunk in iter(lambda: f.read(1 << 20), b""):
                h.update(chunk)
    return h.hexdigest()[:12]


def draw_icon(src, size):
    """The main menu's four aces on the table's green."""
    from PIL import Image

    bg = Image.open(os.path.join(src, "assets", "menu", "main_img_bg.png")).convert("RGB")
    return bg.crop(ACES).resize((size, size), Image.LANCZOS)


def theme_colour(src):
    from PIL import Image

    bg = Image.open(os.path.join(src, "assets", "menu", "main_img_bg.png")).convert("RGB")
    return "#%02x%02x%02x" % bg.getpixel((bg.size[0] // 2, bg.size[1] // 2))


def main():
    if len(sys.argv) != 3:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        return 2
    src, page = sys.argv[1], sys.argv[2]
    packages = language_packages(src, page)
    version = build_version(src, page, packages)
    theme = theme_colour(src)
    icons = []
    os.makedirs(os.path.join(page, "icons"), exist_ok=True)
    for size in ICON_SIZES:
        name = f"icons/icon-{size}.png"
        draw_icon(src, size).save(os.path.join(page, name), optimize=True)
        icons.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"})
    manifest = {"name": "Varnel", "short_name": "Varnel", "start_url": "./index.html", "scope": "./",
                "display": "standalone", "orientation": "portrait", "background_color": "#000000",
                "theme_color": theme, "icons": icons}
    with open(os.path.join(page, "manifest.webmanifest"), "w") as f:
        json.dump(manifest, f, indent=1)
    # The worker keeps the page and its icons; the page keeps the game's files as it loads them.
    kept = ["index.html", "manifest.webmanifest"] + [i["src"] for i in icons]
    with open(os.path.join(src, "host", "web", "sw.js")) as f:
        worker = f.read().replace("@VERSION@", version).replace("@FILES@", json.dumps(kept))
    with open(os.path.join(page, "sw.js"), "w") as f:
        f.write(worker)
    with open(os.path.join(src, "host", "web", "index.html")) as f:
        html = f.read().replace("@VERSION@", version).replace("@THEME@", theme)
    languages = sorted(int(n[5:-3]) for n in packages if n.endswith(".js"))
    sizes = {n: os.path.getsize(os.path.join(page, n)) for n in GAME_FILES + packages}
    html = html.replace("@LANGUAGE_PACKAGES@", json.dumps(languages)).replace("@SIZES@", json.dumps(sizes))
    with open(os.path.join(page, "index.html"), "w") as f:
        f.write(html)
    print(f"page build {version}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
