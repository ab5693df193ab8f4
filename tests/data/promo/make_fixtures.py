#!/usr/bin/python3
# Writes the pictures the more-games tests serve: twenty-four app icons and the six screen
# pictures of both screen kinds, each as PNG and WebP, drawn with the asset generators' helpers.
# Run from this directory: /usr/bin/python3 make_fixtures.py
import colorsys
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../tools"))
import art  # noqa: E402

ICON = 120         # icons are square
FRAME = (124, 134)  # the card behind an icon: fits a tall cell (157 x 143) and a wide one at scale 0.6
GLYPHS = ["spade", "heart", "diamond", "club", "star", "play", "bolt", "ring"]


def hue(i):
    r, g, b = colorsys.hsv_to_rgb((i * 0.137) % 1.0, 0.62, 0.86)
    return (int(r * 255), int(g * 255), int(b * 255))


def glyph(c, kind, cx, cy, size, color):
    if kind in ("spade", "heart", "diamond", "club"):
        art.draw_suit(c, ["spade", "heart", "diamond", "club"].index(kind), cx, cy, size, color)
    elif kind == "star":
        c.polygon(art.star_points(cx, cy, size * 0.55), fill=color)
    elif kind == "play":
        s = size / 2
        c.polygon([(cx - s * 0.6, cy - s), (cx + s * 0.9, cy), (cx - s * 0.6, cy + s)], fill=color)
    elif kind == "bolt":
        s = size / 2
        c.polygon([(cx + s * 0.2, cy - s), (cx - s * 0.6, cy + s * 0.1), (cx - s * 0.05, cy + s * 0.1),
                   (cx - s * 0.25, cy + s), (cx + s * 0.6, cy - s * 0.15), (cx + s * 0.05, cy - s * 0.15)],
                  fill=color)
    else:
        c.ellipse(cx - size / 2, cy - size / 2, cx + size / 2, cy + size / 2, outline=color, width=size * 0.16)


def icon(i):
    """App i (1..24): a glossy rounded square of its own colour, a white sign and two letters."""
    c = art.Canvas(ICON, ICON)
    base = hue(i)
    c.shadow(lambda t: t.rrect(6, 5, ICON - 6, ICON - 7, 26, fill=(0, 0, 0, 255)), offset=(0, 2), blur=2, alpha=120)
    c.gradient_rrect(6, 5, ICON - 6, ICON - 7, 26, art.lighter(base, 0.3), art.darker(base, 0.25))
    c.gradient_rrect(10, 8, ICON - 10, 50, 20, (255, 255, 255, 80), (255, 255, 255, 8))
    glyph(c, GLYPHS[i % len(GLYPHS)], ICON / 2, 50, 46, (255, 255, 255, 255))
    c.text_shadowed(ICON / 2, 92, "%s%d" % (chr(ord("A") + (i * 7) % 26), i), 20, stroke=1,
                    stroke_fill=art.darker(base, 0.4) + (255,))
    return c


def frame():
    c = art.Canvas(*FRAME)
    art.panel(c, 2, 2, FRAME[0] - 2, FRAME[1] - 4, r=16, fill=(250, 248, 240), rim=(120, 150, 200), rim_w=3)
    return c


def got_it():
    c = art.Canvas(108, 30)
    art.button(c, 2, 1, 106, 27, "green", r=10)
    c.text_shadowed(54, 14, "INSTALLED", 14, stroke=1, stroke_fill=art.GREEN_DARK + (255,))
    return c


def caption(w, h, text, style):
    c = art.Canvas(w, h)
    art.caption_button(c, 2, 2, w - 2, h - 4, text, style)
    return c


def close_button():
    c = art.Canvas(64, 64)
    art.button(c, 6, 6, 58, 56, "red", r=16)
    c.line([(22, 21), (42, 41)], (255, 255, 255, 255), 6)
    c.line([(42, 21), (22, 41)], (255, 255, 255, 255), 6)
    return c


def background(w, h):
    c = art.Canvas(w, h)
    c.gradient_rrect(0, 0, w, h, 0, (34, 58, 110), (18, 24, 52))
    for k in range(18):
        x = (k * 97) % w
        y = (k * 53) % h
        c.polygon(art.star_points(x, y, 5 + k % 4), fill=(255, 255, 255, 60))
    c.text_shadowed(w / 2, 44, "MORE GAMES", 40, stroke=2, stroke_fill=(20, 30, 70, 255))
    return c


def main():
    if not art.check_fonts():
        return 1
    out = os.path.dirname(os.path.abspath(__file__))
    pictures = {"app%02d" % i: icon(i) for i in range(1, 25)}
    pictures.update({
        "frame": frame(),
        "gotit": got_it(),
        "more": caption(176, 60, "MORE GAMES", "blue"),
        "start": caption(176, 60, "START", "gold"),
        "close": close_button(),
        "bg_col": background(480, 800),
        "bg_row": background(800, 480),
    })
    for name, canvas in sorted(pictures.items()):
        final = canvas.final()
        for ext in (".png", ".webp"):
            art.save(final, os.path.join(out, name + ext))
    return 0


if __name__ == "__main__":
    sys.exit(main())
