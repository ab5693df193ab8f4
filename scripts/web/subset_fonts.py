#!/usr/bin/python3
"""Cuts the page's fonts (21 MB whole, the CJK collection 19 MB of it) to the characters the game's own texts use.

Reads the font table (varnel-font-table's fonts.txt in SRC), and writes to OUT each font it names
cut with pyftsubset (Debian's fonttools) to the characters found in the game's texts (its sources'
string tables and the asset pack's text files) and the printable Latin range, with every layout
feature, the hinting and the glyph metrics kept, so that a label measures and looks as with the
whole font (the page test's cuts check, tests/web/page_test.py --only cuts, measures and draws
every game string both ways). The legacy 'kern' table is left out: the text engine shapes
without a script, so HarfBuzz takes the fonts' default script, whose GPOS kerning DejaVu has for
glyphs the game never uses; once the cut drops those, the legacy table would kern in its place,
and a line would come out narrower than natively. A face
of a collection (.ttc, its index in the table) becomes a font file of its own. OUT gets the table
with the new names, and coverage.txt: the characters of each cut font (the page fetches most of
its fonts when a text first needs them, and picks a font before it is there by this). The native
build keeps its whole fonts.
Usage: scripts/web/subset_fonts.py SRC OUT
"""

import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEXT_DIRS = ["app", "consent", "game", "hud", "menus", "progress", "widgets", "assets"]
TEXT_ENDINGS = (".cpp", ".h", ".xml", ".plist", ".txt", ".json")
# Always kept: printable ASCII, Latin-1 and Latin Extended-A, general punctuation, the euro sign.
RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F), (0x20AC, 0x20AC)]


def game_characters():
    chars = set()
    for top in TEXT_DIRS:
        for folder, _, names in os.walk(os.path.join(ROOT, top)):
            for name in names:
                if not name.endswith(TEXT_ENDINGS):
                    continue
                try:
                    with open(os.path.join(folder, name), encoding="utf-8") as f:
                        chars |= set(f.read())
                except (OSError, UnicodeDecodeError):
                    continue  # not text: nothing to keep from it
    codes = {ord(c) for c in chars if ord(c) >= 0x20}
    for lo, hi in RANGES:
        codes |= set(range(lo, hi + 1))
    return sorted(codes)


def coverage_ranges(path):
    """The font's characters as first-last ranges in hex, comma separated."""
    from fontTools.ttLib import TTFont

    codes = sorted(TTFont(path, lazy=True).getBestCmap())
    ranges = []
    for c in codes:
        if ranges and ranges[-1][1] == c - 1:
            ranges[-1][1] = c
        else:
            ranges.append([c, c])
    return ",".join(f"{lo:x}" if lo == hi else f"{lo:x}-{hi:x}" for lo, hi in ranges)


def page_name(path, index, is_collection):
    stem = os.path.splitext(os.path.basename(path))[0]
    return f"{stem}-{index}.ttf" if is_collection else f"{stem}.ttf"


def main():
    if len(sys.argv) != 3:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        return 2
    src, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    unicodes = ",".join(f"U+{c:04X}" for c in game_characters())
    lines, made = [], {}
    with open(os.path.join(src, "fonts.txt"), encoding="utf-8") as f:
        table = f.read().splitlines()
    for line in table:
        fields = line.split("\t")
        if line.startswith("#") or len(fields) < 5:
            lines.append(line)
            continue
        font, index = fields[3], int(fields[4])
        whole = os.path.join(src, os.path.basename(font))
        collection = font.lower().endswith((".ttc", ".otc"))
        name = page_name(font, index, collection)
        if name not in made:
            cmd = ["pyftsubset", whole, f"--unicodes={unicodes}", f"--output-file={os.path.join(out, name)}",
                   "--layout-features=*", "--name-IDs=*", "--name-languages=*", "--notdef-outline",
                   "--glyph-names", "--symbol-cmap", "--no-prune-unicode-ranges"]
            if collection:
                cmd.append(f"--font-number={index}")
            subprocess.run(cmd, check=True, stderr=subprocess.DEVNULL)
            made[name] = os.path.dirname(font) + "/" + name
        fields[3] = made[name]
        fields[4] = "0"
        lines.append("\t".join(fields))
    with open(os.path.join(out, "coverage.txt"), "w", encoding="utf-8") as f:
        f.write("# The characters of each of the page's fonts (first-last in hex).\n")
        for name, path in sorted(made.items()):
            f.write(f"{path}\t{coverage_ranges(os.path.join(out, name))}\n")
    with open(os.path.join(out, "fonts.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    for name in sorted(made):
        print(f"{name}: {os.path.getsize(os.path.join(out, name))} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
