#!/usr/bin/python3
"""Writes the page's own files beside the linked game (varnel.js, varnel.wasm, varnel.data in PAGE):
a data package a language of its own pictures (lang-N.js and lang-N.data, Emscripten's file
packager, from the page's copy of the assets, PICTURES; lang-0 the English pictures that other
languages have in their own words: the page loads the player's language's alone, and lang-0 for
English or for a language without one of them), the fonts (FONTS, cut by subset_fonts.py) as files of their
own in fonts/, index.html and the service worker (sw.js) stamped with the build (a hash of the
game's files and of theirs) and told which fonts each language's texts are drawn with (the page
fetches those with the game, any other when a text needs it), the web app manifest and its two
icons, drawn from the game's own art (the main menu's background, its four aces). Run after each
link (cmake/WebPage.cmake).
Usage: scripts/web/page_files.py SOURCE_ROOT PAGE [FONTS PICTURES]
(default: SOURCE_ROOT's build-web/page-fonts and build-web/game/page-assets, as scripts/web/build.sh makes them)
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
LANGUAGES = 16  # 0 is English
PACKAGER = "/usr/share/emscripten/tools/file_packager.py"


def language_pictures(pictures, n):
    return sorted(glob.glob(os.path.join(pictures, "language", f"*_{n}.*")))


def packages_of_languages(pictures):
    """language -> the picture packages its first load needs: its own, and lang-0 where it lacks
    one of English's (the game shows the English one of a picture the language has not)."""
    english = {os.path.basename(f).rsplit("_0.", 1)[0] for f in language_pictures(pictures, 0)}
    out = {}
    for n in range(LANGUAGES):
        own = {os.path.basename(f).rsplit(f"_{n}.", 1)[0] for f in language_pictures(pictures, n)}
        out[n] = [f"lang-{n}"] if own else []
        if n and english - own:
            out[n].append("lang-0")
    return out


def language_packages(pictures, page):
    """lang-N.data and lang-N.js for each language with pictures of its own in /assets/language."""
    made = []
    for n in range(LANGUAGES):
        files = language_pictures(pictures, n)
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

# Each language's font-table language (the text engine's fallbacks ask by it; the languages
# written in Latin letters are "en"), and the characters of its script.
LATIN = [(0x20, 0x17F)]
FONT_LANGUAGES = {
    0: ("en", LATIN), 1: ("ko", LATIN + [(0x3130, 0x318F), (0xAC00, 0xD7AF)]),
    2: ("ja", LATIN + [(0x3000, 0x30FF), (0x4E00, 0x9FFF), (0xFF00, 0xFFEF)]),
    3: ("zh-cn", LATIN + [(0x3000, 0x303F), (0x4E00, 0x9FFF), (0xFF00, 0xFFEF)]), 4: ("en", LATIN),
    5: ("ru", LATIN + [(0x400, 0x4FF)]), 6: ("en", LATIN), 7: ("en", LATIN), 8: ("en", LATIN),
    9: ("zh-cn", LATIN + [(0x3000, 0x303F), (0x4E00, 0x9FFF), (0xFF00, 0xFFEF)]), 10: ("en", LATIN),
    11: ("th", LATIN + [(0xE00, 0xE7F)]), 12: ("en", LATIN), 13: ("vi", LATIN + [(0x1A0, 0x1B0), (0x1EA0, 0x1EFF)]),
    14: ("hi", LATIN + [(0x900, 0x97F)]), 15: ("en", LATIN),
}


def read_fonts(fonts):
    """The font table's lines (kind, family, language, file) in order, and each file's characters."""
    table, coverage = [], {}
    with open(os.path.join(fonts, "fonts.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if not line.startswith("#") and len(fields) == 5:
                table.append(fields[:4])
    with open(os.path.join(fonts, "coverage.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or "\t" not in line:
                continue
            path, ranges = line.rstrip("\n").split("\t")
            codes = set()
            for r in ranges.split(","):
                lo, _, hi = r.partition("-")
                codes |= set(range(int(lo, 16), int(hi or lo, 16) + 1))
            coverage[path] = codes
    return table, coverage


# The installed families the first screens' texts are drawn with: the game's Helvetica and Arial.
# Its Courier (DejaVu Sans Mono: the game's counters) and American Typewriter (DejaVu Serif: the
# stage cards' numbers) show later and are fetched when a text first needs them.
FIRST_FAMILIES = {"DejaVu Sans"}


def start_fonts(table, coverage):
    """language -> the page names of the fonts its texts are drawn with: the first font of each of
    the families of the first screens (the table's installed lines), the fonts the table gives its language,
    and for each character of its script the first font that has it, in the table's order (the
    order in which the text engine's chains ask)."""
    order = []
    for _, _, _, path in table:
        if path not in order:
            order.append(path)
    chosen = {}
    for n, (lang, script) in FONT_LANGUAGES.items():
        wanted = {path for kind, family, language, path in table
                  if (kind == "installed" and family in FIRST_FAMILIES) or language == lang}
        for lo, hi in script:
            for c in range(lo, hi + 1):
                having = [p for p in order if c in coverage.get(p, ())]
                if having:
                    wanted.add(having[0])
        chosen[n] = sorted(p.lstrip("/") for p in wanted)
    return chosen


def copy_fonts(fonts, page):
    os.makedirs(os.path.join(page, "fonts"), exist_ok=True)
    for old in glob.glob(os.path.join(page, "fonts", "*")):
        os.remove(old)
    names = []
    for path in sorted(glob.glob(os.path.join(fonts, "*.ttf")) + glob.glob(os.path.join(fonts, "*.otf"))):
        shutil.copy(path, os.path.join(page, "fonts"))
        names.append("fonts/" + os.path.basename(path))
    return names


ICON_SIZES = [192, 512]
FAVICON = 32  # the tab's icon: a first load fetches it, so it is small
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
    if len(sys.argv) not in (3, 5):
        print(__doc__.splitlines()[-2], file=sys.stderr)
        return 2
    src, page = sys.argv[1:3]
    fonts, pictures = sys.argv[3:5] if len(sys.argv) == 5 else (os.path.join(src, "build-web", "page-fonts"),
                                                              os.path.join(src, "build-web", "game", "page-assets"))
    packages = language_packages(pictures, page)
    font_files = copy_fonts(fonts, page)
    table, coverage = read_fonts(fonts)
    starts = start_fonts(table, coverage)
    version = build_version(src, page, packages + font_files)
    theme = theme_colour(src)
    icons = []
    os.makedirs(os.path.join(page, "icons"), exist_ok=True)
    for size in ICON_SIZES:
        name = f"icons/icon-{size}.png"
        draw_icon(src, size).save(os.path.join(page, name), optimize=True)
        icons.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"})
    draw_icon(src, FAVICON).save(os.path.join(page, "icons", f"icon-{FAVICON}.png"), optimize=True)
    manifest = {"name": "Varnel", "short_name": "Varnel", "start_url": "./index.html", "scope": "./",
                "display": "standalone", "orientation": "portrait", "background_color": "#000000",
                "theme_color": theme, "icons": icons}
    with open(os.path.join(page, "manifest.webmanifest"), "w") as f:
        json.dump(manifest, f, indent=1)
    # The worker keeps the page and its icons; the page keeps the game's files as it loads them.
    kept = ["index.html", "manifest.webmanifest", f"icons/icon-{FAVICON}.png"] + [i["src"] for i in icons]
    with open(os.path.join(src, "host", "web", "sw.js")) as f:
        worker = f.read().replace("@VERSION@", version).replace("@FILES@", json.dumps(kept))
    with open(os.path.join(page, "sw.js"), "w") as f:
        f.write(worker)
    with open(os.path.join(src, "host", "web", "index.html")) as f:
        html = f.read().replace("@VERSION@", version).replace("@THEME@", theme)
    languages = packages_of_languages(pictures)
    sizes = {n: os.path.getsize(os.path.join(page, n)) for n in GAME_FILES + packages + font_files}
    html = html.replace("@LANGUAGE_PACKAGES@", json.dumps(languages)).replace("@SIZES@", json.dumps(sizes))
    html = html.replace("@FONTS@", json.dumps(font_files)).replace("@LANGUAGE_FONTS@", json.dumps(starts))
    with open(os.path.join(page, "index.html"), "w") as f:
        f.write(html)
    print(f"page build {version}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
