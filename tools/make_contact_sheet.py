#!/usr/bin/python3
"""Contact sheet of every picture of the pack (tools/out/contact_sheet*.png), for looking
at the art, not shipped. Pictures sit on a mid-grey/felt checker so that white,
transparent and dark parts all show; each has its name and size under it.

usage: make_contact_sheet.py [--zoom Z] [--only SUBSTRING] [--out FILE]
"""
import argparse
import os

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")


def checker(w, h, a=(58, 96, 70), b=(90, 90, 96), step=8):
    img = Image.new("RGBA", (w, h), a + (255,))
    d = ImageDraw.Draw(img)
    for y in range(0, h, step):
        for x in range(0, w, step):
            if (x // step + y // step) % 2:
                d.rectangle([x, y, x + step - 1, y + step - 1], fill=b + (255,))
    return img


def pictures(only):
    out = []
    for dirpath, _, files in os.walk(ASSETS):
        for f in sorted(files):
            if f.endswith((".png", ".webp")):
                rel = os.path.relpath(os.path.join(dirpath, f), ASSETS)
                if only is None or only in rel:
                    out.append(rel)
    return sorted(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--zoom", type=float, default=1.0)
    ap.add_argument("--only", default=None)
    ap.add_argument("--out", default=os.path.join(ROOT, "tools", "out", "contact_sheet.png"))
    ap.add_argument("--width", type=int, default=1900)
    args = ap.parse_args()
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11)
    tiles = []
    for rel in pictures(args.only):
        img = Image.open(os.path.join(ASSETS, rel)).convert("RGBA")
        size = img.size
        if args.zoom != 1.0:
            img = img.resize((max(1, int(img.width * args.zoom)), max(1, int(img.height * args.zoom))),
                             Image.LANCZOS)
        if img.width > 480 * args.zoom * 0.6 and img.height > 700 * args.zoom * 0.6:
            img = img.resize((img.width // 2, img.height // 2), Image.LANCZOS)  # backgrounds at half size
        label = "%s %dx%d" % (rel, size[0], size[1])
        tw = int(font.getlength(label)) + 4
        tiles.append((img, label, max(img.width, tw), img.height + 16))
    pad = 8
    rows, row, x, row_h = [], [], pad, 0
    for t in tiles:
        if row and x + t[2] + pad > args.width:
            rows.append((row, row_h))
            row, x, row_h = [], pad, 0
        row.append(t)
        x += t[2] + pad
        row_h = max(row_h, t[3])
    if row:
        rows.append((row, row_h))
    total_h = sum(h + pad for _, h in rows) + pad
    sheet = Image.new("RGBA", (args.width, total_h), (40, 40, 44, 255))
    d = ImageDraw.Draw(sheet)
    y = pad
    for row, row_h in rows:
        x = pad
        for img, label, w, h in row:
            bg = checker(img.width, img.height)
            bg.alpha_composite(img)
            sheet.paste(bg, (x, y))
            d.text((x, y + img.height + 2), label, fill=(230, 230, 230, 255), font=font)
            x += w + pad
        y += row_h + pad
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    sheet.convert("RGB").save(args.out)
    print("contact sheet: %s (%d pictures)" % (os.path.relpath(args.out), len(tiles)))


if __name__ == "__main__":
    main()
