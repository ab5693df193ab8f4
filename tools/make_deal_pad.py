#!/usr/bin/python3
"""Pictures of the deal-number pad (assets/menu/dealpad_*): blank keys that the game writes the
digits and words on, the delete key with its arrow, and the options popup's round '#' button that opens the pad."""
import os

import art
from art import Canvas

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "menu")
WHITE = (255, 255, 255, 255)


def key(w, h, style):
    c = Canvas(w, h)
    art.button(c, 3, 2, w - 3, h - 4, style, r=min(w, h) * 0.26)
    return c


def delete_key(w, h):
    c = key(w, h, "red")
    cx, cy, s = w / 2, (h - 4) / 2 + 0.5, min(w, h) * 0.5

    def arrow(t, col):
        t.line([(cx + s * 0.38, cy), (cx - s * 0.25, cy)], fill=col, width=s * 0.16)
        t.polygon([(cx - s * 0.45, cy), (cx - s * 0.1, cy - s * 0.32), (cx - s * 0.1, cy + s * 0.32)], fill=col)

    c.shadow(lambda t: arrow(t, (0, 0, 0, 255)), offset=(0, 1), blur=1, alpha=80)
    arrow(c, WHITE)
    return c


def main():
    key(96, 60, "blue").save(os.path.join(OUT, "dealpad_key.png"))
    key(96, 60, "green").save(os.path.join(OUT, "dealpad_ok.png"))
    delete_key(96, 60).save(os.path.join(OUT, "dealpad_delete.png"))
    entry = Canvas(60, 60)
    art.button(entry, 3, 2, 57, 56, "purple", r=27)
    entry.text_shadowed(30, 28, "#", 30, kind="bold", stroke=1.2,
                        stroke_fill=art.darker(art.BUTTONS["purple"][1]) + (255,))
    entry.save(os.path.join(OUT, "dealpad_entry.png"))
    display = Canvas(300, 56)
    art.dark_plate(display, 2, 2, 298, 54, r=12, alpha=170)
    display.save(os.path.join(OUT, "dealpad_display.png"))


if __name__ == "__main__":
    main()
